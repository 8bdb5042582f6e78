#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

// One thread that makes DurableFile::Replace calls away from the frame. At most one write is in
// flight: the caller hands over bytes it owns no more, and takes the result back on its own thread.
// The thread only touches the bytes it was given and its own state. Every member but the test gate
// is called from one thread (the store's).
class DurableWriter {
public:
    struct Result {
        bool Written = false;
        std::string Error;  // why, when not written
    };

    DurableWriter();
    ~DurableWriter();  // waits for the write in flight
    DurableWriter(const DurableWriter&) = delete;
    DurableWriter& operator=(const DurableWriter&) = delete;

    // Hands a write over (the folder is created first, as a save would); false while one is in flight.
    bool Start(std::string folder, std::string path, std::string bytes, bool keepBackup);
    // A write was handed over and its result not taken yet.
    bool Busy() const { return _handedOver; }
    // The result, once the write is done; nothing while it is still going.
    std::optional<Result> TakeResult();
    // Waits for the write in flight and takes its result (an empty Result when none is in flight).
    Result Wait();

    // Test gate: while held, the writer takes a write but does not start it until released. A
    // release lets through the writes waiting at that moment; a new Hold holds the next ones.
    static void Hold();
    static void Release();
    // True once a writer waits at the held gate, false after `timeout` without.
    static bool WaitUntilHeld(std::chrono::milliseconds timeout);
    // Writes the writer threads have finished (written or failed) since the program started, and a
    // wait for that count to reach `count` (false after `timeout`).
    static long WritesDone();
    static bool WaitForWritesDone(long count, std::chrono::milliseconds timeout);

private:
    void Run();

    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _stopping = false;
    bool _hasJob = false;
    bool _done = false;
    bool _handedOver = false;  // the caller's side only
    std::string _folder;
    std::string _path;
    std::string _bytes;
    bool _keepBackup = true;
    Result _result;
};

}  // namespace engine
