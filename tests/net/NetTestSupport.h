/*
 * Gives the network tests servers on the loopback address and a fixture that steps engine frames
 * while requests run. LoopbackServer answers well-formed requests through httplib and notes some
 * of them; RawServer hands the bare socket to a function, so a test can stall or flood at the
 * level of bytes. NetFixture holds a LoopbackServer, shortens the default request deadline, and
 * waits by polling a condition between frames. The servers work on their own threads, so the
 * records and counters a test reads while they run sit behind a mutex or are atomic.
 */
#pragma once
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpTransport.h"
#include "support/EngineFixture.h"

extern "C" unsigned char* stbi_write_png_to_mem(const unsigned char* pixels, int stride, int x, int y, int n,
                                                int* outLength);

// A PNG of w×h RGBA pixels where pixel (x, y) is (x*50, y*50, 7, 255 - x).
inline std::string MakePng(int w, int h) {
    // Rows go top to bottom, four bytes a pixel without padding, hence the stride of w * 4 below.
    // The casts keep the low eight bits: x = 5 gives 250, but x = 6 gives 300, stored as 44.
    std::vector<unsigned char> pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            pixels.push_back(static_cast<unsigned char>(x * 50));
            pixels.push_back(static_cast<unsigned char>(y * 50));
            pixels.push_back(7);
            pixels.push_back(static_cast<unsigned char>(255 - x));
        }
    int length = 0;
    unsigned char* png = stbi_write_png_to_mem(pixels.data(), w * 4, w, h, 4, &length);
    std::string bytes(reinterpret_cast<char*>(png), static_cast<size_t>(length));
    // The string holds its own copy by now, so the encoder's buffer can go.
    std::free(png);
    return bytes;
}

// A PNG whose header claims w×h pixels, with no pixel data behind it (a 1×1 picture, resized).
inline std::string PngClaiming(uint32_t w, uint32_t h) {
    std::string png = MakePng(1, 1);
    // Writes the high byte first, as PNG stores its numbers: 8192 (0x2000) becomes 00 00 20 00.
    auto put32 = [&png](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
    };
    // The 8-byte signature, the chunk's 4-byte length and its 4-byte type come first, so the width
    // starts at byte 16 and the height at byte 20.
    put32(16, w);
    put32(20, h);
    return png;
}

// An HTTP server on 127.0.0.1 that the test starts and stops itself.
class LoopbackServer {
public:
    // A copy of what a handler was given, so a test can look at it after the request itself is
    // gone.
    struct Seen {
        std::string Method, Target, ContentType, Body;
        std::multimap<std::string, std::string> Params;
    };

    LoopbackServer() {
        // Runs on the server's threads while the test may be reading the list, hence the lock. It
        // captures `this`, so the server object has to stay where it was built.
        auto record = [this](const httplib::Request& req) {
            std::lock_guard lock(_mutex);
            _seen.push_back({req.method, req.target, req.get_header_value("Content-Type"), req.body, req.params});
        };
        // Answers with the parameters it received, in key order: /query?a=1 gives "a=1;".
        auto echo = [record](const httplib::Request& req, httplib::Response& res) {
            record(req);
            std::string text;
            for (auto& [key, value] : req.params) text += key + "=" + value + ";";
            res.set_content(text, "text/plain");
        };
        _server.Post("/form", echo);
        _server.Get("/query", echo);
        _server.Get("/image.png", [record](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_content(MakePng(3, 2), "image/png");
        });
        // This route and /text do not call `record`, so requests to them do not show up in
        // Requests().
        _server.Get("/huge.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(PngClaiming(8192, 8192), "image/png");
        });
        _server.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello, not a picture", "text/plain");
        });
        // Binding happens here rather than on the thread, so the port is known before anyone can
        // ask for a Url. The system picks a free one.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // Without this wait a test could send its request before the server loop runs. After 5 s
        // the constructor returns anyway, and Running() tells the caller how it went.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!_server.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        // Stopping makes listen_after_bind return; joining first would wait forever.
        _server.stop();
        if (_thread.joinable()) _thread.join();
    }

    bool Running() const { return _port > 0 && _server.is_running(); }
    std::string Url(const std::string& target) const { return "http://127.0.0.1:" + std::to_string(_port) + target; }
    // Returns a copy made under the lock, so the caller can walk through it while handlers add
    // more.
    std::vector<Seen> Requests() {
        std::lock_guard lock(_mutex);
        return _seen;
    }

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = -1;
    std::mutex _mutex;
    std::vector<Seen> _seen;
};

// A port on 127.0.0.1 that nothing listens on: bound, then closed again.
inline int ClosedPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for a free port; getsockname then writes the chosen one back into
    // `addr`.
    addr.sin_port = 0;
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t length = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &length);
    ::close(s);
    return ntohs(addr.sin_port);
}

// A server on 127.0.0.1 that answers every connection, on a thread of its own, with `behave`
// (given the socket once the request has arrived), and counts how many it serves at once.
class RawServer {
public:
    // `behave` may run on several threads at once, and must return soon after `stop` turns true,
    // because the destructor joins those threads.
    explicit RawServer(std::function<void(int socket, const std::atomic<bool>& stop)> behave) : _behave(std::move(behave)) {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t length = sizeof addr;
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&addr), &length);
        _port = ntohs(addr.sin_port);
        ::listen(_listener, 16);
        // Comes last, when the socket is already listening, since Accept() uses it at once.
        _acceptor = std::thread([this] { Accept(); });
    }
    ~RawServer() {
        // Set before the listener is shut down, so running behaviours begin to wind up while the
        // acceptor is being woken from accept().
        _stop = true;
        ::shutdown(_listener, SHUT_RDWR);
        ::close(_listener);
        // The acceptor goes first: it is the one that adds to `_connections`, so after this join
        // the list can be walked without a lock.
        if (_acceptor.joinable()) _acceptor.join();
        for (auto& t : _connections) t.join();
    }
    std::string Url(const std::string& target) const { return "http://127.0.0.1:" + std::to_string(_port) + target; }
    int MostAtOnce() const { return _most.load(); }
    int Served() const { return _served.load(); }

    // Sends `text`; false once the client has gone.
    static bool Send(int socket, const std::string& text) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE would end the whole test process. A partial write counts as failure too.
        return ::send(socket, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
    }

private:
    void Accept() {
        for (;;) {
            int c = ::accept(_listener, nullptr, nullptr);
            // An error ends the loop, which is how the destructor's shutdown gets this thread to
            // finish.
            if (c < 0) return;
            _connections.emplace_back([this, c] {
                int now = ++_open;
                // Raises the maximum without a lock. A failed exchange reloads `most`, so the loop
                // tries again or stops: if another thread has stored 2 meanwhile, a thread with
                // now = 1 leaves it alone.
                for (int most = _most.load(); now > most && !_most.compare_exchange_weak(most, now);) {}
                // Counted after `_most` is updated, so a test that has waited for Served() to
                // reach 2 finds both connections already considered in MostAtOnce().
                ++_served;
                char request[4096];
                (void)::recv(c, request, sizeof request, 0);  // the request line and headers
                _behave(c, _stop);
                // Lowered before the socket closes; the other way round, a client that reconnects
                // on seeing the close could be counted together with its own finished connection.
                --_open;
                ::close(c);
            });
        }
    }

    std::function<void(int, const std::atomic<bool>&)> _behave;
    int _listener = -1;
    int _port = 0;
    std::thread _acceptor;
    std::vector<std::thread> _connections;
    std::atomic<bool> _stop{false};
    std::atomic<int> _open{0}, _most{0}, _served{0};
};

// The server member is built with the fixture object, before SetUp runs, so SetUp can already
// check that it is listening.
class NetFixture : public EngineFixture {
protected:
    // Requests give up after this long unless they say otherwise (the game's default is 30 s).
    static constexpr float Deadline = 1.5f;

    void SetUp() override {
        EngineFixture::SetUp();
        engine::HttpTransport::SetDefaultDeadlineSeconds(Deadline);
        ASSERT_TRUE(_server.Running());
    }
    void TearDown() override {
        // The default deadline is static and outlives the fixture, so the 1.5 s must not be left
        // behind for later tests.
        engine::HttpTransport::SetDefaultDeadlineSeconds(0);
        EngineFixture::TearDown();
    }

    // Steps frames until `done` holds; a bounded wait for the worker, not a speed check.
    static bool StepUntil(const std::function<bool()>& done) {
        // Ten times the 1.5 s deadline, so a request that has to time out still finishes well
        // inside the wait.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        // The condition is tested before the first step, so one that already holds costs no frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Waits, without stepping a frame, until the workers have handed every answer over.
    static bool WaitForWorkers() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (engine::HttpTransport::Pending() > 0) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    LoopbackServer _server;
};
