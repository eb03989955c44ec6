/*
 * Parses an HTTP answer piece by piece, however the bytes are split between reads. Feed() collects
 * them in mHead until the blank line; ParseHead() then takes the status and picks the framing that
 * tells where the body ends, and from there bytes go to ReadBody(). Closed() settles what the end
 * of the connection means. mState moves from More to Complete or Bad once and then stays, so later
 * calls return it unchanged.
 */
#include "bridges/HttpAnswer.h"

#include <strings.h>

#include <algorithm>
#include <charconv>

#include "bridges/HttpWorker.h"

namespace {

// A report's answer has a few short headers; a server sending more is not one to wait for.
constexpr size_t HEAD_LIMIT = size_t{64} << 10;
constexpr std::string_view HTTP = "HTTP/";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text) {
    const size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

// Just past the blank line that ends the head; npos while it has not come.
size_t HeadEnd(const std::string& head) {
    const size_t crlf = head.find("\n\r\n");
    const size_t lf = head.find("\n\n");
    if (crlf == std::string::npos && lf == std::string::npos) return std::string::npos;
    // npos is the largest size_t, so a missing form loses the comparison. For "HTTP/1.1 200
    // OK\r\n\r\n" crlf is 16 and the result 19, the length of the whole text.
    return crlf < lf ? crlf + 3 : lf + 2;
}

// "HTTP/1.1 200 OK": the status, or 0 when the line is not a status line.
int StatusOf(std::string_view line) {
    // The reason phrase may be missing: 12 characters are enough, but a 13th must be a space. The
    // size is tested first, which keeps the indexes after it inside the line.
    const bool good = line.size() >= 12 && line.starts_with(HTTP) && IsDigit(line[5]) && line[6] == '.' &&
                      IsDigit(line[7]) && line[8] == ' ' && IsDigit(line[9]) && IsDigit(line[10]) &&
                      IsDigit(line[11]) && line[9] != '0' && (line.size() == 12 || line[12] == ' ');
    return good ? (line[9] - '0') * 100 + (line[10] - '0') * 10 + (line[11] - '0') : 0;
}

bool NameIs(std::string_view name, std::string_view wanted) {
    return name.size() == wanted.size() && strncasecmp(name.data(), wanted.data(), wanted.size()) == 0;
}

}  // namespace

HttpAnswer::State HttpAnswer::Feed(std::string_view bytes) {
    if (mState != State::More) return mState;
    // Kept apart from mHead, which is emptied after each head, so that Closed() can still tell a
    // broken-off answer from none.
    mReceived = mReceived || !bytes.empty();
    if (mInBody) return mState = ReadBody(bytes);
    mHead.append(bytes);
    return mState = ReadHead();
}

HttpAnswer::State HttpAnswer::Closed() {
    if (mState != State::More) return mState;
    // Only a body framed by the close ends well here; a length not reached, a missing last chunk
    // or an unfinished head is an error.
    if (mInBody && mFraming == Framing::UntilClose) return mState = State::Complete;
    return mState = Fail(mReceived ? "the server closed the connection before its answer was complete"
                                   : "the server closed the connection without answering");
}

HttpAnswer::State HttpAnswer::ReadHead() {
    for (;;) {
        // Known false from the first bytes, so a server speaking something else is not waited on.
        if (!HTTP.starts_with(std::string_view(mHead).substr(0, HTTP.size())))
            return Fail("the server's answer is not HTTP");
        const size_t end = HeadEnd(mHead);
        if (end == std::string::npos)
            return mHead.size() > HEAD_LIMIT ? Fail("the server's answer has a header over 64 KiB") : State::More;
        if (std::string why = ParseHead(std::string_view(mHead).substr(0, end)); !why.empty()) return Fail(why);
        // Bytes past the head came in with it and belong to the body or, after an interim answer,
        // to the next head.
        std::string rest = mHead.substr(end);
        mHead.clear();
        // An interim answer (100 Continue, 103 Early Hints): the real one follows.
        if (mStatus < 200 && mStatus != 101) {
            mHead = std::move(rest);
            continue;
        }
        mInBody = true;
        return ReadBody(rest);
    }
}

std::string HttpAnswer::ParseHead(std::string_view head) {
    // Reset for each head, so that nothing an interim answer declared carries over to the real
    // one.
    mFraming = Framing::UntilClose;
    mLeft = 0;
    bool coded = false;
    for (size_t start = 0, end = 0; start < head.size(); start = end + 1) {
        end = head.find('\n', start);  // always there: the head ends with its blank line
        std::string_view line = head.substr(start, end - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (start == 0) {
            mStatus = StatusOf(line);
            if (mStatus == 0) return "the server's answer has a malformed status line";
        } else if (!line.empty()) {
            if (std::string why = ParseHeader(line, coded); !why.empty()) return why;
        }
    }
    // These never carry a body, whatever their headers say.
    if (mStatus < 200 || mStatus == 204 || mStatus == 304) mFraming = Framing::None;
    if (mFraming == Framing::Length && mLeft == 0) mFraming = Framing::None;
    return {};
}

// coded stays true from the first Transfer-Encoding line to the end of the head: a length after it
// is ignored, and one before it has its framing replaced.
std::string HttpAnswer::ParseHeader(std::string_view line, bool& coded) {
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0 || line[0] == ' ' || line[0] == '\t')
        return "the server's answer has a malformed header line";
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = Trim(line.substr(colon + 1));
    if (NameIs(name, "Transfer-Encoding")) {
        // The last coding frames the body, and a length beside it means nothing; any coding
        // other than chunked runs to the close.
        const size_t comma = value.rfind(',');
        // For "gzip, chunked" this is "chunked"; for a single coding it is the whole value.
        const std::string_view last = Trim(comma == std::string_view::npos ? value : value.substr(comma + 1));
        mFraming = NameIs(last, "chunked") ? Framing::Chunked : Framing::UntilClose;
        coded = true;
    } else if (NameIs(name, "Content-Length") && !coded) {
        uint64_t length = 0;
        const char* end = value.data() + value.size();
        const auto [stop, problem] = std::from_chars(value.data(), end, length);
        // The number must fill the whole value: "12a", "-1" and anything over 64 bits are refused.
        // A repeated header passes only when it gives the same length again.
        if (value.empty() || problem != std::errc() || stop != end || (mFraming == Framing::Length && length != mLeft))
            return "the server's answer has a bad Content-Length";
        mFraming = Framing::Length;
        mLeft = length;
    }
    return {};
}

HttpAnswer::State HttpAnswer::ReadBody(std::string_view bytes) {
    switch (mFraming) {
    case Framing::None:
        return State::Complete;
    case Framing::Length: {
        // Bytes beyond the length are dropped. With 10 left, a read of 4 leaves 6 and More; a read
        // of 8 then counts 6 and completes the answer.
        const size_t count = static_cast<size_t>(std::min<uint64_t>(mLeft, bytes.size()));
        HttpWorker::KeepBodyStart(mBody, bytes.substr(0, count));
        mLeft -= count;
        return mLeft == 0 ? State::Complete : State::More;
    }
    case Framing::Chunked:
        switch (mChunks.Feed(bytes, mBody)) {
        case ChunkedBody::State::End:
            return State::Complete;
        case ChunkedBody::State::Bad:
            return Fail("the server's answer has a malformed chunked body");
        case ChunkedBody::State::More:
            return State::More;
        }
        break;
    case Framing::UntilClose:
        // No amount of bytes ends this body; it stays at More until Closed().
        HttpWorker::KeepBodyStart(mBody, bytes);
        break;
    }
    return State::More;
}

HttpAnswer::State HttpAnswer::Fail(std::string why) {
    mProblem = std::move(why);
    return mState = State::Bad;
}
