#include "engine/net/HttpTransport.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/Url.h"

namespace engine {
namespace {

struct Job {
    HttpRequest Request;
    std::function<void(HttpResponse)> OnDone;
};

// A few threads that block on the network so the main thread never does.
class Workers {
public:
    static constexpr size_t MaxThreads = 4;

    ~Workers() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
            _jobs.clear();
            // Requests on the wire end now instead of after their timeout.
            for (httplib::Client* client : _onTheWire) client->stop();
        }
        _wake.notify_all();
        for (auto& t : _threads)
            if (t.joinable()) t.join();
    }

    void Post(Job job) {
        std::lock_guard lock(_mutex);
        if (_stopping) return;
        _jobs.push_back(std::move(job));
        ++_pending;
        if (_idle == 0 && _threads.size() < MaxThreads)
            _threads.emplace_back([this] { Run(); });
        else
            _wake.notify_one();
    }

    int Pending() const { return _pending.load(); }

private:
    void Run() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(_mutex);
                ++_idle;
                _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
                --_idle;
                if (_stopping) return;
                job = std::move(_jobs.front());
                _jobs.pop_front();
            }
            HttpResponse response = Execute(job.Request);
            MainThreadQueue::Enqueue([onDone = std::move(job.OnDone), response = std::move(response)]() mutable {
                // Logged here, not on the worker: the log belongs to the main thread.
                if (!response.Ok) {
                    std::string where = response.Url;
                    if (auto url = Url::Parse(response.Url)) where = url->ForLog();
                    Log::Warning("Web request to ", where, " failed: ", response.Error);
                }
                if (onDone) onDone(std::move(response));
            });
            --_pending;
        }
    }

    void Track(httplib::Client* client, bool onTheWire) {
        std::lock_guard lock(_mutex);
        if (onTheWire)
            _onTheWire.push_back(client);
        else
            std::erase(_onTheWire, client);
    }

    HttpResponse Execute(const HttpRequest& request) {
        HttpResponse out;
        out.Url = request.Url;
        std::string reason;
        std::optional<Url> url = Url::Parse(request.Url, &reason);
        if (!url) {
            out.Error = "invalid address (" + reason + ")";
            return out;
        }
        httplib::Client client(url->Origin());
        if (!client.is_valid()) {
            out.Error = "invalid address";
            return out;
        }
        float timeout = std::clamp(request.TimeoutSeconds, 0.1f, 600.f);
        auto seconds = static_cast<time_t>(timeout);
        auto micros = static_cast<time_t>(std::lround((timeout - static_cast<float>(seconds)) * 1e6f));
        client.set_connection_timeout(seconds, micros);
        client.set_read_timeout(seconds, micros);
        client.set_write_timeout(seconds, micros);
        client.set_follow_location(true);
        client.set_url_encode(false);  // the target is escaped already

        httplib::Request req;
        req.path = url->Target;
        if (request.RequestMethod == HttpRequest::Method::PostForm) {
            req.method = "POST";
            req.body = HttpTransport::FormBody(request.Form);
            req.set_header("Content-Type", "application/x-www-form-urlencoded");
        } else {
            req.method = "GET";
        }
        std::string body;
        bool tooLong = false;
        size_t limit = request.MaxBodyBytes;
        req.content_receiver = [&](const char* data, size_t length, uint64_t, uint64_t) {
            if (body.size() + length > limit) {
                tooLong = true;
                return false;
            }
            body.append(data, length);
            return true;
        };

        httplib::Response res;
        httplib::Error error = httplib::Error::Success;
        Track(&client, true);
        bool sent = client.send(req, res, error);
        Track(&client, false);
        if (!sent) {
            out.Error = tooLong ? "answer longer than " + std::to_string(limit) + " bytes" : httplib::to_string(error);
            return out;
        }
        out.StatusCode = res.status;
        out.ContentType = res.get_header_value("Content-Type");
        out.Body = std::move(body);
        out.Ok = res.status >= 200 && res.status < 300;
        if (!out.Ok) out.Error = "HTTP status " + std::to_string(res.status);
        return out;
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    std::vector<std::thread> _threads;
    std::vector<httplib::Client*> _onTheWire;
    size_t _idle = 0;
    bool _stopping = false;
    std::atomic<int> _pending{0};
};

Workers& TheWorkers() {
    static Workers workers;
    return workers;
}

}  // namespace

void HttpTransport::Send(HttpRequest request, std::function<void(HttpResponse)> onDone) {
    TheWorkers().Post({std::move(request), std::move(onDone)});
}

std::string HttpTransport::FormBody(const std::vector<std::pair<std::string, std::string>>& form) {
    std::string body;
    for (const auto& [key, value] : form) {
        if (!body.empty()) body += '&';
        body += Url::EncodeComponent(key);
        body += '=';
        body += Url::EncodeComponent(value);
    }
    return body;
}

int HttpTransport::Pending() { return TheWorkers().Pending(); }

}  // namespace engine
