#pragma once
#include <string>

#include "platform/Component.h"

// Marks an editor cell (board, frame or piece cell) with its cell type and extra data:
// "Interfrence" on interference-piece cells, a JSON text on obstacle cells.
class ZRKHexaRecorder : public platform::Component {
public:
    int mType = 1;  // a HexagonType value
    std::string mData;
};
