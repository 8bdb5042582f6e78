#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// Takes write access to `folder` away for as long as it lives: by its mode for an ordinary user,
// and, since root writes through modes, by acting as the unprivileged user "nobody" for root
// (the folders from `root` down are opened for reading and passing through, never for writing).
class WithoutWriteAccess {
public:
    WithoutWriteAccess(const std::string& root, const std::string& folder) : _folder(folder) {
        if (::geteuid() != 0) {
            _ok = ::chmod(folder.c_str(), 0555) == 0;
            _restoreMode = _ok;
            if (!_ok) _why = "cannot change the mode of " + folder;
            return;
        }
        std::error_code ec;
        for (std::filesystem::path p = folder; !p.empty(); p = p.parent_path()) {
            // Group too: the process keeps root's group, whose bits then apply.
            using std::filesystem::perms;
            std::filesystem::permissions(
                p, perms::group_read | perms::group_exec | perms::others_read | perms::others_exec,
                std::filesystem::perm_options::add, ec);
            if (p == root || p == p.parent_path()) break;
        }
        _ok = ::seteuid(Nobody) == 0;
        _restoreUser = _ok;
        if (!_ok) _why = "cannot act as an unprivileged user";
    }
    ~WithoutWriteAccess() {
        if (_restoreUser && ::seteuid(0) != 0) std::abort();
        if (_restoreMode) ::chmod(_folder.c_str(), 0700);
    }
    WithoutWriteAccess(const WithoutWriteAccess&) = delete;
    WithoutWriteAccess& operator=(const WithoutWriteAccess&) = delete;

    bool Ok() const { return _ok; }
    const std::string& Why() const { return _why; }

private:
    static constexpr uid_t Nobody = 65534;
    std::string _folder;
    bool _ok = false;
    bool _restoreUser = false;
    bool _restoreMode = false;
    std::string _why;
};
