#pragma once
#include <string>
#include <vector>

// The rows of the last fetch, every cell as text.
class DBResult {
public:
    using Row = std::vector<std::string>;

    int getRowCount() const { return static_cast<int>(m_rowList.size()); }
    int getColCount() const { return m_rowList.empty() ? 0 : static_cast<int>(m_rowList[0].size()); }
    // The cell, or the empty string outside the grid (negative indices included).
    const std::string& getData(int rowIdx, int colIdx) const;
    void cleanData() { m_rowList.clear(); }
    void putNewData(Row rowData) { m_rowList.push_back(std::move(rowData)); }

private:
    std::vector<Row> m_rowList;
    std::string m_nullValue;
};
