#include "engine/prefs/detail/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <system_error>

namespace engine {

namespace {

std::string Reason(const std::string& what, const std::string& path, int code) {
    return what + " " + path + ": " + std::generic_category().message(code);
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

class FileHandle {
public:
    explicit FileHandle(int fd) : _fd(fd) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (_fd >= 0) ::close(_fd);
    }
    int Get() const { return _fd; }
    // Close errors can carry a delayed write error, so they are reported.
    int Release() {
        const int result = ::close(_fd);
        _fd = -1;
        return result;
    }

private:
    int _fd;
};

// Creates `path` exclusively: an existing file (or folder) of that name is never opened.
// `created` tells whether the file now exists (and so holds a partial write after a failure).
bool WriteSynced(const std::string& path, std::string_view bytes, std::string& error, bool& created) {
    FileHandle file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    created = file.Get() >= 0;
    if (!created) {
        error = Reason("cannot create", path, errno);
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(file.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = Reason("cannot write", path, errno);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(file.Get()) != 0) {
        error = Reason("cannot sync", path, errno);
        return false;
    }
    if (file.Release() != 0) {
        error = Reason("cannot close", path, errno);
        return false;
    }
    return true;
}

// The backup is a second name for the current file (where links are not supported, a synced
// copy), made under a name of this process's own and renamed over the old backup: there is always a
// backup, and two writers never trip over each other's.
bool KeepBackup(const std::string& path, std::string& error) {
    const std::string backup = path + ".bak";
    struct stat current {};
    if (::stat(path.c_str(), &current) != 0) {
        if (errno == ENOENT) return true;  // no current file: an older backup stays as it is
        error = Reason("cannot inspect", path, errno);
        return false;
    }
    const std::string second = DurableFile::TemporaryPrefix(path) + std::to_string(::getpid()) + "-bak";
    ::unlink(second.c_str());  // a leftover of this process's own
    if (::link(path.c_str(), second.c_str()) != 0) {
        const int linkError = errno;
        if (linkError != EPERM && linkError != EXDEV && linkError != EMLINK && linkError != EOPNOTSUPP) {
            error = Reason("cannot link", second, linkError);
            return false;
        }
        std::string bytes;
        bool created = false;
        if (!DurableFile::ReadAll(path, bytes, error) || !WriteSynced(second, bytes, error, created)) {
            if (created) ::unlink(second.c_str());
            return false;
        }
    }
    if (::rename(second.c_str(), backup.c_str()) != 0) {
        error = Reason("cannot rename " + second + " to", backup, errno);
        ::unlink(second.c_str());
        return false;
    }
    ::unlink(second.c_str());  // still there when both names were already one file
    return true;
}

// A name no one else uses: this process's id and a counter; a leftover of that name is skipped.
std::string FreshTemporary(const std::string& path, std::string& error, std::string_view bytes, bool& written) {
    static std::atomic<unsigned> counter = 0;  // the writer thread and the store both write
    const std::string prefix = DurableFile::TemporaryPrefix(path) + std::to_string(::getpid()) + "-";
    written = false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = prefix + std::to_string(counter++);
        bool created = false;
        if (WriteSynced(candidate, bytes, error, created)) {
            written = true;
            return candidate;
        }
        if (created) {
            ::unlink(candidate.c_str());  // a partial write of our own
            return candidate;
        }
        if (errno != EEXIST) return candidate;
    }
    return prefix;
}

}  // namespace

std::string DurableFile::TemporaryPrefix(const std::string& path) { return path + ".tmp-"; }

bool DurableFile::WriteNew(const std::string& path, std::string_view bytes, std::string& error) {
    bool created = false;
    if (!WriteSynced(path, bytes, error, created)) {
        if (created) ::unlink(path.c_str());
        return false;
    }
    return SyncFolderOf(path, error);
}

bool DurableFile::Replace(const std::string& path, std::string_view bytes, std::string& error, bool keepBackup) {
    bool written = false;
    const std::string temporary = FreshTemporary(path, error, bytes, written);
    if (!written) return false;
    if (keepBackup && !KeepBackup(path, error)) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = Reason("cannot rename " + temporary + " to", path, errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return SyncFolderOf(path, error);
}

bool DurableFile::ReadAll(const std::string& path, std::string& bytes, std::string& error, size_t maxBytes) {
    FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        error = Reason("cannot open", path, errno);
        return false;
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) == 0 && S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) > maxBytes) {
        error = "larger than the limit of " + std::to_string(maxBytes) + " bytes (" + std::to_string(info.st_size) +
                " bytes)";
        return false;
    }
    bytes.clear();
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = Reason("cannot read", path, errno);
            return false;
        }
        bytes.append(buffer, static_cast<size_t>(n));
        if (bytes.size() > maxBytes) {  // grew while being read
            error = "larger than the limit of " + std::to_string(maxBytes) + " bytes";
            bytes.clear();
            return false;
        }
    }
    return true;
}

DurableFile::MoveResult DurableFile::MoveNoReplace(const std::string& from, const std::string& to, std::string& error) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return MoveResult::Moved;
    if (errno == EEXIST) return MoveResult::TargetExists;
    if (errno != EINVAL && errno != ENOSYS) {
        error = Reason("cannot rename " + from + " to", to, errno);
        return MoveResult::Failed;
    }
    // The file system has no no-replace rename: a new link fails on an existing name just the same.
    if (::link(from.c_str(), to.c_str()) != 0) {
        if (errno == EEXIST) return MoveResult::TargetExists;
        error = Reason("cannot link " + from + " to", to, errno);
        return MoveResult::Failed;
    }
    if (::unlink(from.c_str()) != 0) {
        error = Reason("cannot remove", from, errno);
        return MoveResult::Failed;
    }
    return MoveResult::Moved;
}

bool DurableFile::SyncFolderOf(const std::string& path, std::string& error) {
    const std::string folder = FolderOf(path);
    FileHandle dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0) {
        error = Reason("cannot open folder", folder, errno);
        return false;
    }
    // Some file systems cannot sync a folder; their renames are as durable as they get.
    if (::fsync(dir.Get()) != 0 && errno != EINVAL && errno != EOPNOTSUPP) {
        error = Reason("cannot sync folder", folder, errno);
        return false;
    }
    return true;
}

}  // namespace engine
