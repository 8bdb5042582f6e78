#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

// The built program running beside the test: its stdout read line by line as it comes, so the test
// can act (kill it, start another) at chosen moments. stderr is kept whole for the end.
class ChildProgram {
public:
    explicit ChildProgram(const std::vector<std::string>& args) {
        int out[2], err[2];
        if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return;
        _pid = ::fork();
        if (_pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::dup2(err[1], STDERR_FILENO);
            std::vector<std::string> all{std::string(HIDESEEK_BINARY_DIR) + "/hideseek"};
            all.insert(all.end(), args.begin(), args.end());
            std::vector<char*> argv;
            for (std::string& a : all) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        ::close(err[1]);
        _out = out[0];
        _err = err[0];
    }
    ~ChildProgram() {
        if (_pid > 0 && !_reaped) {
            ::kill(_pid, SIGKILL);
            Wait();
        }
        if (_out >= 0) ::close(_out);
        if (_err >= 0) ::close(_err);
    }
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    pid_t Pid() const { return _pid; }
    const std::vector<std::string>& Lines() const { return _lines; }
    const std::string& Errors() const { return _errors; }

    // Reads what comes until `milliseconds` have passed, the program closes its output, or (when
    // `lines` > 0) that many lines have arrived in all.
    void ReadFor(int milliseconds, size_t lines = 0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (_out >= 0 && (lines == 0 || _lines.size() < lines)) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
            if (left <= 0) break;
            pollfd fds[2] = {{_out, POLLIN, 0}, {_err, POLLIN, 0}};
            if (::poll(fds, 2, static_cast<int>(left)) <= 0) continue;
            if (fds[1].revents) Drain(_err, _errors);
            if (fds[0].revents && !Drain(_out, _partial)) {
                ::close(_out);
                _out = -1;
            }
            Split();
        }
    }

    void Signal(int signal) { ::kill(_pid, signal); }

    // Waits for the end, reads what is left and gives the exit code (-signal when killed).
    int Wait() {
        if (!_reaped) {
            while (_out >= 0) ReadFor(1000);
            while (_err >= 0 && Drain(_err, _errors)) {}
            int status = 0;
            ::waitpid(_pid, &status, 0);
            _reaped = true;
            _code = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        }
        return _code;
    }

private:
    // False at the end of the stream.
    static bool Drain(int fd, std::string& into) {
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        into.append(buffer, static_cast<size_t>(n));
        return true;
    }
    void Split() {
        for (size_t end; (end = _partial.find('\n')) != std::string::npos;) {
            _lines.push_back(_partial.substr(0, end));
            _partial.erase(0, end + 1);
        }
    }

    pid_t _pid = -1;
    int _out = -1, _err = -1;
    bool _reaped = false;
    int _code = -1;
    std::string _partial, _errors;
    std::vector<std::string> _lines;
};
