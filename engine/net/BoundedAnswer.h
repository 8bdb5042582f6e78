#pragma once
#include <chrono>
#include <cstddef>
#include <string>

namespace engine {

// What one request may take from a server, counted on the bytes as they arrive: a header block
// of at most MaxHeaderBytes, at most MaxAnswerBytes in all, and nothing after the deadline.
// Shared by every connection of the request (redirects included).
class BoundedAnswer {
public:
    using Clock = std::chrono::steady_clock;

    BoundedAnswer(Clock::time_point deadline, size_t maxHeaderBytes, size_t maxAnswerBytes)
        : _deadline(deadline), _maxHeader(maxHeaderBytes), _maxAnswer(maxAnswerBytes) {}

    // A new answer begins (a new connection): its header block is counted afresh.
    void BeginAnswer();
    // Counts bytes just read; false once a limit is passed (the reason is kept).
    bool Take(const char* data, size_t length);
    // Milliseconds left before the deadline (0 when it has passed).
    int MillisecondsLeft() const;
    bool IsExpired() const { return MillisecondsLeft() <= 0; }
    void ExpireNow(const std::string& reason);

    // Empty while every limit holds.
    const std::string& Failure() const { return _failure; }

private:
    Clock::time_point _deadline;
    size_t _maxHeader, _maxAnswer;
    size_t _answerBytes = 0;
    size_t _headerBytes = 0;
    bool _inHeader = true;
    int _endMatch = 0;  // how much of "\r\n\r\n" the last bytes matched
    std::string _failure;
};

}  // namespace engine
