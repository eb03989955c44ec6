#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// A chunked answer body decoded as it arrives, of which only the start is kept.
class ChunkedBody {
public:
    enum class State { More, End, Bad };

    // Takes the next bytes; what they carry goes to the kept start of `body`.
    State Feed(std::string_view bytes, std::string& body);

private:
    enum class Part { Size, Data, DataEnd, Trailer };
    State EndOfLine();

    Part mPart = Part::Size;
    std::string mLine;   // the size, data end or trailer line so far
    uint64_t mLeft = 0;  // of the current chunk's data
};
