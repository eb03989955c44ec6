/*
 * Gives bounds-checked access to fetched cells, answering a bad index with one shared empty
 * string.
 */
#include "storage/DBResult.h"

const std::string& DBResult::getData(int rowIdx, int colIdx) const {
    if (rowIdx < 0 || rowIdx >= getRowCount()) return m_nullValue;
    const Row& row = m_rowList[rowIdx];
    if (colIdx < 0 || colIdx >= static_cast<int>(row.size())) return m_nullValue;
    return row[colIdx];
}
