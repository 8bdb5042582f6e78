/*
 * Counts the bytes read from a server against one request's limits and keeps the first reason for
 * failure, which later calls do not overwrite.
 */
#include "engine/net/BoundedAnswer.h"

#include <algorithm>

namespace engine {

// _answerBytes is not reset, so the answers of all redirects add up to one total.
void BoundedAnswer::BeginAnswer() {
    _inHeader = true;
    _headerBytes = 0;
    _endMatch = 0;
}

bool BoundedAnswer::Take(const char* data, size_t length) {
    if (!_failure.empty()) return false;
    _answerBytes += length;
    if (_answerBytes > _maxAnswer) {
        _failure = "answer longer than " + std::to_string(_maxAnswer) + " bytes";
        return false;
    }
    static constexpr char End[] = "\r\n\r\n";
    for (size_t i = 0; i < length && _inHeader; ++i) {
        ++_headerBytes;
        char c = data[i];
        // _endMatch outlives the call, so a blank line split over two reads is still found.
        if (c == End[_endMatch]) ++_endMatch;
        else _endMatch = c == '\r' ? 1 : 0;
        if (_endMatch == 4) _inHeader = false;
        else if (_headerBytes > _maxHeader) {
            _failure = "header block longer than " + std::to_string(_maxHeader) + " bytes";
            return false;
        }
    }
    return true;
}

int BoundedAnswer::MillisecondsLeft() const {
    // The cast truncates: 0.9 ms left becomes 0 and counts as expired.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(_deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 24LL * 3600 * 1000));
}

void BoundedAnswer::ExpireNow(const std::string& reason) {
    if (_failure.empty()) _failure = reason;
}

}  // namespace engine
