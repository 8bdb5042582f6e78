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

    void Reset(double now) {
        _deadline = now;
        _owed = 0;
        _typical = 0;
    }
    // Seconds to wait after a frame that finished at `now` (0 when late).
    double WaitAfterFrame(double now, double period);
    // The game's step for a frame that started `measured` seconds after the one before. While
    // frames come at an even rate it is the typical time between them (the period, when they
    // keep to the schedule): waking up from a wait is a fraction of a millisecond early or late
    // every time, and stepping by those measured times would move everything by uneven steps at
    // an even rate of frames. What is not given is carried into later steps, so the game's clock
    // stays within StepTolerance of real time; a frame that is really late gets its time at once.
    double StepFor(double measured, double period);
    static constexpr double StepTolerance = 0.002;

    // Sleeps for `seconds`, finishing the last half millisecond by polling the clock.
    static void Sleep(double seconds);
    static double Now();

private:
    double _deadline = 0;
    double _owed = 0;     // real time not yet given to the game
    double _typical = 0;  // running mean of the times between frames (0: none yet)
};

}  // namespace engine
