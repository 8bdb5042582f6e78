#pragma once
#include <string>

namespace engine {

// One running game per data folder: an advisory lock (flock) on "instance.lock" in the folder,
// held for as long as this object lives (the operating system drops it when the process ends, even
// after a kill). The holder's process id is written into the file, for the message of the next one.
class DataFolderLock {
public:
    enum class Result {
        Held,         // this process holds the lock
        InUse,        // another process holds it
        Unavailable,  // no lock file can be made here (a read-only folder, ...): nothing to hold
    };
    static constexpr const char* FileName = "instance.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // `detail` says who holds the folder (InUse) or why there is no lock (Unavailable).
    Result Acquire(const std::string& dataDir, std::string& detail);
    void Release();
    bool IsHeld() const { return _fd >= 0; }

private:
    int _fd = -1;
};

}  // namespace engine
