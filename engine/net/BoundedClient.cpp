/*
 * Builds httplib clients whose traffic runs through a stream that charges received bytes to a
 * shared BoundedAnswer. Create picks a plain or a TLS client; once the library has a connected
 * socket it calls process_socket, which wraps that socket in a BoundedStream for the exchange.
 * Fill reads a chunk, passes it through the limits and leaves it in the buffer, from which read
 * serves the library, while Wait bounds how long the socket is polled. Clients and streams hold
 * the limits by reference, so the BoundedAnswer must outlive them.
 */
#include "engine/net/BoundedClient.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace engine {
namespace {

// Reads in chunks into a buffer of its own (the library reads headers a byte at a time), waits
// with poll for at most the time left, and hands every byte to the limits before the library
// sees it.
class BoundedStream : public httplib::Stream {
public:
    BoundedStream(socket_t sock, SSL* ssl, BoundedAnswer& limits, int perReadMs)
        : _sock(sock), _ssl(ssl), _limits(limits), _perReadMs(perReadMs) {
        // Each exchange gets a new stream, so the header block of a redirect's answer is counted
        // from zero.
        _limits.BeginAnswer();
    }

    // Bytes buffered here or already decrypted inside OpenSSL are invisible to poll, so they are
    // checked first; polling alone could wait for data that has already arrived.
    bool is_readable() const override { return _pos < _len || (_ssl && SSL_pending(_ssl) > 0) || Wait(POLLIN); }
    bool is_writable() const override { return Wait(POLLOUT); }

    ssize_t read(char* ptr, size_t size) override {
        // Refills only when the buffer is used up; 0 (the peer closed) and -1 (an error or a
        // broken limit) go straight to the library.
        if (_pos == _len) {
            ssize_t n = Fill();
            if (n <= 0) return n;
        }
        size_t n = std::min(size, _len - _pos);
        std::copy_n(_buffer + _pos, n, ptr);
        _pos += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        // SSL_write takes an int length, hence the cap of 1 GiB; a longer write returns a short
        // count.
        size_t chunk = std::min<size_t>(size, 1 << 30);
        for (;;) {
            if (!Wait(POLLOUT)) return -1;
            if (_ssl) {
                int n = SSL_write(_ssl, ptr, static_cast<int>(chunk));
                if (n > 0) return n;
                int e = SSL_get_error(_ssl, n);
                if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) continue;
                return -1;
            }
            // MSG_NOSIGNAL makes a write to a closed connection return an error instead of raising
            // SIGPIPE, which by default ends the process.
            ssize_t n = ::send(_sock, ptr, chunk, MSG_NOSIGNAL);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            return n;
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip.clear();
        port = 0;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip.clear();
        port = 0;
    }
    socket_t socket() const override { return _sock; }

private:
    // Waits for the socket within both the per-read timeout and the request's deadline.
    bool Wait(short events) const {
        for (;;) {
            int left = _limits.MillisecondsLeft();
            if (left <= 0) {
                _limits.ExpireNow("timed out (the request's deadline passed)");
                return false;
            }
            // Decides which limit a poll timeout stands for. With 300 ms left and a 1000 ms read
            // timeout, poll waits 300 ms and the next round reports the deadline; with 5000 ms
            // left it waits 1000 ms and the read timeout is reported.
            bool deadlineFirst = left <= _perReadMs;
            pollfd p{_sock, events, 0};
            int r = ::poll(&p, 1, std::min(left, _perReadMs));
            // Also reached on a hang-up or socket error; the read or write that follows reports
            // it.
            if (r > 0) return true;
            if (r < 0 && errno == EINTR) continue;
            if (r == 0 && deadlineFirst) continue;  // the loop above reports the deadline
            if (r == 0) _limits.ExpireNow("timed out (no data within the read timeout)");
            return false;
        }
    }

    ssize_t Fill() {
        _pos = _len = 0;
        for (;;) {
            // A broken limit is final: no later read touches the socket.
            if (!_limits.Failure().empty()) return -1;
            bool pending = _ssl && SSL_pending(_ssl) > 0;
            if (!pending && !Wait(POLLIN)) return -1;
            ssize_t n;
            if (_ssl) {
                int r = SSL_read(_ssl, _buffer, sizeof _buffer);
                if (r <= 0) {
                    int e = SSL_get_error(_ssl, r);
                    if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) continue;
                    // A TLS close notice is a normal end of stream; other errors are failures.
                    return e == SSL_ERROR_ZERO_RETURN ? 0 : -1;
                }
                n = r;
            } else {
                n = ::recv(_sock, _buffer, sizeof _buffer, 0);
                if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
                if (n <= 0) return n;
            }
            // _len is set only after Take agrees, so a chunk that breaks a limit never reaches the
            // library.
            if (!_limits.Take(_buffer, static_cast<size_t>(n))) return -1;
            _len = static_cast<size_t>(n);
            return n;
        }
    }

    socket_t _sock;
    SSL* _ssl;
    BoundedAnswer& _limits;
    int _perReadMs;
    char _buffer[16 * 1024];
    size_t _pos = 0, _len = 0;
};

class PlainClient : public httplib::ClientImpl {
public:
    PlainClient(const std::string& host, int port, BoundedAnswer& limits, int perReadMs)
        : ClientImpl(host, port), _limits(limits), _perReadMs(perReadMs) {}

private:
    bool process_socket(const Socket& socket, std::function<bool(httplib::Stream&)> callback) override {
        BoundedStream stream(socket.sock, nullptr, _limits, _perReadMs);
        return callback(stream);
    }
    BoundedAnswer& _limits;
    int _perReadMs;
};

class TlsClient : public httplib::SSLClient {
public:
    TlsClient(const std::string& host, int port, BoundedAnswer& limits, int perReadMs)
        : SSLClient(host, port), _limits(limits), _perReadMs(perReadMs) {}

private:
    bool process_socket(const Socket& socket, std::function<bool(httplib::Stream&)> callback) override {
        if (!socket.ssl) return false;
        BoundedStream stream(socket.sock, socket.ssl, _limits, _perReadMs);
        return callback(stream);
    }
    BoundedAnswer& _limits;
    int _perReadMs;
};

}  // namespace

std::unique_ptr<httplib::ClientImpl> BoundedClient::Create(const std::string& scheme, const std::string& host, int port,
                                                           BoundedAnswer& limits, float perReadSeconds) {
    // The clamp gives 100 to 600000 ms, which fits the int that poll takes.
    int perReadMs = static_cast<int>(std::lround(std::clamp(perReadSeconds, 0.1f, 600.f) * 1000.f));
    std::unique_ptr<httplib::ClientImpl> client;
    if (scheme == "http") client = std::make_unique<PlainClient>(host, port, limits, perReadMs);
    else if (scheme == "https") client = std::make_unique<TlsClient>(host, port, limits, perReadMs);
    if (!client) return nullptr;
    // Connecting and the TLS handshake are the library's: bound them by what is left too.
    int ms = std::min(perReadMs, std::max(limits.MillisecondsLeft(), 1));
    // 2500 ms splits into 2 s and 500000 microseconds. The floor of 1 ms above keeps the timeouts
    // from being zero when the deadline has just passed.
    time_t sec = ms / 1000, usec = (ms % 1000) * 1000;
    client->set_connection_timeout(sec, usec);
    client->set_read_timeout(sec, usec);
    client->set_write_timeout(sec, usec);
    client->set_follow_location(false);  // redirects are followed by the transport, within the limits
    client->set_url_encode(false);       // the target is escaped already
    client->set_keep_alive(false);
    return client;
}

}  // namespace engine
