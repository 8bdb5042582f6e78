#pragma once
#include <functional>
#include <string>
#include <vector>

// Runs commands as child processes, at most `workers` at a time. Each child's stdout goes to its
// own file and its stderr to another; no shell is involved, so arguments are passed as they are.
class WorkerPool {
public:
    struct Command {
        std::vector<std::string> Argv;  // Argv[0] is the program's path
        std::string StdoutPath;
        std::string StderrPath;
        std::string WorkingDir;  // empty: this process's
    };

    explicit WorkerPool(int workers);

    // Starts every command and waits for all of them; `done(index, exitCode)` runs in the calling
    // thread as each one ends (exitCode is 128 + the signal for a child killed by one, -1 when it
    // could not be started). Returns false if a child could not be started.
    bool Run(const std::vector<Command>& commands, const std::function<void(size_t, int)>& done);

    // The number of cores this process may run on.
    static int Cores();

private:
    int _workers;
};
