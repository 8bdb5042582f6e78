#pragma once
#include <optional>
#include <string>

// What the program was asked to do.
struct CommandLine {
    bool Headless = false;
    bool Autoplay = false;
    int Frames = -1;        // -1: until the game quits (headless: a default demo length)
    int Matches = -1;
    std::optional<unsigned> Seed;
    std::string DataDir;
    std::string AssetsDir;
    std::string LogLevel = "info";
    std::string Screenshot;  // --screenshot FILE: write a PNG after the frames
    bool Fullscreen = false;
    bool DumpPrefs = false;
    bool DumpScene = false;
    bool Help = false;

    // Parses argv; on a bad flag returns nullopt and fills `error`.
    static std::optional<CommandLine> Parse(int argc, char** argv, std::string& error);
    static std::string Usage();
};
