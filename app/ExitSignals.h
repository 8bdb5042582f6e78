#pragma once

// SIGTERM and SIGINT end the run the normal way: the game is asked to quit, the frame loop stops at
// the end of its frame and the program saves and exits. A second signal ends it at once. A file
// size limit fails the write it stops (and is reported) instead of killing the program.
class ExitSignals {
public:
    static void Install();
    static int Received();  // the first signal caught, or 0
    // The exit code of a run stopped by a signal: 128 plus the signal, as a shell reports it.
    static int ExitCodeFor(int signal) { return 128 + signal; }
};
