#pragma once

namespace engine {

// Keeps frames on a fixed period without vsync: after each frame it says how long to wait.
// A frame that runs late is made up by the next ones; after a long stall (more than one period
// behind) the schedule starts again from now instead of rushing frames out.
class FramePacer {
public:
    static constexpr int DefaultFrameRate = 60;
    // Period in seconds for a target rate; rates <= 0 mean the window's default of 60.
    static double PeriodFor(int targetFrameRate);

    void Reset(double now) { _deadline = now; }
    // Seconds to wait after a frame that finished at `now` (0 when late).
    double WaitAfterFrame(double now, double period);

    // Sleeps for `seconds`, finishing the last half millisecond by polling the clock.
    static void Sleep(double seconds);
    static double Now();

private:
    double _deadline = 0;
};

}  // namespace engine
