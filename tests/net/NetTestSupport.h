#pragma once
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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
    std::free(png);
    return bytes;
}

// An HTTP server on 127.0.0.1 that the test starts and stops itself.
class LoopbackServer {
public:
    struct Seen {
        std::string Method, Target, ContentType, Body;
        std::multimap<std::string, std::string> Params;
    };

    LoopbackServer() {
        auto record = [this](const httplib::Request& req) {
            std::lock_guard lock(_mutex);
            _seen.push_back({req.method, req.target, req.get_header_value("Content-Type"), req.body, req.params});
        };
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
        _server.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello, not a picture", "text/plain");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!_server.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        _server.stop();
        if (_thread.joinable()) _thread.join();
    }

    bool Running() const { return _port > 0 && _server.is_running(); }
    std::string Url(const std::string& target) const { return "http://127.0.0.1:" + std::to_string(_port) + target; }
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
    addr.sin_port = 0;
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t length = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &length);
    ::close(s);
    return ntohs(addr.sin_port);
}

class NetFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(_server.Running());
    }

    // Steps frames until `done` holds; a bounded wait for the worker, not a speed check.
    static bool StepUntil(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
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
