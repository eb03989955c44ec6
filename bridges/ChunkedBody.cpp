/*
 * Decodes chunked transfer coding as a state machine that can be fed pieces cut at any byte. Feed
 * copies chunk data in bulk and gathers the other parts into lines, which EndOfLine checks and
 * uses to choose the next part. The part, the partial line and the bytes left in the chunk carry
 * over between calls.
 */
#include "bridges/ChunkedBody.h"

#include <algorithm>
#include <charconv>

#include "bridges/HttpWorker.h"

namespace {

// Longer size or trailer lines are not from a server worth waiting for.
constexpr size_t LINE_LIMIT = 4096;

}  // namespace

ChunkedBody::State ChunkedBody::Feed(std::string_view bytes, std::string& body) {
    size_t at = 0;
    while (at < bytes.size()) {
        if (mPart == Part::Data) {
            // Take no more than the chunk still owes: with 10 left and 4 bytes given, 4 are
            // consumed and 6 stay due.
            const size_t count = static_cast<size_t>(std::min<uint64_t>(mLeft, bytes.size() - at));
            HttpWorker::KeepBodyStart(body, bytes.substr(at, count));
            at += count;
            mLeft -= count;
            if (mLeft == 0) mPart = Part::DataEnd;
            continue;
        }
        const char c = bytes[at++];
        if (c != '\n') {
            if (mLine.size() == LINE_LIMIT) return State::Bad;
            mLine += c;
            continue;
        }
        if (!mLine.empty() && mLine.back() == '\r') mLine.pop_back();
        const State state = EndOfLine();
        mLine.clear();
        if (state != State::More) return state;
    }
    return State::More;
}

ChunkedBody::State ChunkedBody::EndOfLine() {
    switch (mPart) {
    case Part::Size: {
        // Hex digits, then perhaps extensions after ';', which say nothing we need.
        const std::string_view digits = std::string_view(mLine).substr(0, mLine.find_first_of("; \t"));
        const char* end = digits.data() + digits.size();
        // "1a;x" gives the digits "1a", so 26 bytes follow. Empty, partly parsed or overflowing
        // sizes are refused.
        const auto [stop, problem] = std::from_chars(digits.data(), end, mLeft, 16);
        if (digits.empty() || problem != std::errc() || stop != end) return State::Bad;
        mPart = mLeft == 0 ? Part::Trailer : Part::Data;
        return State::More;
    }
    case Part::DataEnd:
        // The line break after a chunk's data has to stand alone.
        if (!mLine.empty()) return State::Bad;
        mPart = Part::Size;
        return State::More;
    case Part::Trailer:
        return mLine.empty() ? State::End : State::More;
    case Part::Data:
        break;
    }
    return State::More;
}
