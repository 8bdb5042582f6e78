#include "app/CommandLine.h"

#include <charconv>
#include <cstring>

namespace {
bool ParseInt(const char* text, long long min, long long max, long long& out) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end && out >= min && out <= max;
}
}  // namespace

std::string CommandLine::Usage() {
    return "usage: hideseek [options]\n"
           "  --headless          run without a window or sound\n"
           "  --autoplay          let the autopilot play the player (headless)\n"
           "  --frames N          stop after N frames\n"
           "  --matches N         stop after N finished matches\n"
           "  --seed S            seed of the random source\n"
           "  --data-dir DIR      where preferences and logs live (default $XDG_DATA_HOME/hideseek)\n"
           "  --assets DIR        the assets folder (default: beside the program)\n"
           "  --log-level L       debug, info, warning or error\n"
           "  --screenshot FILE   (window) write a PNG after --frames N frames\n"
           "  --fullscreen        (window) start in full screen; F11 toggles\n"
           "  --dump-prefs        print the preference store as JSON and exit\n"
           "  --dump-scene        after the run, print the loaded scenes' object trees as JSON\n"
           "  --help              this text\n";
}

std::optional<CommandLine> CommandLine::Parse(int argc, char** argv, std::string& error) {
    CommandLine c;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                error = flag + " needs " + what;
                return nullptr;
            }
            return argv[++i];
        };
        long long n = 0;
        if (flag == "--headless") c.Headless = true;
        else if (flag == "--autoplay") c.Autoplay = true;
        else if (flag == "--dump-prefs") c.DumpPrefs = true;
        else if (flag == "--dump-scene") c.DumpScene = true;
        else if (flag == "--fullscreen") c.Fullscreen = true;
        else if (flag == "--help" || flag == "-h") c.Help = true;
        else if (flag == "--frames" || flag == "--matches" || flag == "--seed") {
            const char* v = value("a number");
            if (!v) return std::nullopt;
            long long max = flag == "--seed" ? 4294967295LL : 100000000LL;
            if (!ParseInt(v, 0, max, n)) {
                error = flag + " takes a whole number from 0 to " + std::to_string(max) + ", not \"" + v + "\"";
                return std::nullopt;
            }
            if (flag == "--frames") c.Frames = static_cast<int>(n);
            else if (flag == "--matches") c.Matches = static_cast<int>(n);
            else c.Seed = static_cast<unsigned>(n);
        } else if (flag == "--data-dir" || flag == "--assets" || flag == "--log-level" || flag == "--screenshot") {
            const char* v = value("a value");
            if (!v) return std::nullopt;
            if (flag == "--data-dir") c.DataDir = v;
            else if (flag == "--assets") c.AssetsDir = v;
            else if (flag == "--screenshot") c.Screenshot = v;
            else c.LogLevel = v;
            if (flag == "--log-level" && c.LogLevel != "debug" && c.LogLevel != "info" && c.LogLevel != "warning" &&
                c.LogLevel != "error") {
                error = "--log-level takes debug, info, warning or error";
                return std::nullopt;
            }
        } else {
            error = "unknown option \"" + flag + "\"";
            return std::nullopt;
        }
    }
    return c;
}
