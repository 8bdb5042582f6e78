/*
 * Starts the game on damaged, oversized, mistyped or blocked store files and checks what survives.
 * Each HostileStore row lists the files to place and the state expected after the start. The
 * parameterised test closes the store, places the files, reopens it, runs VexSave::Init, compares,
 * then saves and restarts to show that the repaired store holds. A separate test checks that a
 * folder found in the backup's place keeps its content. The order matters: files must be in place
 * before Open, and Init must run before the models are read.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DataFixture.h"
#include "data/BoosterModels.h"
#include "data/GameModels.h"
#include "game/LevelModels.h"
#include "support/WithoutWriteAccess.h"

using engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

// A player's store with progress in it: 1200 gold, level 7, two boosters, music switched off.
const std::string Record =
    R"({"GameData":{"Gold":1200,"Diamond":4,"PlayerName":"Zo","MapOwners":[{"Id":0,"Win":0,"Lose":0}]},)"
    R"("LevelData":{"PlayId":7,"Owners":[]},"BoosterData":{"Owners":[{"Type":"GPS","NumberFree":2}]},)"
    R"("IsRemoveAds":false,"IsFirst":true,"IsSecond":true})";

// Turns text into a JSON string literal by escaping quotes and backslashes, so {"a":1} becomes
// "{\"a\":1}". Control characters are not escaped, so the text must not contain line breaks or
// tabs.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The record is stored as a string inside the outer JSON, so the outer file can be readable while
// the record is not, and the other way round. Music is 0 here because a fresh start gives 1, which
// tells a restored store from a new one.
const std::string GoodStore = "{\"vexConfig\":" + Quoted(Record) + ",\"music\":0,\"sound\":1}";
// A marker compared with a file's bytes in Place: an entry with this text becomes a folder instead
// of a file.
const std::string Folder = "<folder>";
// Passed as the default to GetInt, so a missing key can be told from a stored 0.
constexpr int Absent = -1;

struct HostileStore {
    // Becomes part of the test's name, so it must be unique among the rows and use only characters
    // that GoogleTest accepts there, with no spaces or dashes.
    const char* Name;
    std::vector<std::pair<std::string, std::string>> Files;  // in the data folder: name, bytes (or Folder)
    int Gold;                                                // what the record holds after the start
    int PlayId;
    int Music;                // "music" after the start (Absent: no such key)
    std::string CorruptText;  // kept under "vexConfig.corrupt" ("" for none)
    std::string Logged;       // a part of a warning
    bool ReadOnly = false;    // the folder cannot be written to
};

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class HostileStoreTest : public DataFixture, public ::testing::WithParamInterface<HostileStore> {
protected:
    // Closes the store first so that the open one cannot mix with the placed files, then opens it
    // again so that they are read as at a program start.
    void Place(const std::vector<std::pair<std::string, std::string>>& files) {
        PlayerPrefs::Close();
        for (const auto& [name, bytes] : files) {
            const std::string path = Dir() + "/" + name;
            if (bytes == Folder) {
                // The inner folder keeps this one from being empty, so a plain remove or a rename
                // over it cannot clear the way.
                fs::create_directories(path + "/inside");
            } else {
                // The temporary stream is closed at the end of the statement, so the bytes are on
                // disk before Open reads them.
                std::ofstream(path, std::ios::binary) << bytes;
            }
        }
        PlayerPrefs::Open(Dir());
    }
};

// Each hostile store: the start keeps what reads, restores what it can, says so, and saving works
// afterwards (or, in a folder that cannot be written to, says that it does not).
TEST_P(HostileStoreTest, KeepsWhatReadsRestoresWhatItCanAndSaysSo) {
    const HostileStore& c = GetParam();
    Place(c.Files);
    VexSave::Init();
    EXPECT_EQ(GameModels::GetData().Gold, c.Gold);
    EXPECT_EQ(LevelModels::GetData().PlayId, c.PlayId);
    EXPECT_EQ(PlayerPrefs::GetInt("music", Absent), c.Music);
    EXPECT_EQ(PlayerPrefs::GetString(VexSave::CorruptKey), c.CorruptText);
    if (!c.ReadOnly) {
        EXPECT_TRUE(Warned(c.Logged)) << (Warnings().empty() ? "no warning" : Warnings().front());
    }

    if (c.ReadOnly) {
        // Write access is taken away only after the start has read the store, and for this block
        // only. Where the platform does not let the test do that, it is skipped, since the save
        // below would succeed.
        WithoutWriteAccess readOnly(Dir(), Dir());
        if (!readOnly.Ok()) GTEST_SKIP() << readOnly.Why();
        GameModels::SetGold(1);
        EXPECT_NE(PlayerPrefs::SaveProblem(), "");
        EXPECT_TRUE(Warned("progress is not being saved"));
        EXPECT_EQ(GameModels::GetData().Gold, c.Gold + 1);  // play goes on in memory
        return;
    }
    // Adding 1 gives a value that the placed files do not hold, 1201 or 1, so finding it after the
    // restart proves that this save reached the disk.
    GameModels::SetGold(1);
    EXPECT_EQ(PlayerPrefs::SaveProblem(), "");
    Restart();
    VexSave::Init();
    EXPECT_EQ(GameModels::GetData().Gold, c.Gold + 1);
    EXPECT_EQ(LevelModels::GetData().PlayId, c.PlayId);
    EXPECT_EQ(PlayerPrefs::LastQuarantinedFile(), "") << "the second start reads cleanly";
}

// Half of the text lacks at least the closing brace, so it cannot be parsed as JSON.
const std::string Truncated = GoodStore.substr(0, GoodStore.size() / 2);
// Drops the closing brace, adds one more member and closes the object again. The filler alone is
// MaxStoreBytes long, so the file exceeds the limit while still being well-formed JSON: size is
// the one reason to refuse it.
const std::string Oversized =
    GoodStore.substr(0, GoodStore.size() - 1) + ",\"junk\":\"" + std::string(PlayerPrefs::MaxStoreBytes, 'j') + "\"}";
// Only the booster type is unreadable. Gold 1200 and level 7 must still load, while the whole
// original text is kept under the corrupt key so that nothing is lost.
const std::string WithBadMember =
    R"({"GameData":{"Gold":1200},"LevelData":{"PlayId":7},"BoosterData":{"Owners":[{"Type":"Rocket","NumberFree":1}]},)"
    R"("IsFirst":true,"IsSecond":true})";

// Values follow the field order of HostileStore. Where the whole store is lost, a row expects 0
// gold, level 0 and music 1; where only the record is lost, music keeps its stored 0. A bad
// separate key costs only that key: a music value of 1.5 leaves the key absent but the gold at
// 1200.
INSTANTIATE_TEST_SUITE_P(
    Stores, HostileStoreTest,
    ::testing::Values(
        HostileStore{"TruncatedWithAGoodBackup",
                     {{"prefs.json", Truncated}, {"prefs.json.bak", GoodStore}},
                     1200,
                     7,
                     0,
                     "",
                     "restored the last good version from"},
        HostileStore{"EmptyWithAGoodBackup",
                     {{"prefs.json", ""}, {"prefs.json.bak", GoodStore}},
                     1200,
                     7,
                     0,
                     "",
                     "restored the last good version from"},
        HostileStore{"TruncatedWithoutBackup", {{"prefs.json", Truncated}}, 0, 0, 1, "", "there is no backup"},
        HostileStore{"TruncatedWithABrokenBackup",
                     {{"prefs.json", Truncated}, {"prefs.json.bak", Truncated}},
                     0,
                     0,
                     1,
                     "",
                     "cannot be read either"},
        HostileStore{"OversizedWithAGoodBackup",
                     {{"prefs.json", Oversized}, {"prefs.json.bak", GoodStore}},
                     1200,
                     7,
                     0,
                     "",
                     "larger than the limit"},
        HostileStore{"FractionInASeparateKey",
                     {{"prefs.json", "{\"vexConfig\":" + Quoted(Record) + ",\"music\":1.5,\"sound\":1}"}},
                     1200,
                     7,
                     Absent,
                     "",
                     "\"music\" (a fraction"},
        HostileStore{"HugeNumberInASeparateKey",
                     {{"prefs.json", GoodStore.substr(0, GoodStore.size() - 1) + ",\"open_session\":1099511627776}"}},
                     1200,
                     7,
                     0,
                     "",
                     "\"open_session\" (a number beyond 32 bits)"},
        HostileStore{"BrokenStringWrapperInASeparateKey",
                     {{"prefs.json", GoodStore.substr(0, GoodStore.size() - 1) + ",\"set_name\":{\"b64\":\"%%\"}}"}},
                     1200,
                     7,
                     0,
                     "",
                     "\"set_name\" (a broken encoding of bytes)"},
        HostileStore{"RecordThatIsANumber",
                     {{"prefs.json", R"({"vexConfig":5,"music":0})"}},
                     0,
                     0,
                     0,
                     "5",
                     "a number, not the record's text"},
        HostileStore{"RecordThatIsAList",
                     {{"prefs.json", R"({"vexConfig":[1,2],"music":0})"}},
                     0,
                     0,
                     0,
                     "[1,2]",
                     "kept it under \"vexConfig.corrupt\""},
        HostileStore{"RecordWithOneBadMember",
                     {{"prefs.json", "{\"vexConfig\":" + Quoted(WithBadMember) + ",\"music\":0}"}},
                     1200,
                     7,
                     0,
                     WithBadMember,
                     "BoosterData.Owners[0].Type"},
        HostileStore{"FolderInPlaceOfTheBackup",
                     {{"prefs.json", GoodStore}, {"prefs.json.bak", Folder}},
                     1200,
                     7,
                     0,
                     "",
                     "a folder stood where the backup goes"},
        HostileStore{"FolderInPlaceOfTheTemporary",
                     {{"prefs.json", GoodStore}, {"prefs.json.tmp", Folder}},
                     1200,
                     7,
                     0,
                     "",
                     "a folder stands at"},
        HostileStore{"ReadOnlyFolder", {{"prefs.json", GoodStore}}, 1200, 7, 0, "", "(read as it is)", true}),
    [](const auto& info) { return std::string(info.param.Name); });

using StaleFolderTest = DataFixture;

// The first SetInt writes the store and the second makes that version the backup, which is why the
// backup holds 1 and not 2. The folder's new name carries the fixture's clock, 5 March 2024 at
// 14:07:09, so it depends on that fixed time.
TEST_F(StaleFolderTest, AFolderInPlaceOfTheBackupIsMovedAsideNotRemoved) {
    PlayerPrefs::Close();
    fs::create_directories(Dir() + "/prefs.json.bak/inside");
    std::ofstream(Dir() + "/prefs.json.bak/inside/note") << "someone's file";
    PlayerPrefs::Open(Dir());
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("a", 2);
    EXPECT_EQ(Read(Dir() + "/prefs.json.bak"), R"({"a":1})");
    EXPECT_EQ(Read(Dir() + "/prefs.json.bak.stale-20240305-140709/inside/note"), "someone's file");
}

}  // namespace
