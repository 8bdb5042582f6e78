/*
 * Installs the build into a temporary folder and tests it from the outside: the program starts and
 * finds its assets, follows the locale, and comes with a valid menu entry, icons and metadata.
 * Each test gets an installation of its own, made in SetUp and deleted in TearDown. Run starts the
 * shell commands, returns their exit code and leaves the printed text in Output for the
 * assertions. The cmake program, the build folder and the expected version come in as macros from
 * the build.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

// `cmake --install` of this build into a temporary prefix, as a person (or the package) would
// put the game on a machine, and the installed program started from there.
class InstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/hideseek-install-XXXXXX";
        _prefix = mkdtemp(pattern);
        ASSERT_EQ(Run(std::string(HIDESEEK_CMAKE_COMMAND) + " --install " + HIDESEEK_BINARY_DIR + " --prefix " +
                      _prefix.string()),
                  0);
    }
    void TearDown() override { fs::remove_all(_prefix); }

    // Exit code of a shell command; its output is kept in `Output`.
    int Run(const std::string& command) {
        // Cleared on each call, so Output belongs to the latest command only and has to be checked
        // before the next Run.
        Output.clear();
        FILE* pipe = popen((command + " 2>&1").c_str(), "r");
        if (!pipe) return -1;
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) Output.append(buffer, n);
        // pclose returns a wait status, not the exit code. A shell ended by a signal has no exit
        // code and is reported as -1, like a pipe that could not be opened.
        int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static bool HasTool(const std::string& tool) {
        return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
    }
    // Width and height from a PNG's header, or {0, 0}.
    static std::pair<int, int> PngSize(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        // 24 bytes reach just far enough: 8 for the signature, 8 for the length and name of the
        // first chunk, then 4 each for width and height.
        unsigned char header[24] = {};
        if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return {0, 0};
        if (header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
        // PNG numbers are stored with the highest byte first, so the bytes 0, 0, 1, 0 give 256.
        auto be = [&](int at) {
            return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
        };
        return {be(16), be(20)};
    }

    fs::path _prefix;
    std::string Output;
    static constexpr const char* AppId = "org.hideseek.HideSeek";
};

TEST_F(InstallTest, TheInstalledProgramFindsItsAssetsAndPlaysHeadless) {
    ASSERT_TRUE(fs::is_regular_file(_prefix / "bin/hideseek"));
    ASSERT_TRUE(fs::is_directory(_prefix / "share/hideseek/assets/scenes"));
    // Kept inside the prefix, so TearDown removes it and the run leaves the player's own data
    // folder alone.
    fs::path data = _prefix / "data";
    // From another folder, so nothing beside the build can be found by accident.
    int code =
        Run("cd / && " + (_prefix / "bin/hideseek").string() + " --headless --frames 30 --data-dir " + data.string());
    EXPECT_EQ(code, 0) << Output;
    EXPECT_EQ(Output.find("no assets"), std::string::npos) << Output;
    EXPECT_TRUE(fs::is_regular_file(data / "prefs.json")) << "the installed program wrote no record";
    EXPECT_EQ(Run((_prefix / "bin/hideseek").string() + " --version"), 0);
    // rfind with position 0 can only match at the very start, so this tests that the output begins
    // with the name and version.
    EXPECT_EQ(Output.rfind(std::string("hideseek ") + HIDESEEK_PROJECT_VERSION, 0), 0u) << Output;
}

// The installed catalogue is found from bin/: an English locale reads English, the C locale (and
// any other) the game's own texts.
TEST_F(InstallTest, TheInstalledProgramFollowsTheLocale) {
    ASSERT_TRUE(fs::is_regular_file(_prefix / "share/locale/en/LC_MESSAGES/hideseek.mo"));
    struct Case {
        const char* Locale;
        const char* Shows;
    };
    // The last case has a French locale with a language list: the entries are tried in order, and
    // the English one supplies the text.
    for (const Case& c :
         {Case{"LANG=en_US.UTF-8", "\"Loading...\""}, Case{"LANG=C", "\"加载中...\""},
          Case{"LANG=zh_CN.UTF-8", "\"加载中...\""}, Case{"LANGUAGE=fr:en LANG=fr_FR.UTF-8", "\"Loading...\""}}) {
        // The inherited variables are removed first because they outrank LANG; a value from the
        // tester's own session would otherwise decide the language. The case's own settings come
        // after the removals, so its LANGUAGE takes effect.
        std::string command = std::string("cd / && env -u LC_ALL -u LC_MESSAGES -u LANGUAGE ") + c.Locale + " " +
                              (_prefix / "bin/hideseek").string() + " --headless --frames 20 --dump-scene --data-dir " +
                              (_prefix / "data").string() + " 2>/dev/null";
        ASSERT_EQ(Run(command), 0) << c.Locale;
        EXPECT_NE(Output.find(c.Shows), std::string::npos) << c.Locale << ":\n"
                                                           << Output.substr(0, 2000);
    }
}

TEST_F(InstallTest, TheMenuEntryIconsAndMetadataAreWhereDesktopsLookAndValid) {
    // The menu entry, the metadata and the icons are all named after AppId, so a change of the id
    // has to reach every installed file name.
    fs::path desktop = _prefix / "share/applications" / (std::string(AppId) + ".desktop");
    fs::path metainfo = _prefix / "share/metainfo" / (std::string(AppId) + ".metainfo.xml");
    ASSERT_TRUE(fs::is_regular_file(desktop));
    ASSERT_TRUE(fs::is_regular_file(metainfo));
    for (int size : {16, 32, 48, 64, 128, 256}) {
        fs::path icon = _prefix / "share/icons/hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps" /
                        (std::string(AppId) + ".png");
        // Compares the size in the image itself with the folder name, so a picture filed under the
        // wrong size fails.
        EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
    }
    ASSERT_TRUE(HasTool("desktop-file-validate")) << "desktop-file-utils is missing (scripts/setup installs it)";
    EXPECT_EQ(Run("desktop-file-validate " + desktop.string()), 0) << Output;
    // The validator can print hints and still exit with 0, so its output has to be empty as well.
    EXPECT_EQ(Output, "") << "desktop-file-validate has remarks";
    ASSERT_TRUE(HasTool("appstreamcli")) << "appstream is missing (scripts/setup installs it)";
    // --no-net keeps the result independent of a network connection.
    EXPECT_EQ(Run("appstreamcli validate --no-net --no-color " + metainfo.string()), 0) << Output;
    std::ifstream in(metainfo);
    std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(xml.find(std::string("<release version=\"") + HIDESEEK_PROJECT_VERSION + "\""), std::string::npos);
    // The "<" at the end closes the match, so a longer file name that merely begins the same way
    // does not pass.
    EXPECT_NE(xml.find(std::string("<launchable type=\"desktop-id\">") + AppId + ".desktop<"), std::string::npos);
}
