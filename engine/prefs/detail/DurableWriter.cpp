/*
 * Runs file replacements on a background thread, one at a time, so that the caller waits for the
 * disk only in Wait or on destruction. Start fills the job fields under _mutex and wakes Run,
 * which moves them out, writes with the lock released and stores a result. TakeResult or Wait
 * collects that result, and only then does Start accept another job. A gate shared by all writers,
 * with a mutex of its own, can stop a writer just before its write and counts the finished ones.
 */
#include "engine/prefs/detail/DurableWriter.h"

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

#include "engine/prefs/detail/DurableFile.h"

namespace engine {

namespace {

struct Gate {
    std::mutex Mutex;
    std::condition_variable Changed;
    bool Held = false;
    long Releases = 0;
    int Waiting = 0;  // writers standing at the held gate
    long Done = 0;    // writes finished
};

Gate& TheGate() {
    static Gate gate;
    return gate;
}

void PassGate() {
    Gate& gate = TheGate();
    std::unique_lock lock(gate.Mutex);
    if (!gate.Held) return;
    // The wait is for a changed release count, not for Held to fall: a Release followed at once by
    // a new Hold may leave Held true before this thread wakes, yet the count has gone from, say, 3
    // to 4.
    const long releases = gate.Releases;
    ++gate.Waiting;
    gate.Changed.notify_all();
    gate.Changed.wait(lock, [&] { return gate.Releases != releases; });
    --gate.Waiting;
}

void CountDone() {
    Gate& gate = TheGate();
    {
        std::lock_guard lock(gate.Mutex);
        ++gate.Done;
    }
    gate.Changed.notify_all();
}

}  // namespace

// The gate outlives every writer, which may stand at it while the program ends.
DurableWriter::DurableWriter() { TheGate(); }

// A job already handed over is still written, because Run looks at _hasJob before it obeys
// _stopping. With the gate held, this blocks until Release.
DurableWriter::~DurableWriter() {
    if (!_thread.joinable()) return;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    _thread.join();
}

bool DurableWriter::Start(std::string folder, std::string path, std::string bytes, bool keepBackup) {
    // Read without the lock because only the caller's thread touches it. It stays true after the
    // write ends, until the result is taken.
    if (_handedOver) return false;
    {
        std::lock_guard lock(_mutex);
        _folder = std::move(folder);
        _path = std::move(path);
        _bytes = std::move(bytes);
        _keepBackup = keepBackup;
        _hasJob = true;
        _done = false;
    }
    _handedOver = true;
    // The thread starts with the first job and serves all later ones. Run tests _hasJob before
    // sleeping, so a job stored before the thread exists is not missed.
    if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
    _changed.notify_all();
    return true;
}

std::optional<DurableWriter::Result> DurableWriter::TakeResult() {
    if (!_handedOver) return std::nullopt;
    std::lock_guard lock(_mutex);
    if (!_done) return std::nullopt;
    _done = false;
    _handedOver = false;
    return std::move(_result);
}

DurableWriter::Result DurableWriter::Wait() {
    if (!_handedOver) return {};
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [&] { return _done; });
    _done = false;
    _handedOver = false;
    return std::move(_result);
}

void DurableWriter::Run() {
    // Below the frame's thread: where both share a core, the frame goes first.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [&] { return _hasJob || _stopping; });
        if (!_hasJob) return;
        _hasJob = false;
        std::string folder = std::move(_folder);
        std::string path = std::move(_path);
        std::string bytes = std::move(_bytes);
        const bool keepBackup = _keepBackup;
        lock.unlock();

        PassGate();
        Result result;
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);  // a failure shows in the write
        result.Written = DurableFile::Replace(path, bytes, result.Error, keepBackup);

        lock.lock();
        _result = std::move(result);
        _done = true;
        lock.unlock();
        _changed.notify_all();
        CountDone();  // after the result is there to take
        lock.lock();
    }
}

void DurableWriter::Hold() {
    std::lock_guard lock(TheGate().Mutex);
    TheGate().Held = true;
}

void DurableWriter::Release() {
    Gate& gate = TheGate();
    {
        std::lock_guard lock(gate.Mutex);
        gate.Held = false;
        ++gate.Releases;
    }
    gate.Changed.notify_all();
}

bool DurableWriter::WaitUntilHeld(std::chrono::milliseconds timeout) {
    Gate& gate = TheGate();
    std::unique_lock lock(gate.Mutex);
    return gate.Changed.wait_for(lock, timeout, [&] { return gate.Waiting > 0; });
}

long DurableWriter::WritesDone() {
    Gate& gate = TheGate();
    std::lock_guard lock(gate.Mutex);
    return gate.Done;
}

// The count covers all writers since the program started, so read WritesDone before Start: if it
// gave 5, wait for 6.
bool DurableWriter::WaitForWritesDone(long count, std::chrono::milliseconds timeout) {
    Gate& gate = TheGate();
    std::unique_lock lock(gate.Mutex);
    return gate.Changed.wait_for(lock, timeout, [&] { return gate.Done >= count; });
}

}  // namespace engine
