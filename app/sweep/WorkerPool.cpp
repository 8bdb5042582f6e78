/*
 * Runs a list of commands as child processes with a fixed number of slots. Run fills the free
 * slots through Spawn, then blocks until a child ends, and a map from pid to command index tells
 * which command that was.
 */
#include "app/sweep/WorkerPool.h"

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "engine/core/Log.h"

extern char** environ;

WorkerPool::WorkerPool(int workers) : _workers(std::max(1, workers)) {}

int WorkerPool::Cores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<int>(n) : 1;
}

namespace {

pid_t Spawn(const WorkerPool::Command& command) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the order they are added, so relative output paths resolve inside
    // WorkingDir.
    if (!command.WorkingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, command.WorkingDir.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, command.StdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, command.StderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    // The pointers refer to the strings in command.Argv, which must stay alive until posix_spawn
    // returns; a null pointer ends the list.
    for (const std::string& a : command.Argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn returns its error number, hence strerror(rc) and not errno.
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        engine::Log::Error("Sweep: cannot start ", command.Argv[0], ": ", std::strerror(rc));
        return -1;
    }
    return pid;
}

}  // namespace

bool WorkerPool::Run(const std::vector<Command>& commands, const std::function<void(size_t, int)>& done) {
    std::map<pid_t, size_t> running;
    size_t next = 0;
    bool allStarted = true;
    while (next < commands.size() || !running.empty()) {
        while (next < commands.size() && static_cast<int>(running.size()) < _workers) {
            const pid_t pid = Spawn(commands[next]);
            if (pid < 0) {
                allStarted = false;
                done(next, -1);
            } else {
                running[pid] = next;
            }
            ++next;
        }
        // With at least one slot, nothing is running here only when every remaining command failed
        // to start, so the outer loop then ends.
        if (running.empty()) continue;
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) {
            if (errno == EINTR) continue;
            break;  // no children left to wait for
        }
        auto it = running.find(pid);
        // A pid that is not in the map is a child Run did not start, so it frees no slot.
        if (it == running.end()) continue;
        // A child killed by signal 9 reports 137.
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status)
                                                                                       : 1;
        done(it->second, code);
        running.erase(it);
    }
    return allStarted;
}
