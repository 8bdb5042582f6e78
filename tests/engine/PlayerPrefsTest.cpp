#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

using engine::Clock;
using engine::LogLevel;
using engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

std::vector<std::pair<LogLevel, std::string>>& Logged() {
    static std::vector<std::pair<LogLevel, std::string>> lines;
    return lines;
}

void Capture(LogLevel level, std::string_view text) { Logged().emplace_back(level, std::string(text)); }

bool WasLogged(LogLevel level, const std::string& part) {
    for (const auto& [l, text] : Logged())
        if (l == level && text.find(part) != std::string::npos) return true;
    return false;
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every test gets its own folder under /tmp and a fixed clock, so quarantine names are known.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/prefs-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        _root = pattern;
        Dir = _root + "/save/data";
        Logged().clear();
        _savedLevel = engine::Log::GetLevel();
        engine::Log::SetLevel(LogLevel::Debug);
        engine::Log::SetSink(&Capture);
        Clock::SetFixedLocal({2024, 3, 5, 14, 7, 9, 0});
    }

    void TearDown() override {
        PlayerPrefs::Close();
        engine::Log::SetSink(nullptr);
        engine::Log::SetLevel(_savedLevel);
        Clock::ResetSource();
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(_root, ec))
            if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(_root, ec);
    }

    std::string File() const { return Dir + "/prefs.json"; }

    void Reopen() {
        PlayerPrefs::Close();
        PlayerPrefs::Open(Dir);
    }

    std::string Dir;

private:
    std::string _root;
    LogLevel _savedLevel = LogLevel::Info;
};

TEST_F(PlayerPrefsTest, ValuesSurviveReopen) {
    PlayerPrefs::Open(Dir);  // creates the missing folders
    EXPECT_EQ(PlayerPrefs::DataDir(), Dir);
    EXPECT_EQ(PlayerPrefs::FilePath(), File());
    PlayerPrefs::SetInt("coins", 120);
    PlayerPrefs::SetString("name", "Ann");
    PlayerPrefs::SetInt("low", INT_MIN);
    PlayerPrefs::SetInt("high", INT_MAX);
    PlayerPrefs::SetInt("coins", 130);
    EXPECT_EQ(Read(File()), R"({"coins":130,"name":"Ann","low":-2147483648,"high":2147483647})");

    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_EQ(PlayerPrefs::DataDir(), "");
    PlayerPrefs::Open(Dir);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 130);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ann");
    EXPECT_EQ(PlayerPrefs::GetInt("low"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("high"), INT_MAX);
    EXPECT_EQ(PlayerPrefs::LastQuarantinedFile(), "");
}

TEST_F(PlayerPrefsTest, DefaultsAndTypeMismatch) {
    PlayerPrefs::Open(Dir);
    PlayerPrefs::SetInt("number", 5);
    PlayerPrefs::SetString("text", "five");
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", -7), -7);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
    EXPECT_EQ(PlayerPrefs::GetString("missing", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("text", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetString("number", "d"), "d");
    EXPECT_TRUE(PlayerPrefs::HasKey("text"));
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));

    PlayerPrefs::SetString("number", "now text");  // a write changes the type
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("number", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("number"), "now text");
}

TEST_F(PlayerPrefsTest, DeletesArePersisted) {
    PlayerPrefs::Open(Dir);
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetString("c", "3");
    PlayerPrefs::DeleteKey("b");
    PlayerPrefs::DeleteKey("never there");
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("c"), "3");

    PlayerPrefs::DeleteAll();
    Reopen();
    EXPECT_EQ(Read(File()), "{}");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
}

TEST_F(PlayerPrefsTest, BackupHoldsThePreviousVersion) {
    PlayerPrefs::Open(Dir);
    PlayerPrefs::SetInt("a", 1);
    EXPECT_FALSE(fs::exists(File() + ".bak"));
    PlayerPrefs::SetInt("a", 2);
    EXPECT_EQ(Read(File() + ".bak"), R"({"a":1})");
    PlayerPrefs::SetString("b", "x");
    EXPECT_EQ(Read(File() + ".bak"), R"({"a":2})");
    EXPECT_EQ(Read(File()), R"({"a":2,"b":"x"})");
    EXPECT_FALSE(fs::exists(File() + ".tmp"));
}

TEST_F(PlayerPrefsTest, BeforeOpenTheStoreIsInMemory) {
    PlayerPrefs::SetInt("a", 4);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 4);
    EXPECT_EQ(PlayerPrefs::FilePath(), "");
    PlayerPrefs::Open(Dir);
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(PlayerPrefsTest, ReadsHandWrittenFiles) {
    fs::create_directories(Dir);
    Write(File(), "{ \"level\" : 12, \"name\": \"Zo\\u00eb\\n\", \"raw\": {\"b64\": \"/wA=\"} }");
    PlayerPrefs::Open(Dir);
    EXPECT_EQ(PlayerPrefs::LastQuarantinedFile(), "");
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 12);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Zo\xc3\xab\n");
    EXPECT_EQ(PlayerPrefs::GetString("raw"), std::string("\xff\0", 2));
}

TEST_F(PlayerPrefsTest, UnreadableFilesAreMovedAside) {
    const std::string cases[] = {
        "",
        "not json",
        "{\"a\":1",
        "[1,2]",
        "42",
        "{\"a\":1.5}",
        "{\"a\":true}",
        "{\"a\":null}",
        "{\"a\":[1]}",
        "{\"a\":{\"x\":1}}",
        "{\"a\":{\"b64\":\"not base64!\"}}",
        "{\"a\":{\"b64\":\"/x==\"}}",  // stray bits: not how any bytes encode
        "{\"a\":{\"b64\":\"AAB=\"}}",
        "{\"a\":2147483648}",
        "{\"a\":-2147483649}",
        "{\"a\":\"\xff\"}",
        "{\"\\u0000b64:***\":1}",
    };
    const std::string root = Dir;
    int index = 0;
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        Dir = root + "/" + std::to_string(index++);
        fs::create_directories(Dir);
        Write(File(), bytes);
        Logged().clear();
        Reopen();
        const std::string quarantined = File() + ".corrupt-20240305-140709";
        EXPECT_EQ(PlayerPrefs::LastQuarantinedFile(), quarantined);
        EXPECT_EQ(Read(quarantined), bytes);
        EXPECT_FALSE(fs::exists(File()));
        EXPECT_EQ(PlayerPrefs::DumpJson(), "{}");
        EXPECT_TRUE(WasLogged(LogLevel::Warning, quarantined));

        PlayerPrefs::SetInt("fresh", 1);
        Reopen();
        EXPECT_EQ(PlayerPrefs::LastQuarantinedFile(), "");
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    }
}

TEST_F(PlayerPrefsTest, QuarantineNeverReplacesAnEarlierOne) {
    fs::create_directories(Dir);
    const std::string first = File() + ".corrupt-20240305-140709";
    const std::string contents[] = {"first", "second", "third"};
    const std::string expected[] = {first, first + "-1", first + "-2"};
    for (int i = 0; i < 3; ++i) {
        Write(File(), contents[i]);
        Reopen();
        EXPECT_EQ(PlayerPrefs::LastQuarantinedFile(), expected[i]);
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Read(expected[i]), contents[i]);
}

TEST_F(PlayerPrefsTest, TheLastGoodBackupGoesAsideWithTheBrokenFile) {
    fs::create_directories(Dir);
    Write(File(), "garbage");
    Write(File() + ".bak", R"({"gold":900})");
    Reopen();
    const std::string quarantined = File() + ".corrupt-20240305-140709";
    EXPECT_EQ(Read(quarantined + ".bak"), R"({"gold":900})");
    // Writes after the fresh start rotate their own backups and never touch the set-aside one.
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("a", 2);
    PlayerPrefs::SetInt("a", 3);
    EXPECT_EQ(Read(quarantined + ".bak"), R"({"gold":900})");
    EXPECT_TRUE(WasLogged(LogLevel::Warning, quarantined + ".bak"));
}

TEST_F(PlayerPrefsTest, HostileStringsRoundTripExactly) {
    std::string allBytes;
    for (int i = 0; i < 100 * 1024; ++i) allBytes += static_cast<char>(i * 7 % 256);
    const std::string cases[] = {
        "",
        "\"quoted\"",
        "back\\slash\\",
        "line\nbreak\r\ttab\x01\x1f",
        std::string("nul\0inside\0", 11),
        "\xff\xfe",
        "\x80",
        "\xc0\xaf",           // overlong '/'
        "\xed\xa0\x80",       // surrogate
        "\xe2\x82",           // cut short
        "\xf4\x90\x80\x80",   // above U+10FFFF
        "h\xc3\xa9llo \xe4\xb8\xad\xe6\x96\x87 \xf0\x9f\x98\x80",
        std::string("\0b64:YQ==", 9),  // looks like an encoded key
        "{\"b64\":\"YQ==\"}",
        allBytes,
    };
    PlayerPrefs::Open(Dir);
    int index = 0;
    for (const std::string& text : cases) {
        PlayerPrefs::SetString("value" + std::to_string(index), text);
        PlayerPrefs::SetInt(text, index);
        ++index;
    }
    EXPECT_NO_THROW(PlayerPrefs::DumpJson());
    Reopen();
    EXPECT_EQ(PlayerPrefs::LastQuarantinedFile(), "");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    index = 0;
    for (const std::string& text : cases) {
        SCOPED_TRACE(index);
        EXPECT_EQ(PlayerPrefs::GetString("value" + std::to_string(index)), text);
        EXPECT_EQ(PlayerPrefs::GetInt(text, -1), index);
        ++index;
    }
}

TEST_F(PlayerPrefsTest, DumpShowsValidTextAsIsAndOtherBytesEncoded) {
    PlayerPrefs::Open(Dir);
    PlayerPrefs::SetString("name", "Zo\xc3\xab \"Z\"");
    PlayerPrefs::SetString("raw", "\xff");
    PlayerPrefs::SetInt("n", -3);
    const std::string expected = "{\"name\":\"Zo\xc3\xab \\\"Z\\\"\",\"raw\":{\"b64\":\"/w==\"},\"n\":-3}";
    EXPECT_EQ(PlayerPrefs::DumpJson(), expected);
    EXPECT_EQ(Read(File()), expected);
}

TEST_F(PlayerPrefsTest, FailedWriteKeepsTheValueAndRetries) {
    PlayerPrefs::Open(Dir);
    PlayerPrefs::SetInt("a", 1);
    fs::create_directory(File() + ".tmp");  // blocks the temporary file, even for root
    PlayerPrefs::SetInt("a", 2);
    EXPECT_TRUE(WasLogged(LogLevel::Error, File()));
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
    EXPECT_EQ(Read(File()), R"({"a":1})");
    EXPECT_TRUE(fs::is_directory(File() + ".tmp"));

    fs::remove(File() + ".tmp");
    PlayerPrefs::Save();
    EXPECT_EQ(Read(File()), R"({"a":2})");

    // Setting the same value again is a retry too, not a no-op.
    fs::create_directory(File() + ".tmp");
    PlayerPrefs::SetInt("a", 3);
    fs::remove(File() + ".tmp");
    PlayerPrefs::SetInt("a", 3);
    EXPECT_EQ(Read(File()), R"({"a":3})");
}

TEST_F(PlayerPrefsTest, ReadOnlyFolderKeepsValuesInMemory) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes through permissions";
    PlayerPrefs::Open(Dir);
    PlayerPrefs::SetInt("a", 1);
    ASSERT_EQ(chmod(Dir.c_str(), 0500), 0);
    PlayerPrefs::SetString("b", "kept");
    EXPECT_TRUE(WasLogged(LogLevel::Error, File()));
    EXPECT_EQ(PlayerPrefs::GetString("b"), "kept");
    EXPECT_EQ(Read(File()), R"({"a":1})");

    ASSERT_EQ(chmod(Dir.c_str(), 0700), 0);
    PlayerPrefs::SetInt("c", 3);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("b"), "kept");
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);
}

TEST_F(PlayerPrefsTest, DataFolderThatCannotExistIsReported) {
    fs::create_directories(Dir);
    Write(Dir + "/blocker", "a file, not a folder");
    Dir += "/blocker/inner";
    PlayerPrefs::Open(Dir);
    PlayerPrefs::SetInt("a", 5);
    EXPECT_TRUE(WasLogged(LogLevel::Error, Dir));
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 5);
}

TEST_F(PlayerPrefsTest, LeftoverFilesOfAnInterruptedWrite) {
    fs::create_directories(Dir);
    // The rename never happened: the main file is authoritative.
    Write(File(), R"({"a":1})");
    Write(File() + ".tmp", R"({"a":2})");
    PlayerPrefs::Open(Dir);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);

    // No main file: the backup is not brought back, and it is not replaced by the next write.
    PlayerPrefs::Close();
    fs::remove(File());
    Write(File() + ".bak", R"({"old":1})");
    Logged().clear();
    PlayerPrefs::Open(Dir);
    EXPECT_FALSE(PlayerPrefs::HasKey("old"));
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::LastQuarantinedFile(), "");
    EXPECT_TRUE(WasLogged(LogLevel::Warning, File() + ".bak"));
    PlayerPrefs::SetInt("new", 1);
    EXPECT_EQ(Read(File()), R"({"new":1})");
    EXPECT_EQ(Read(File() + ".bak"), R"({"old":1})");
    EXPECT_FALSE(fs::exists(File() + ".tmp"));
}

}  // namespace
