#include "engine/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

DataFolderLock::~DataFolderLock() { Release(); }

DataFolderLock::Result DataFolderLock::Acquire(const std::string& dataDir, std::string& detail) {
    Release();
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const std::string path = (std::filesystem::path(dataDir) / FileName).string();
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file that cannot be written to (a folder this user may only read) still locks.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        detail = "cannot open " + path + ": " + std::generic_category().message(errno);
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        char text[32] = {};
        const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
        ::close(fd);
        if (error != EWOULDBLOCK) {
            detail = "cannot lock " + path + ": " + std::generic_category().message(error);
            return Result::Unavailable;
        }
        const long pid = n > 0 ? std::strtol(text, nullptr, 10) : 0;
        detail = "another instance" + (pid > 0 ? " (process " + std::to_string(pid) + ")" : std::string()) +
                 " is using the data folder " + dataDir;
        return Result::InUse;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        // The lock holds all the same; only the message of a second instance lacks the process id.
    }
    _fd = fd;
    detail.clear();
    return Result::Held;
}

void DataFolderLock::Release() {
    if (_fd < 0) return;
    ::close(_fd);  // drops the lock
    _fd = -1;
}

}  // namespace engine
