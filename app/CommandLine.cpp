/*
 * Turns the program's arguments into a CommandLine in one pass from left to right, and lays the ad
 * and analytics flags over the SDK settings. A flag that needs a value takes the argument after
 * it, and a flag given twice keeps its last value. The first fault fills the error text and ends
 * the parse with nullopt, so a half-filled result never reaches the caller. Rules between flags
 * wait until every argument is read. Nothing is acted on here: Parse only sets fields.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstring>

namespace {
// True only when the whole text is one number within min and max, both included. "12x" stops at
// the x, so ptr is short of end and it fails; empty text, a leading space or a plus sign, and a
// number too big for long long fail through ec. A number outside the range has already been
// written to out, so callers use out only after true.
bool ParseInt(const char* text, long long min, long long max, long long& out) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end && out >= min && out <= max;
}
// Same contract as ParseInt, for fractions. from_chars also reads "nan" and "inf": NaN fails both
// comparisons and infinity exceeds any finite max, so neither gets through.
bool ParseDouble(const char* text, double min, double max, double& out) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end && out >= min && out <= max;
}
}  // namespace

// The optional numbers are written only when their flag was given, so an explicit 0 still
// overrides while an absent flag leaves the setting alone. The switches work one way: they can
// turn a setting on, but their absence doesn't turn it off.
void CommandLine::ApplyTo(engine::sdk::SdkSettings& settings) const {
    if (AdsFill) settings.Fill = *AdsFill;
    if (AdsLoadDelay) settings.LoadDelay = *AdsLoadDelay;
    if (AdsLength) settings.AdLength = *AdsLength;
    if (AdsOff) settings.AdsOff = true;
    if (AdsEarlyClose) settings.EarlyClose = true;
    if (AdsBackgroundCallbacks) settings.BackgroundCallbacks = true;
    if (AnalyticsFail) settings.AnalyticsDependency = "UnavailableMissing";
}

// One literal joined from many, kept by hand: the defaults and ranges named here repeat the field
// initialisers and Parse's checks, such as the 4 of RateStars. Change them together.
std::string CommandLine::Usage() {
    return "usage: hideseek [options]\n"
           "  --headless          run without a window or sound\n"
           "  --autoplay          let the autopilot play: with --headless N matches (--matches),\n"
           "                      one JSON line each; in the window a demo that plays on\n"
           "  --frames N          stop after N frames\n"
           "  --matches N         stop after N finished matches\n"
           "  --offers A          (autoplay) decline or watch the video offers (default decline)\n"
           "  --rate-stars N      (autoplay) stars for the rating prompt, 1 to 5, 0 closes it (default 4)\n"
           "  --seed S            seed of the random source\n"
           "  --data-dir DIR      where preferences and logs live (default $XDG_DATA_HOME/hideseek)\n"
           "  --assets DIR        the assets folder (default: beside the program)\n"
           "  --log-level L       debug, info, warning or error\n"
           "  --screenshot FILE   (window) write a PNG after --frames N frames\n"
           "  --fullscreen        (window) start in full screen; F11 toggles\n"
           "  --render-scale S    (window) draw the world at S (0.5 to 1) of the window's size;\n"
           "                      by default chosen from the frame times (screenshots: 1)\n"
           "  --input MODE        (window) keyboard, mobile (on-screen sticks) or bluestack;\n"
           "                      overrides the input_mode setting\n"
           "  --script FILE       play the steps of FILE (JSON lines, see the README); headless\n"
           "                      unless --window is given\n"
           "  --window            (script) play the script in the window\n"
           "  --read-only         play without saving anything to the data folder (also while\n"
           "                      another instance is using it)\n"
           "  --dump-prefs        print the preference store as JSON and exit (reads only)\n"
           "  --dump-scene        after the run, print the loaded scenes' object trees as JSON\n"
           "  --ads-fill F        share of ad loads that fill, 0 to 1 (overrides sdk.json)\n"
           "  --ads-off           start no ad SDK\n"
           "  --ads-load-delay S  seconds until an ad load answers\n"
           "  --ads-length S      seconds a full-screen ad plays\n"
           "  --ads-early-close   ads may be closed at once (a video closed early pays nothing)\n"
           "  --ads-background-callbacks  ad events arrive from another thread\n"
           "  --analytics-fail    the analytics dependency check fails\n"
           "  --version           print the version (and the commit it was built from) and exit\n"
           "  --sweep             the balance sweep: play rows with the autopilot and write\n"
           "                      sweep.jsonl, rows.csv and report.html into --out DIR\n"
           "  --rows A-B          (sweep) campaign rows A to B (default: all)\n"
           "  --roles             (sweep) every row of the role table as well\n"
           "  --seeds K           (sweep) matches per row, seeds 1 to K (default 3)\n"
           "  --jobs N            (sweep) worker processes; 0: one per core (default 1)\n"
           "  --out DIR           (sweep) the output folder\n"
           "  --sweep-row T:R     (autoplay) play one match from a fresh record placed at row R\n"
           "                      of table T (campaign or role); what a sweep's workers run\n"
           "  --help              this text\n"
           "exit codes: 0 done, 1 failed to start or run, 2 bad options, 3 the data folder is in\n"
           "use by another instance, 4 progress could not be saved, 128+N stopped by signal N\n";
}

std::optional<CommandLine> CommandLine::Parse(int argc, char** argv, std::string& error) {
    CommandLine c;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        // Captures i by reference and moves it on, so the loop doesn't meet the value again as a
        // flag. The next argument is taken whatever it looks like: in "--frames -5" the -5 reaches
        // the range check and is refused there. On nullptr the error is already filled, and the
        // branch only has to return.
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                error = flag + " needs " + what;
                return nullptr;
            }
            return argv[++i];
        };
        long long n = 0;
        // Switches only set a field, --help and --version included: the arguments after them are
        // still parsed, so a bad one later still fails the whole command line.
        if (flag == "--headless") c.Headless = true;
        else if (flag == "--autoplay") c.Autoplay = true;
        else if (flag == "--dump-prefs") c.DumpPrefs = true;
        else if (flag == "--read-only") c.ReadOnly = true;
        else if (flag == "--dump-scene") c.DumpScene = true;
        else if (flag == "--fullscreen") c.Fullscreen = true;
        else if (flag == "--window") c.Window = true;
        else if (flag == "--help" || flag == "-h") c.Help = true;
        else if (flag == "--version") c.Version = true;
        else if (flag == "--sweep") c.Sweep = true;
        else if (flag == "--roles") c.SweepSettings.IsRoles = true;
        else if (flag == "--rows") {
            const char* v = value("a range A-B");
            if (!v) return std::nullopt;
            const std::string range = v;
            const auto dash = range.find('-');
            long long a = 0, b = 0;
            // Splits at the first dash: "3-7" gives a = 3 and b = 7, and "4-4" is a single row. A
            // number without a dash fails, "-3-5" fails on its empty first half, and "3--5" fails
            // because -5 is below 0. The npos test must come first, as the substr calls rely on a
            // real position.
            if (dash == std::string::npos || !ParseInt(range.substr(0, dash).c_str(), 0, 100000, a) ||
                !ParseInt(range.substr(dash + 1).c_str(), 0, 100000, b) || a > b) {
                error = "--rows takes a range of rows A-B with A <= B, not \"" + range + "\"";
                return std::nullopt;
            }
            c.SweepSettings.FirstRow = static_cast<int>(a);
            c.SweepSettings.LastRow = static_cast<int>(b);
        } else if (flag == "--seeds" || flag == "--jobs") {
            const char* v = value("a number");
            if (!v) return std::nullopt;
            const bool seeds = flag == "--seeds";
            // The lower bound differs because 0 jobs has a meaning (one per core), while a sweep
            // needs at least one seed.
            if (!ParseInt(v, seeds ? 1 : 0, 1000, n)) {
                error = flag + " takes a whole number from " + (seeds ? "1" : "0") + " to 1000, not \"" + v + "\"";
                return std::nullopt;
            }
            (seeds ? c.SweepSettings.Seeds : c.SweepSettings.Jobs) = static_cast<int>(n);
        } else if (flag == "--out" || flag == "--sweep-row") {
            const char* v = value("a value");
            // Both values are stored as typed; the T:R form of a sweep row isn't checked at this
            // point.
            if (!v) return std::nullopt;
            (flag == "--out" ? c.SweepSettings.OutDir : c.SweepRow) = v;
        } else if (flag == "--ads-off") c.AdsOff = true;
        else if (flag == "--ads-early-close") c.AdsEarlyClose = true;
        else if (flag == "--ads-background-callbacks") c.AdsBackgroundCallbacks = true;
        else if (flag == "--analytics-fail") c.AnalyticsFail = true;
        else if (flag == "--ads-fill" || flag == "--ads-load-delay" || flag == "--ads-length") {
            const char* v = value("a number");
            if (!v) return std::nullopt;
            bool isFill = flag == "--ads-fill";
            double d = 0;
            // The fill is a share, so it ends at 1; the two times share a ceiling of 86400
            // seconds, one day.
            if (!ParseDouble(v, 0, isFill ? 1.0 : 86400.0, d)) {
                error = flag + (isFill ? " takes a number from 0 to 1" : " takes a number of seconds from 0 to 86400") +
                        ", not \"" + v + "\"";
                return std::nullopt;
            }
            if (isFill) c.AdsFill = d;
            else if (flag == "--ads-load-delay") c.AdsLoadDelay = d;
            else c.AdsLength = d;
        } else if (flag == "--render-scale") {
            const char* v = value("a number");
            if (!v) return std::nullopt;
            double d = 0;
            // The field's default of 0 lies outside the accepted range, so 0 keeps meaning that
            // the scale is chosen from the frame times.
            if (!ParseDouble(v, 0.5, 1.0, d)) {
                error = std::string("--render-scale takes a number from 0.5 to 1, not \"") + v + "\"";
                return std::nullopt;
            }
            c.RenderScale = static_cast<float>(d);
        } else if (flag == "--frames" || flag == "--matches" || flag == "--seed") {
            const char* v = value("a number");
            if (!v) return std::nullopt;
            // The seed may use the full range of a 32-bit unsigned, which is why n is a long long;
            // the other two stop at 100000000, which fits an int. The minimum of 0 keeps a typed
            // value from being mistaken for the -1 that marks Frames and Matches as not given.
            long long max = flag == "--seed" ? 4294967295LL : 100000000LL;
            if (!ParseInt(v, 0, max, n)) {
                error = flag + " takes a whole number from 0 to " + std::to_string(max) + ", not \"" + v + "\"";
                return std::nullopt;
            }
            if (flag == "--frames") c.Frames = static_cast<int>(n);
            else if (flag == "--matches") c.Matches = static_cast<int>(n);
            else c.Seed = static_cast<unsigned>(n);
        } else if (flag == "--offers") {
            const char* v = value("decline or watch");
            if (!v) return std::nullopt;
            // Storing before checking is harmless, because a refused value returns nullopt and c
            // goes with it.
            c.Offers = v;
            if (c.Offers != "decline" && c.Offers != "watch") {
                error = "--offers takes decline or watch, not \"" + c.Offers + "\"";
                return std::nullopt;
            }
        } else if (flag == "--input") {
            const char* v = value("keyboard, mobile or bluestack");
            if (!v) return std::nullopt;
            c.Input = v;
            // An empty argument is refused too, so an empty Input after parsing means the flag was
            // not given and the stored setting decides.
            if (c.Input != "keyboard" && c.Input != "mobile" && c.Input != "bluestack") {
                error = "--input takes keyboard, mobile or bluestack, not \"" + c.Input + "\"";
                return std::nullopt;
            }
        } else if (flag == "--rate-stars") {
            const char* v = value("a number");
            if (!v) return std::nullopt;
            // 0 is a real choice, closing the prompt without stars, so it is accepted beside 1 to
            // 5.
            if (!ParseInt(v, 0, 5, n)) {
                error = std::string("--rate-stars takes a whole number from 0 to 5, not \"") + v + "\"";
                return std::nullopt;
            }
            c.RateStars = static_cast<int>(n);
        } else if (flag == "--data-dir" || flag == "--assets" || flag == "--log-level" || flag == "--screenshot" ||
                   flag == "--script") {
            const char* v = value("a value");
            if (!v) return std::nullopt;
            if (flag == "--data-dir") c.DataDir = v;
            else if (flag == "--assets") c.AssetsDir = v;
            else if (flag == "--screenshot") c.Screenshot = v;
            else if (flag == "--script") c.Script = v;
            else c.LogLevel = v;
            // Only the log level has a fixed set of words; the other flags of this branch accept
            // any text. An empty one leaves its field as if the flag had not been given, which for
            // --script also decides the checks after the loop.
            if (flag == "--log-level" && c.LogLevel != "debug" && c.LogLevel != "info" && c.LogLevel != "warning" &&
                c.LogLevel != "error") {
                error = "--log-level takes debug, info, warning or error";
                return std::nullopt;
            }
        } else {
            // Arguments are compared whole, so "--frames=5" ends up here, as does a bare word.
            error = "unknown option \"" + flag + "\"";
            return std::nullopt;
        }
    }
    // Checked after the loop so that order doesn't matter: "--window --script FILE" is as good as
    // the reverse.
    if (c.Window && c.Script.empty()) {
        error = "--window goes with --script (the game opens a window by itself)";
        return std::nullopt;
    }
    // A script brings its own steps, so it excludes the autopilot, and it runs in one place only.
    // When both conflicts are present, the message names the autoplay one.
    if (!c.Script.empty() && (c.Autoplay || (c.Window && c.Headless))) {
        error = c.Autoplay ? "--script and --autoplay do not go together (a script hands over with {\"autopilot\": true})"
                           : "--script runs headless unless --window is given; not both";
        return std::nullopt;
    }
    return c;
}
