/*
 * Checks the key-value store against real files: what is written, what is read back and what
 * happens when reading or writing fails. Outside a frame a change is on disk when the setter
 * returns; changes made during a PlayerLoop step go to a writer thread, which the later tests hold
 * and release to fix the timing. Many tests plant a file, call Reopen and compare the values, the
 * bytes on disk and the captured log lines. Store, log settings and clock are shared by the
 * program, so the fixture closes or restores them after each test.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/prefs/detail/DurableWriter.h"
#include "support/WithoutWriteAccess.h"

using engine::Clock;
using engine::DurableWriter;
using engine::LogLevel;
using engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

// Built on first use and shared by Capture, which fills it, and WasLogged, which searches it.
// Tests clear it to look only at what is logged afterwards.
std::vector<std::pair<LogLevel, std::string>>& Logged() {
    static std::vector<std::pair<LogLevel, std::string>> lines;
    return lines;
}

// Copies the text, because a string_view does not keep the characters alive after the call.
void Capture(LogLevel level, std::string_view text) { Logged().emplace_back(level, std::string(text)); }

// The level has to match exactly; the text may stand anywhere in the line.
bool WasLogged(LogLevel level, const std::string& part) {
    for (const auto& [l, text] : Logged())
        if (l == level && text.find(part) != std::string::npos) return true;
    return false;
}

// Binary mode returns the exact bytes. A file that cannot be opened reads as an empty string, so
// tests that care whether it is there ask fs::exists.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the file is flushed and closed before the next statement runs. Its
// folder has to exist already.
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
        // Neither "save" nor "data" exists yet; tests that plant files create them first, the
        // others leave that to Open.
        Dir = _root + "/save/data";
        Logged().clear();
        _savedLevel = engine::Log::GetLevel();
        // Lets the Info lines through that some tests look for, next to warnings and errors.
        engine::Log::SetLevel(LogLevel::Debug);
        engine::Log::SetSink(&Capture);
        // This time gives the suffix "20240305-140709" that the tests expect on files moved aside.
        Clock::SetFixedLocal({2024, 3, 5, 14, 7, 9, 0});
    }

    void TearDown() override {
        // Comes first, while the folder is still there, because closing may write changes that
        // were held back.
        PlayerPrefs::Close();
        engine::Log::SetSink(nullptr);
        engine::Log::SetLevel(_savedLevel);
        Clock::ResetSource();
        std::error_code ec;
        // Gives the owner full rights on the folders again, since remove_all cannot empty a folder
        // without write access.
        for (const auto& entry : fs::recursive_directory_iterator(_root, ec))
            if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(_root, ec);
    }

    std::string File() const { return Dir + "/prefs.json"; }
    const std::string& Root() const { return _root; }

    // Closing empties the store, so values seen afterwards come from disk. Tests may change Dir
    // beforehand: Close still finishes with the old folder and Open takes the new one.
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
    // Keys keep the order in which they were first set: "coins" stays in front although it was
    // changed last.
    EXPECT_EQ(Read(File()), R"({"coins":130,"name":"Ann","low":-2147483648,"high":2147483647})");

    PlayerPrefs::Close();
    // Close empties the store in memory, so the values below can only come from the file.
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
    // A value of the other type counts as missing: the default is returned and nothing is
    // converted.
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
    // Deleting a key that does not exist does no harm to the others.
    PlayerPrefs::DeleteKey("never there");
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("c"), "3");

    PlayerPrefs::DeleteAll();
    Reopen();
    // Deleting everything leaves a file with an empty object; the file itself is not removed.
    EXPECT_EQ(Read(File()), "{}");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
}

TEST_F(PlayerPrefsTest, BackupHoldsThePreviousVersion) {
    PlayerPrefs::Open(Dir);
    PlayerPrefs::SetInt("a", 1);
    // The first write has no earlier file that could become the backup.
    EXPECT_FALSE(fs::exists(File() + ".bak"));
    PlayerPrefs::SetInt("a", 2);
    EXPECT_EQ(Read(File() + ".bak"), R"({"a":1})");
    PlayerPrefs::SetString("b", "x");
    // The backup is one write behind: after a=1, a=2 and b=x it holds the state with a=2 and no b.
    EXPECT_EQ(Read(File() + ".bak"), R"({"a":2})");
    EXPECT_EQ(Read(File()), R"({"a":2,"b":"x"})");
    EXPECT_FALSE(fs::exists(File() + ".tmp"));
}

TEST_F(PlayerPrefsTest, BeforeOpenTheStoreIsInMemory) {
    PlayerPrefs::SetInt("a", 4);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 4);
    EXPECT_EQ(PlayerPrefs::FilePath(), "");
    // Opening replaces what was in memory. The earlier value is neither merged in nor written out.
    PlayerPrefs::Open(Dir);
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(PlayerPrefsTest, ReadsHandWrittenFiles) {
    fs::create_directories(Dir);
    // The doubled backslashes put the JSON escapes themselves into the file. The "b64" object
    // stands for bytes that are not valid text: "/wA=" decodes to ff 00.
    Write(File(), "{ \"level\" : 12, \"name\": \"Zo\\u00eb\\n\", \"raw\": {\"b64\": \"/wA=\"} }");
    PlayerPrefs::Open(Dir);
    EXPECT_EQ(PlayerPrefs::LastQuarantinedFile(), "");
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 12);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Zo\xc3\xab\n");
    // The length is given because the second byte is a zero, which would otherwise end the string.
    EXPECT_EQ(PlayerPrefs::GetString("raw"), std::string("\xff\0", 2));
}

TEST_F(PlayerPrefsTest, UnreadableFilesAreMovedAside) {
    std::string deep;
    // Nesting this deep could exhaust the stack of a parser that recurses; it has to be treated as
    // an unreadable file and not end the program.
    for (int i = 0; i < 100000; ++i) deep += "[";
    // Covers an empty file, text that is not JSON, JSON cut short, valid JSON that is not an
    // object, and a file 8 bytes over the size limit (its value alone fills the limit).
    const std::string cases[] = {
        "",
        "not json",
        "{\"a\":1",
        "[1,2]",
        "42",
        "{\"a\":" + deep,
        "{\"a\":\"" + std::string(PlayerPrefs::MaxStoreBytes, 'x') + "\"}",  // over 1 MiB: refused unread
    };
    const std::string root = Dir;
    int index = 0;
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes.substr(0, 40));
        // Each case gets its own folder. The clock stands still, so in a shared one the second
        // file moved aside would need another name.
        Dir = root + "/" + std::to_string(index++);
        fs::create_directories(Dir);
        Write(File(), bytes);
        // Drops lines of earlier cases, so that the checks below cannot be met by them.
        Logged().clear();
        Reopen();
        const std::string quarantined = File() + ".corrupt-20240305-140709";
        EXPECT_EQ(PlayerPrefs::LastQuarantinedFile(), quarantined);
        EXPECT_EQ(Read(quarantined), bytes);
        // The broken file was moved and not copied, so there is no main file until the next write.
        EXPECT_FALSE(fs::exists(File()));
        EXPECT_EQ(PlayerPrefs::DumpJson(), "{}");
        EXPECT_TRUE(WasLogged(LogLevel::Warning, quarantined));
        EXPECT_TRUE(WasLogged(LogLevel::Warning, "there is no backup"));

        // The store has to be usable afterwards: this write makes a new file, and the next opening
        // finds nothing to move aside.
        PlayerPrefs::SetInt("fresh", 1);
        Reopen();
        EXPECT_EQ(PlayerPrefs::LastQuarantinedFile(), "");
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    }
}

// An entry that cannot be used costs only itself: the file is copied aside whole, the log names the
// entry and the copy, and every other entry is used (and kept by the next write).
TEST_F(PlayerPrefsTest, UnusableEntriesAreSetAsideAndTheRestIsKept) {
    // Entry is the JSON text planted in the file, Key is the name as the log shows it, and Reason
    // is a part of the expected explanation.
    struct Case {
        std::string Entry;
        const char* Key;
        const char* Reason;
    };
    // The integers 2147483648 and -2147483649 lie one step outside the int range. 1099511627776 is
    // 2^40, whose low 32 bits are zero, so plain truncation would turn it into 0. In "AAB=" three
    // characters carry 18 bits for two bytes, and the two bits left over are not zero. The last
    // value is one byte over its limit.
    const Case cases[] = {
        {"\"a\":1.5", "a", "a fraction"},
        {"\"a\":true", "a", "neither an int nor a string"},
        {"\"a\":null", "a", "neither an int nor a string"},
        {"\"a\":[1]", "a", "neither an int nor a string"},
        {"\"a\":{\"x\":1}", "a", "neither an int nor a string"},
        {"\"a\":{\"b64\":\"not base64!\"}", "a", "a broken encoding of bytes"},
        {"\"a\":{\"b64\":\"/x==\"}", "a", "a broken encoding of bytes"},  // stray bits: not how any bytes encode
        {"\"a\":{\"b64\":\"AAB=\"}", "a", "a broken encoding of bytes"},
        {"\"a\":2147483648", "a", "beyond 32 bits"},
        {"\"a\":-2147483649", "a", "beyond 32 bits"},
        {"\"a\":1099511627776", "a", "beyond 32 bits"},
        {"\"\\u0000b64:***\":1", "\\u0000b64:***", "a key with a broken encoding"},
        {"\"a\":\"" + std::string(PlayerPrefs::MaxValueBytes + 1, 'v') + "\"", "a", "over 256 KiB"},
    };
    const std::string root = Dir;
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Entry.substr(0, 60));
        Dir = root + "/" + std::to_string(index++);
        fs::create_directories(Dir);
        // The bad entry stands between two good ones, which shows that reading goes on after it.
        const std::string bytes = "{\"level\":12," + c.Entry + ",\"name\":\"Zo\"}";
        Write(File(), bytes);
        Logged().clear();
        Reopen();
        const std::string copy = File() + ".corrupt-20240305-140709";
        EXPECT_EQ(PlayerPrefs::LastQuarantinedFile(), copy);
        EXPECT_EQ(Read(copy), bytes);
        EXPECT_EQ(PlayerPrefs::DumpJson(), R"({"level":12,"name":"Zo"})");
        // An assertion that stops the test, because the next lines use element 0.
        ASSERT_EQ(PlayerPrefs::SetAsideEntries().size(), 1u);
        EXPECT_NE(PlayerPrefs::SetAsideEntries()[0].Reason.find(c.Reason), std::string::npos)
            << PlayerPrefs::SetAsideEntries()[0].Reason;
        EXPECT_TRUE(WasLogged(LogLevel::Warning, std::string("\"") + c.Key + "\" (" +
                                                     PlayerPrefs::SetAsideEntries()[0].Reason));
        EXPECT_TRUE(WasLogged(LogLevel::Warning, copy));

        PlayerPrefs::SetInt("fresh", 1);
        Reopen();
        // The write before this left the bad entry out of the file, so opening it again finds
        // nothing wrong.
        EXPECT_EQ(PlayerPrefs::LastQuarantinedFile(), "");
        EXPECT_EQ(PlayerPrefs::GetInt("level"), 12);
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    }
}

TEST_F(PlayerPrefsTest, QuarantineNeverReplacesAnEarlierOne) {
    fs::create_directories(Dir);
    const std::string first = File() + ".corrupt-20240305-140709";
    const std::string contents[] = {"first", "second", "third"};
    // All three fall into the same second of the fixed clock, so the later ones get "-1" and "-2"
    // appended.
    const std::string expected[] = {first, first + "-1", first + "-2"};
    for (int i = 0; i < 3; ++i) {
        Write(File(), contents[i]);
        // The previous round moved the main file away, so this plants a new one each time.
        Reopen();
        EXPECT_EQ(PlayerPrefs::LastQuarantinedFile(), expected[i]);
    }
    // Checked after the loop, when a later file could already have replaced an earlier one.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Read(expected[i]), contents[i]);
}

TEST_F(PlayerPrefsTest, AnUnreadableFileGivesWayToTheLastGoodBackup) {
    fs::create_directories(Dir);
    Write(File(), "garbage");
    Write(File() + ".bak", R"({"gold":900})");
    Reopen();
    const std::string quarantined = File() + ".corrupt-20240305-140709";
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 900);
    EXPECT_EQ(Read(File()), R"({"gold":900})");  // restored on disk at once
    EXPECT_EQ(Read(quarantined), "garbage");
    // The backup is also kept beside the broken file under a matching name, out of reach of later
    // rotation.
    EXPECT_EQ(Read(quarantined + ".bak"), R"({"gold":900})");
    EXPECT_TRUE(WasLogged(LogLevel::Warning, "restored the last good version from " + File() + ".bak"));
    // Writes after the restore rotate their own backups and never touch the set-aside copy.
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("a", 2);
    // By now the ordinary backup has moved on to gold=900 with a=2, while the copy set aside still
    // has gold alone.
    PlayerPrefs::SetInt("a", 3);
    EXPECT_EQ(Read(quarantined + ".bak"), R"({"gold":900})");
    Reopen();
    EXPECT_EQ(PlayerPrefs::DumpJson(), R"({"gold":900,"a":3})");
}

TEST_F(PlayerPrefsTest, AnUnreadableBackupGoesAsideWithTheBrokenFile) {
    fs::create_directories(Dir);
    Write(File(), "garbage");
    Write(File() + ".bak", "{\"gold\":");
    Reopen();
    const std::string quarantined = File() + ".corrupt-20240305-140709";
    EXPECT_EQ(PlayerPrefs::DumpJson(), "{}");
    EXPECT_EQ(Read(quarantined + ".bak"), "{\"gold\":");
    // The broken backup was moved as well, so no later opening can take it for a good one.
    EXPECT_FALSE(fs::exists(File() + ".bak"));
    EXPECT_TRUE(WasLogged(LogLevel::Warning, "cannot be read either"));
    EXPECT_TRUE(WasLogged(LogLevel::Warning, "starting empty"));
}

TEST_F(PlayerPrefsTest, HostileStringsRoundTripExactly) {
    std::string allBytes;
    // 7 and 256 have no common factor, so each run of 256 steps gives every byte value once, and
    // 100 KiB holds 400 such runs. The size stays below the limit for one value.
    for (int i = 0; i < 100 * 1024; ++i) allBytes += static_cast<char>(i * 7 % 256);
    // These strings are awkward for JSON: control characters, zero bytes, invalid UTF-8 and texts
    // that look like the store's own encoding. The ones with zero bytes carry explicit lengths.
    const std::string cases[] = {
        "",
        "\"quoted\"",
        "back\\slash\\",
        "line\nbreak\r\ttab\x01\x1f",
        std::string("nul\0inside\0", 11),
        "\xff\xfe",
        "\x80",
        "\xc0\xaf",          // overlong '/'
        "\xed\xa0\x80",      // surrogate
        "\xe2\x82",          // cut short
        "\xf4\x90\x80\x80",  // above U+10FFFF
        "h\xc3\xa9llo \xe4\xb8\xad\xe6\x96\x87 \xf0\x9f\x98\x80",
        std::string("\0b64:YQ==", 9),  // looks like an encoded key
        "{\"b64\":\"YQ==\"}",
        allBytes,
    };
    PlayerPrefs::Open(Dir);
    int index = 0;
    for (const std::string& text : cases) {
        PlayerPrefs::SetString("value" + std::to_string(index), text);
        // Uses the same text as a key, with its index as the value. Two texts that became the same
        // key on disk would give a wrong index below.
        PlayerPrefs::SetInt(text, index);
        ++index;
    }
    EXPECT_NO_THROW(PlayerPrefs::DumpJson());
    Reopen();
    EXPECT_EQ(PlayerPrefs::LastQuarantinedFile(), "");
    // "YQ==" is base64 for "a". The text that merely looks like an encoded key must come back as
    // itself and not as the key "a".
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
    // Valid UTF-8 stays readable and only the quotes are escaped; the lone byte ff, which is no
    // valid text, becomes the "b64" form.
    const std::string expected = "{\"name\":\"Zo\xc3\xab \\\"Z\\\"\",\"raw\":{\"b64\":\"/w==\"},\"n\":-3}";
    EXPECT_EQ(PlayerPrefs::DumpJson(), expected);
    EXPECT_EQ(Read(File()), expected);
}

TEST_F(PlayerPrefsTest, FailedWriteIsReportedOnceKeepsTheValueAndIsRetriedAfterAPause) {
    PlayerPrefs::Open(Dir);
    PlayerPrefs::SetInt("a", 1);
    // The counter goes on through the program, so tests compare with a starting value and not with
    // zero.
    const long writes = PlayerPrefs::DurableWrites();
    fs::remove(File());
    fs::create_directory(File());  // nothing can be renamed over a folder, even by root
    PlayerPrefs::SetInt("a", 2);
    // The write failed, but the new value is kept in memory and can be read.
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
    EXPECT_NE(PlayerPrefs::SaveProblem(), "");
    EXPECT_TRUE(WasLogged(LogLevel::Error, "progress is not being saved to " + File()));
    Logged().clear();

    // Within the pause further changes wait in memory; nothing is logged again.
    PlayerPrefs::SetInt("b", 3);
    PlayerPrefs::SetInt("a", 4);
    EXPECT_FALSE(WasLogged(LogLevel::Error, File()));
    // Only writes that reached the file are counted, so the failed attempt left the number as it
    // was.
    EXPECT_EQ(PlayerPrefs::DurableWrites(), writes);

    fs::remove(File());
    EXPECT_FALSE(fs::exists(File()));
    PlayerPrefs::SetInt("b", 5);  // still within the pause
    // The obstacle is gone, yet no attempt is made before the pause is over.
    EXPECT_FALSE(fs::exists(File()));
    // A little longer than the first pause of half a second.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    PlayerPrefs::SetInt("b", 5);  // setting a value again is a retry once the pause is over
    EXPECT_EQ(Read(File()), R"({"a":4,"b":5})");
    EXPECT_EQ(PlayerPrefs::SaveProblem(), "");
    EXPECT_TRUE(WasLogged(LogLevel::Info, "works again"));

    // Save() does not wait for the pause.
    fs::remove(File());
    fs::create_directory(File());
    // Fails and starts a new pause, so the two calls of Save below both fall inside one.
    PlayerPrefs::SetInt("a", 6);
    EXPECT_FALSE(PlayerPrefs::Save());
    fs::remove(File());
    // Succeeds right after the obstacle is removed, without any sleep in between.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(Read(File()), R"({"a":6,"b":5})");
}

TEST_F(PlayerPrefsTest, ChangesOfABatchGoOutInOneWriteAtItsEnd) {
    PlayerPrefs::Open(Dir);
    PlayerPrefs::SetInt("a", 1);
    const long writes = PlayerPrefs::DurableWrites();
    {
        // Batches nest, and the write happens when the outermost one goes out of scope.
        PlayerPrefs::Batch outer;
        PlayerPrefs::SetInt("a", 2);
        {
            PlayerPrefs::Batch inner;
            PlayerPrefs::SetString("b", "x");
            PlayerPrefs::DeleteKey("a");
        }
        EXPECT_EQ(Read(File()), R"({"a":1})");  // the inner end is not the end
        // Reads inside the batch already see its changes, although the file does not have them
        // yet.
        EXPECT_EQ(PlayerPrefs::GetString("b"), "x");
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        PlayerPrefs::SetInt("c", 3);
    }
    EXPECT_EQ(Read(File()), R"({"b":"x","c":3})");
    // Four changes, one write.
    EXPECT_EQ(PlayerPrefs::DurableWrites(), writes + 1);
    {
        PlayerPrefs::Batch unchanged;
        // The key already has this value, so the batch ends without anything to write.
        PlayerPrefs::SetInt("c", 3);
    }
    EXPECT_EQ(PlayerPrefs::DurableWrites(), writes + 1);
}

constexpr std::chrono::milliseconds WriterWait(10000);  // only reached when the writer is stuck

// One frame of the game loop, making `change` in its update as a game object would.
void Frame(const std::function<void()>& change = {}) {
    const int id = engine::PlayerLoop::AddSystem(engine::LoopPhase::Update, [&] {
        // The check is needed because calling an empty std::function throws.
        if (change) change();
    });
    engine::PlayerLoop::Step(1.0 / 60.0);
    // Must happen before returning: the system refers to `change`, which may be a temporary that
    // lives only as long as this call.
    engine::PlayerLoop::RemoveSystem(id);
}

// One frame whose change goes to the writer thread, and the next frame, which takes its result back.
void FrameWrittenInTheBackground(const std::function<void()>& change) {
    // Read before the change is made; taken later, the count might already include the write that
    // is waited for.
    const long done = DurableWriter::WritesDone();
    Frame(change);
    ASSERT_TRUE(DurableWriter::WaitForWritesDone(done + 1, WriterWait)) << "no write was handed over";
    // The writer being done is not enough: SaveProblem and the log are up to date only after the
    // game loop has run once more.
    Frame();
}

TEST_F(PlayerPrefsTest, FramesOfChangesWhileAWriteIsInFlightGoOutTogetherAndTheNewestWins) {
    PlayerPrefs::Open(Dir);
    PlayerPrefs::SetInt("n", 0);
    const long writes = PlayerPrefs::DurableWrites();
    // Stops the writer before its write reaches the file, which makes the timing below certain.
    DurableWriter::Hold();
    Frame([] { PlayerPrefs::SetInt("n", 1); });
    // Waits until the writer really has n=1 in hand; otherwise later frames might change what the
    // first write contains.
    ASSERT_TRUE(DurableWriter::WaitUntilHeld(WriterWait));
    const long done = DurableWriter::WritesDone();
    for (int n = 2; n <= 50; ++n) {
        Frame([n] {  // never waits for the held write
            PlayerPrefs::SetInt("n", n);
            PlayerPrefs::SetString("s", "frame " + std::to_string(n));
        });
    }
    // 49 more frames ran and the file still has the state from before the hold, while memory is at
    // 50.
    EXPECT_EQ(Read(File()), R"({"n":0})");
    EXPECT_EQ(PlayerPrefs::GetInt("n"), 50);

    // The held write lands first; the frame after it hands over the newest state, once.
    DurableWriter::Release();
    // Holding again at once lets the first write finish but stops the next one, so the file can be
    // looked at between the two.
    DurableWriter::Hold();
    ASSERT_TRUE(DurableWriter::WaitForWritesDone(done + 1, WriterWait));
    EXPECT_EQ(Read(File()), R"({"n":1})");
    Frame();
    ASSERT_TRUE(DurableWriter::WaitUntilHeld(WriterWait));
    // These frames change nothing and must not hand over a second write while one is held.
    Frame();
    Frame();
    EXPECT_EQ(Read(File()), R"({"n":1})") << "nothing else was written meanwhile";
    DurableWriter::Release();
    ASSERT_TRUE(DurableWriter::WaitForWritesDone(done + 2, WriterWait));
    EXPECT_EQ(Read(File()), R"({"n":50,"s":"frame 50"})");
    // The backup shows that n=50 directly followed n=1; the states between them were never
    // written.
    EXPECT_EQ(Read(File() + ".bak"), R"({"n":1})");
    EXPECT_TRUE(PlayerPrefs::Save());
    // The two are n=1 and n=50; 2 to 49 were passed over.
    EXPECT_EQ(PlayerPrefs::DurableWrites(), writes + 2) << "Save had nothing left to write";
    Frame();
    EXPECT_EQ(DurableWriter::WritesDone(), done + 2) << "a frame without changes writes nothing";
}

TEST_F(PlayerPrefsTest, AWriteThatFailsOnTheWriterThreadIsReportedAndRetriedAfterAPause) {
    PlayerPrefs::Open(Dir);
    PlayerPrefs::SetInt("a", 1);
    const long writes = PlayerPrefs::DurableWrites();
    fs::remove(File());
    fs::create_directory(File());  // nothing can be renamed over a folder, even by root
    FrameWrittenInTheBackground([] { PlayerPrefs::SetInt("a", 2); });
    EXPECT_NE(PlayerPrefs::SaveProblem(), "");
    EXPECT_TRUE(WasLogged(LogLevel::Error, "progress is not being saved to " + File()));
    // The helper saw the writer finish a job, but a failed one does not count as a durable write.
    EXPECT_EQ(PlayerPrefs::DurableWrites(), writes);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
    Logged().clear();

    // Within the pause the frames keep their changes in memory and hand nothing over.
    const long done = DurableWriter::WritesDone();
    Frame([] { PlayerPrefs::SetInt("b", 3); });
    Frame();
    // WritesDone also counts failed attempts, so an unchanged number means that none was made.
    EXPECT_EQ(DurableWriter::WritesDone(), done);
    EXPECT_FALSE(WasLogged(LogLevel::Error, File()));

    fs::remove(File());
    std::this_thread::sleep_for(std::chrono::milliseconds(600));  // the first pause is 0.5 s
    // The frame changes nothing itself; the values still waiting in memory are reason enough for a
    // new attempt.
    FrameWrittenInTheBackground([] {});
    EXPECT_EQ(Read(File()), R"({"a":2,"b":3})");
    EXPECT_EQ(PlayerPrefs::SaveProblem(), "");
    EXPECT_TRUE(WasLogged(LogLevel::Info, "works again"));
    EXPECT_EQ(PlayerPrefs::DurableWrites(), writes + 1);
}

// Save (and so the flush before exit) and Close wait for the write in flight, then write what came
// after it: an older state never lands over a newer one.
TEST_F(PlayerPrefsTest, SavingAndClosingWaitForTheWriteInFlight) {
    for (const bool close : {false, true}) {
        SCOPED_TRACE(close ? "Close" : "Save");
        PlayerPrefs::Open(Dir);
        PlayerPrefs::SetInt("a", 0);
        const long done = DurableWriter::WritesDone();
        DurableWriter::Hold();
        // This write is the one held; the change to 2 below comes while it is in flight.
        Frame([] { PlayerPrefs::SetInt("a", 1); });
        ASSERT_TRUE(DurableWriter::WaitUntilHeld(WriterWait));
        Frame([] { PlayerPrefs::SetInt("a", 2); });
        // Released from another thread, because Save and Close block this one until the held write
        // is through; a release placed after them would never be reached.
        std::thread release([] { DurableWriter::Release(); });
        if (close)
            PlayerPrefs::Close();
        else
            EXPECT_TRUE(PlayerPrefs::Save());
        // A thread still joinable when it is destroyed ends the program.
        release.join();
        ASSERT_TRUE(DurableWriter::WaitForWritesDone(done + 1, WriterWait));
        EXPECT_EQ(Read(File()), R"({"a":2})");
        // The backup proves the order: a=1 landed first and a=2 replaced it.
        EXPECT_EQ(Read(File() + ".bak"), R"({"a":1})");
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsTest, ValuesOverTheLimitsAreRefusedAndTheEarlierOnesStay) {
    PlayerPrefs::Open(Dir);
    PlayerPrefs::SetString("name", "Ann");
    PlayerPrefs::SetString("name", std::string(PlayerPrefs::MaxValueBytes + 1, 'x'));
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ann");
    EXPECT_TRUE(WasLogged(LogLevel::Error, "over 256 KiB"));
    // The limit holds for keys as well as for values.
    PlayerPrefs::SetInt(std::string(PlayerPrefs::MaxValueBytes + 1, 'k'), 1);
    EXPECT_EQ(PlayerPrefs::DumpJson(), R"({"name":"Ann"})");

    // Four values at the limit would make a file over 1 MiB: the fourth is refused.
    const std::string big(PlayerPrefs::MaxValueBytes, 'v');
    // Three values of 256 KiB take 768 KiB and fit. The fourth would reach 1 MiB with the values
    // alone, and the keys and quotes push it over. Each value by itself is exactly at its limit
    // and allowed.
    for (int i = 0; i < 4; ++i) PlayerPrefs::SetString("big" + std::to_string(i), big);
    EXPECT_TRUE(PlayerPrefs::HasKey("big2"));
    EXPECT_FALSE(PlayerPrefs::HasKey("big3"));
    EXPECT_TRUE(WasLogged(LogLevel::Error, "over its limit of 1 MiB"));
    // Opening refuses a larger file unread, so the store must never write one.
    EXPECT_LE(fs::file_size(File()), PlayerPrefs::MaxStoreBytes);
    Reopen();  // what was written reads back
    EXPECT_EQ(PlayerPrefs::GetString("big2"), big);
    EXPECT_EQ(PlayerPrefs::LastQuarantinedFile(), "");
}

// Temporary files have names of their own: another writer's file is never opened, a dead one's is tidied.
TEST_F(PlayerPrefsTest, TemporaryFilesOfOtherWritersAreNeverTouched) {
    fs::create_directories(Dir);
    const std::string live = File() + ".tmp-1-0";          // process 1 is always alive
    const std::string dead = File() + ".tmp-999999999-0";  // beyond any process id
    Write(live, "another writer's bytes");
    Write(dead, "left by a killed run");
    PlayerPrefs::Open(Dir);
    for (int i = 0; i < 5; ++i) PlayerPrefs::SetInt("a", i);
    EXPECT_EQ(Read(live), "another writer's bytes");
    EXPECT_FALSE(fs::exists(dead));
    int own = 0;
    // Counts files with this process's id in their name, which would be leftovers of the five
    // writes above.
    for (const auto& item : fs::directory_iterator(Dir))
        if (item.path().string().starts_with(File() + ".tmp-" + std::to_string(getpid()))) ++own;
    EXPECT_EQ(own, 0) << "every temporary file of ours was renamed";
}

TEST_F(PlayerPrefsTest, ReadOnlyStoreNeverChangesTheFolder) {
    fs::create_directories(Dir);
    Write(File(), "garbage");
    Write(File() + ".bak", R"({"gold":900})");
    // The broken main file makes it use the backup as in a normal opening, but only in memory:
    // nothing is moved aside or restored on disk.
    PlayerPrefs::OpenReadOnly(Dir, "another instance is using the folder");
    EXPECT_TRUE(PlayerPrefs::IsReadOnly());
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 900);
    PlayerPrefs::SetInt("gold", 1000);
    EXPECT_EQ(PlayerPrefs::GetInt("gold"), 1000);
    // Save reports success although nothing is written; the reason given at opening stays visible
    // through SaveProblem.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::SaveProblem(), "another instance is using the folder");
    PlayerPrefs::Close();
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(Dir)) names.push_back(item.path().filename().string());
    // Directory order is not specified, so the names are sorted. Comparing the full list also
    // rules out temporary files and copies set aside.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
    EXPECT_EQ(Read(File()), "garbage");
}

TEST_F(PlayerPrefsTest, ReadOnlyFolderKeepsValuesInMemory) {
    PlayerPrefs::Open(Dir);
    PlayerPrefs::SetInt("a", 1);
    {
        // Takes write access away for this block only; the writes after it need the folder
        // writable again.
        WithoutWriteAccess readOnly(Root(), Dir);
        // Where access cannot be taken away the test would prove nothing, so it is skipped with
        // the reason.
        if (!readOnly.Ok()) GTEST_SKIP() << readOnly.Why();
        PlayerPrefs::SetString("b", "kept");
        EXPECT_TRUE(WasLogged(LogLevel::Error, File()));
        EXPECT_NE(PlayerPrefs::SaveProblem().find("Permission denied"), std::string::npos) << PlayerPrefs::SaveProblem();
        EXPECT_EQ(PlayerPrefs::GetString("b"), "kept");
        EXPECT_EQ(Read(File()), R"({"a":1})");
    }
    // May still fall within the pause after the failed write, in which case "b" and "c" both wait
    // in memory.
    PlayerPrefs::SetInt("c", 3);
    Reopen();  // closing writes what the pause held back
    EXPECT_EQ(PlayerPrefs::GetString("b"), "kept");
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);
}

TEST_F(PlayerPrefsTest, DataFolderThatCannotExistIsReported) {
    fs::create_directories(Dir);
    Write(Dir + "/blocker", "a file, not a folder");
    // The path now leads through a plain file, so the folder cannot be created whatever rights the
    // user has.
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
    // Holds a newer value than the main file, but without the rename it never became the store and
    // must not be read.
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
    // The backup is named in the log, so its existence is not passed over in silence although it
    // is not used.
    EXPECT_TRUE(WasLogged(LogLevel::Warning, File() + ".bak"));
    PlayerPrefs::SetInt("new", 1);
    EXPECT_EQ(Read(File()), R"({"new":1})");
    EXPECT_EQ(Read(File() + ".bak"), R"({"old":1})");
    // The temporary file planted at the start is gone as well.
    EXPECT_FALSE(fs::exists(File() + ".tmp"));
}

}  // namespace
