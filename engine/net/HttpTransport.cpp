/*
 * Runs HTTP requests on a small pool of worker threads and hands the results back through the main
 * thread's queue. Send fixes the deadline and posts a Job; Run picks one whose origin has a free
 * slot, Execute performs it along with its redirects, and Finish enqueues the callback. A watchdog
 * thread stops clients that are still on the wire at their deadline. The job queue, slot counts,
 * idle count and wire list share one mutex, which is released during network work and while
 * results are handed over.
 */
#include "engine/net/HttpTransport.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/BoundedClient.h"
#include "engine/net/Url.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

constexpr float StandardDeadlineSeconds = 30.f;
// Atomic because it is read and set without a lock.
std::atomic<float> defaultDeadline{StandardDeadlineSeconds};

// Moves from the queue to the worker that takes it. Deadline is set in Send, so time spent queued
// counts; DeadlineSeconds is kept only for the error text.
struct Job {
    HttpRequest Request;
    std::function<void(HttpResponse)> OnDone;
    std::string Host;  // the origin; requests to one origin share its MaxPerHost slots
    Clock::time_point Deadline;
    float DeadlineSeconds = 0;
};

std::string DeadlineText(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(seconds));
    return std::string("timed out after ") + text + " s";
}

// Where a Location header points, from the address it was answered for.
std::optional<Url> Resolve(const Url& from, const std::string& location) {
    if (location.rfind("http://", 0) == 0 || location.rfind("https://", 0) == 0) return Url::Parse(location);
    // Tested before the single slash, which would match too: "//host/x" names a new host and
    // inherits only the scheme.
    if (location.rfind("//", 0) == 0) return Url::Parse(from.Scheme + ":" + location);
    std::string base = from.Origin();
    if (!location.empty() && location[0] == '/') return Url::Parse(base + location);
    // A relative location replaces the last path segment, without the query: from "/a/b?x=1", "c"
    // leads to "/a/c".
    std::string path = from.Target.substr(0, from.Target.find('?'));
    return Url::Parse(base + path.substr(0, path.rfind('/') + 1) + location);
}

// A few threads that block on the network so the main thread never does.
class Workers {
public:
    ~Workers() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
            // Jobs still queued are dropped and their OnDone is never called.
            _jobs.clear();
            // Requests on the wire end now instead of at their deadline.
            for (const Wire& wire : _onTheWire) wire.Client->stop();
        }
        _wake.notify_all();
        _watch.notify_all();
        // Post adds no threads once _stopping is set, so the list can be walked without the lock,
        // which the workers need in order to exit.
        for (auto& t : _threads)
            if (t.joinable()) t.join();
        if (_watchdog.joinable()) _watchdog.join();
    }

    void Post(Job job) {
        std::lock_guard lock(_mutex);
        if (_stopping) return;
        _jobs.push_back(std::move(job));
        // Counted under the lock, before a worker can take the job and Finish can count it down.
        ++_pending;
        // Idle workers each take one job; more jobs than that need another worker, up to the cap.
        if (_jobs.size() > _idle && _threads.size() < static_cast<size_t>(HttpTransport::MaxWorkers))
            _threads.emplace_back([this] { Run(); });
        if (!_watchdog.joinable()) _watchdog = std::thread([this] { Watch(); });
        // Wakes every waiting worker, since the new job may be runnable or have an earlier
        // deadline than the one they sleep towards.
        _wake.notify_all();
    }

    int Pending() const { return _pending.load(); }

private:
    void Run() {
        std::unique_lock lock(_mutex);
        for (;;) {
            if (_stopping) return;
            // Queued requests whose deadline passed are answered without a worker's time.
            std::vector<Job> expired;
            const auto now = Clock::now();
            for (auto it = _jobs.begin(); it != _jobs.end();) {
                if (it->Deadline <= now) {
                    expired.push_back(std::move(*it));
                    it = _jobs.erase(it);
                } else {
                    ++it;
                }
            }
            if (!expired.empty()) {
                lock.unlock();
                for (Job& job : expired) {
                    HttpResponse out;
                    out.Url = job.Request.Url;
                    out.Error = DeadlineText(job.DeadlineSeconds) + " waiting for a free connection";
                    Finish(std::move(job), std::move(out));
                }
                lock.lock();
                // The lock was released, so the queue is scanned again from the start.
                continue;
            }
            // Takes the oldest job whose origin has a free slot. With A, A, B queued and A at its
            // cap, B runs first and the A jobs keep their places.
            auto runnable = std::find_if(_jobs.begin(), _jobs.end(), [this](const Job& j) {
                auto busy = _perHost.find(j.Host);
                return busy == _perHost.end() || busy->second < HttpTransport::MaxPerHost;
            });
            if (runnable == _jobs.end()) {
                ++_idle;
                if (_jobs.empty()) {
                    _wake.wait(lock);
                } else {
                    // A copy: the job may be taken by another worker while this one waits.
                    const Clock::time_point soonest =
                        std::min_element(_jobs.begin(), _jobs.end(), [](const Job& a, const Job& b) {
                            return a.Deadline < b.Deadline;
                        })->Deadline;
                    // The queued jobs all wait for a busy origin; wake at the earliest deadline at
                    // the latest, so that job is answered on time.
                    _wake.wait_until(lock, soonest);
                }
                --_idle;
                continue;
            }
            Job job = std::move(*runnable);
            _jobs.erase(runnable);
            ++_perHost[job.Host];
            lock.unlock();
            HttpResponse response = Execute(job);
            lock.lock();
            // Entries at zero are erased, so the map holds only origins with requests running.
            if (--_perHost[job.Host] <= 0) _perHost.erase(job.Host);
            _wake.notify_all();  // a slot of that host is free again
            lock.unlock();
            Finish(std::move(job), std::move(response));
            lock.lock();
        }
    }

    void Finish(Job job, HttpResponse response) {
        // OnDone runs when the main thread drains the queue, so _pending can already be 0 while
        // the callback has yet to run.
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

    // Registers a client before it is sent and removes it before it is destroyed. Both happen
    // under the mutex, so whoever holds it can call stop() on a listed client.
    void Track(httplib::ClientImpl* client, Clock::time_point deadline, bool onTheWire) {
        std::lock_guard lock(_mutex);
        if (onTheWire) {
            _onTheWire.push_back({client, deadline});
            // The watchdog may be sleeping towards a later deadline: if it waits for one 30 s away
            // and this one is 5 s away, it must recompute.
            _watch.notify_all();
        } else {
            std::erase_if(_onTheWire, [client](const Wire& w) { return w.Client == client; });
        }
    }

    // The streams stop at the deadline by themselves; what the library does on its own (looking
    // the name up aside: connecting, the TLS handshake) is cut short here.
    void Watch() {
        std::unique_lock lock(_mutex);
        while (!_stopping) {
            const auto now = Clock::now();
            Clock::time_point next = Clock::time_point::max();
            for (Wire& wire : _onTheWire) {
                if (wire.Deadline <= now && !wire.Stopped) {
                    // The entry stays listed until its worker removes it; the mark makes stop()
                    // run once and keeps the past deadline out of the next wait.
                    wire.Stopped = true;
                    wire.Client->stop();
                } else if (!wire.Stopped) {
                    next = std::min(next, wire.Deadline);
                }
            }
            // No deadline is outstanding, so sleep until Track or the destructor notifies.
            if (next == Clock::time_point::max()) _watch.wait(lock);
            else _watch.wait_until(lock, next);
        }
    }

    HttpResponse Execute(const Job& job) {
        const HttpRequest& request = job.Request;
        HttpResponse out;
        out.Url = request.Url;
        std::string reason;
        std::optional<Url> url = Url::Parse(request.Url, &reason);
        if (!url) {
            out.Error = "invalid address (" + reason + ")";
            return out;
        }
        // Made once, outside the loop: redirects share the deadline and the byte total instead of
        // getting new ones.
        BoundedAnswer limits(job.Deadline, request.MaxHeaderBytes, request.MaxAnswerBytes);
        bool post = request.RequestMethod == HttpRequest::Method::PostForm;
        for (int redirects = 0;; ++redirects) {
            std::unique_ptr<httplib::ClientImpl> client =
                BoundedClient::Create(url->Scheme, url->Host, url->Port, limits, request.TimeoutSeconds);
            if (!client || !client->is_valid()) {
                out.Error = "invalid address";
                return out;
            }
            httplib::Request req;
            req.path = url->Target;
            if (post) {
                req.method = "POST";
                req.body = HttpTransport::FormBody(request.Form);
                req.set_header("Content-Type", "application/x-www-form-urlencoded");
            } else {
                req.method = "GET";
            }
            std::string body;
            bool tooLong = false;
            const size_t limit = request.MaxBodyBytes;
            req.content_receiver = [&](const char* data, size_t length, uint64_t, uint64_t) {
                // Checked before appending, so the body never grows past the limit: with a limit
                // of 100 and 90 held, 10 more fit and 11 end the transfer.
                if (body.size() + length > limit) {
                    tooLong = true;
                    return false;
                }
                body.append(data, length);
                return true;
            };

            httplib::Response res;
            httplib::Error error = httplib::Error::Success;
            Track(client.get(), job.Deadline, true);
            // If the deadline passed while the client was being set up, nothing is sent.
            bool sent = !limits.IsExpired() && client->send(req, res, error);
            Track(client.get(), job.Deadline, false);
            // Looked at before the library's own error, which would only describe the broken
            // connection. An answer that completed after the deadline is reported as timed out
            // too.
            if (!limits.Failure().empty() || limits.IsExpired()) {
                // The deadline is the reason whenever it has passed, whatever broke first.
                out.Error = limits.IsExpired() ? DeadlineText(job.DeadlineSeconds) : limits.Failure();
                return out;
            }
            if (!sent) {
                out.Error = tooLong ? "answer longer than " + std::to_string(limit) + " bytes" : httplib::to_string(error);
                return out;
            }
            const bool redirect = (res.status >= 301 && res.status <= 303) || res.status == 307 || res.status == 308;
            // A redirect status without a Location falls through and is returned as an ordinary
            // answer that is not Ok.
            if (redirect && res.has_header("Location")) {
                // redirects counts the hops already followed, so at most MaxRedirects + 1 requests
                // go out.
                if (redirects >= HttpTransport::MaxRedirects) {
                    out.Error = "more than " + std::to_string(HttpTransport::MaxRedirects) + " redirects";
                    return out;
                }
                std::optional<Url> next = Resolve(*url, res.get_header_value("Location"));
                if (!next) {
                    out.Error = "redirected to an invalid address";
                    return out;
                }
                // The next Location is resolved against this address, while out.Url keeps the one
                // first asked for.
                url = std::move(next);
                // After 301, 302 or 303 the next request is a GET; 307 and 308 send the form
                // again.
                if (res.status <= 303) post = false;  // as browsers do: the form is not sent on
                continue;
            }
            out.StatusCode = res.status;
            out.ContentType = res.get_header_value("Content-Type");
            out.Body = std::move(body);
            out.Ok = res.status >= 200 && res.status < 300;
            // Status, content type and body are kept for error answers as well, so the caller can
            // read them.
            if (!out.Ok) out.Error = "HTTP status " + std::to_string(res.status);
            return out;
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    std::vector<std::thread> _threads;
    // Does not own the client; Execute does.
    struct Wire {
        httplib::ClientImpl* Client;
        Clock::time_point Deadline;
        bool Stopped = false;
    };
    std::vector<Wire> _onTheWire;
    std::condition_variable _watch;
    std::thread _watchdog;
    std::map<std::string, int> _perHost;
    // Workers waiting in Run, which Post compares with the queue length: 3 jobs and 2 idle workers
    // start one more thread.
    size_t _idle = 0;
    bool _stopping = false;
    std::atomic<int> _pending{0};
};

// Built on first use; its destructor joins the threads when the process exits normally.
Workers& TheWorkers() {
    static Workers workers;
    return workers;
}

}  // namespace

void HttpTransport::Send(HttpRequest request, std::function<void(HttpResponse)> onDone) {
    Job job;
    job.DeadlineSeconds = request.DeadlineSeconds > 0 ? request.DeadlineSeconds : DefaultDeadlineSeconds();
    // Rounded to whole microseconds: 0.25 s becomes 250000.
    job.Deadline = Clock::now() + std::chrono::microseconds(std::llround(static_cast<double>(job.DeadlineSeconds) * 1e6));
    // Must come before request is moved into the job. An address that does not parse is still
    // posted, and Execute answers it with the reason.
    if (auto url = Url::Parse(request.Url)) job.Host = url->Origin();
    job.Request = std::move(request);
    job.OnDone = std::move(onDone);
    TheWorkers().Post(std::move(job));
}

float HttpTransport::DefaultDeadlineSeconds() { return defaultDeadline.load(); }

// Zero or less restores the standard 30 s. Jobs already posted keep their deadline, because Send
// reads the default once.
void HttpTransport::SetDefaultDeadlineSeconds(float seconds) {
    defaultDeadline.store(seconds > 0 ? seconds : StandardDeadlineSeconds);
}

std::string HttpTransport::FormBody(const std::vector<std::pair<std::string, std::string>>& form) {
    std::string body;
    for (const auto& [key, value] : form) {
        // Each pair adds at least '=', so a non-empty body means a pair came before: a=1 and b=2
        // give "a=1&b=2", and an empty form gives an empty body.
        if (!body.empty()) body += '&';
        body += Url::EncodeComponent(key);
        body += '=';
        body += Url::EncodeComponent(value);
    }
    return body;
}

int HttpTransport::Pending() { return TheWorkers().Pending(); }

}  // namespace engine
