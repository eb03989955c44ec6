#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "bridges/ChunkedBody.h"

// The answer to a GET, read as it arrives: its status, where its body ends and the body's start.
// Anything that is not a whole HTTP/1.x answer is Bad, with the reason in Problem().
class HttpAnswer {
public:
    enum class State { More, Complete, Bad };

    State Feed(std::string_view bytes);
    // The server has closed the connection: an answer without a length ends here.
    State Closed();

    int Status() const { return mStatus; }
    const std::string& BodyStart() const { return mBody; }
    const std::string& Problem() const { return mProblem; }

private:
    enum class Framing { None, Length, Chunked, UntilClose };
    State ReadHead();
    // The reason the head is malformed; empty when it is not.
    std::string ParseHead(std::string_view head);
    std::string ParseHeader(std::string_view line, bool& coded);
    State ReadBody(std::string_view bytes);
    State Fail(std::string why);

    State mState = State::More;
    bool mReceived = false;
    bool mInBody = false;
    std::string mHead;  // until its blank line
    int mStatus = 0;
    Framing mFraming = Framing::UntilClose;
    uint64_t mLeft = 0;  // of a body with a length
    ChunkedBody mChunks;
    std::string mBody;
    std::string mProblem;
};
