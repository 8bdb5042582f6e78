#pragma once
#include <optional>
#include <string>

#include "app/sweep/SweepOptions.h"
#include "engine/sdk/SdkSettings.h"

// What the program was asked to do.
struct CommandLine {
    bool Headless = false;
    bool Autoplay = false;
    int Frames = -1;  // -1: until the game quits (headless: a default demo length)
    int Matches = -1;
    // Autoplay's answers: "decline" waits for the no-thanks buttons, "watch" takes every video.
    std::string Offers = "decline";
    int RateStars = 4;  // stars given to the rating prompt; 0 closes it without stars
    std::optional<unsigned> Seed;
    std::string DataDir;
    std::string AssetsDir;
    std::string LogLevel = "info";
    std::string Screenshot;  // --screenshot FILE: write a PNG after the frames
    std::string Input;       // --input: "" (the stored setting decides), keyboard, mobile or bluestack
    bool Fullscreen = false;
    float RenderScale = 0;  // --render-scale S: the world at this share of the window (0: by frame times)
    std::string Script;     // --script FILE: scripted steps, headless unless Window
    bool Window = false;
    bool DumpPrefs = false;
    bool ReadOnly = false;  // --read-only: play without saving (also beside a running instance)
    bool DumpScene = false;
    bool Help = false;
    bool Version = false;
    bool Sweep = false;  // --sweep: the balance sweep, options in SweepSettings
    SweepOptions SweepSettings;
    std::string SweepRow;  // --sweep-row TABLE:ROW: a sweep worker's match
    // Overrides of the SDK stand-ins' settings file.
    std::optional<double> AdsFill;
    std::optional<double> AdsLoadDelay;
    std::optional<double> AdsLength;
    bool AdsOff = false;
    bool AdsEarlyClose = false;
    bool AdsBackgroundCallbacks = false;
    bool AnalyticsFail = false;

    void ApplyTo(engine::sdk::SdkSettings& settings) const;

    // Parses argv; on a bad flag returns nullopt and fills `error`.
    static std::optional<CommandLine> Parse(int argc, char** argv, std::string& error);
    static std::string Usage();
};
