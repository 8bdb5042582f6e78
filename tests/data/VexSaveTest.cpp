/*
 * Checks that the player's record survives being saved, reloaded and damaged. The tests put JSON
 * text under the record's key in PlayerPrefs, or fill the record through the model classes, then
 * compare VexSave::VexConfig, the stored text and the backup keys. Restart from the fixture stands
 * between two runs, so what is asserted after it has to have come back from the store. The models
 * work on the same VexConfig that VexSave loads, which is why the record tests call Init, InitTest
 * or LoadVexConfig before they ask a model for data. The last tests cover settings kept outside
 * the record, under integer keys of their own.
 */
#include <string>

#include "DataFixture.h"
#include "data/BoosterModels.h"
#include "data/BoxModels.h"
#include "data/GameModels.h"
#include "data/GameSave.h"
#include "data/SkinModels.h"
#include "data/WheelModels.h"
#include "framework/JsonUtils.h"
#include "framework/StringUtils.h"

using engine::PlayerPrefs;

namespace {

// Compared as exact text, so key order, spacing and the written-out null name all count: a field
// added to the record or moved within it has to change here too. The map ids are 0, 1, 2 and 4,
// with no 3. IsFirst and IsSecond are already true because the record is saved after both start
// steps have run.
const std::string FreshInstallText =
    R"({"GameData":{"Gold":0,"Diamond":0,"PlayerName":null,"MapOwners":[{"Id":0,"Win":0,"Lose":0},)"
    R"({"Id":1,"Win":0,"Lose":0},{"Id":2,"Win":0,"Lose":0},{"Id":4,"Win":0,"Lose":0}]},)"
    R"("SkinData":{"EquipId":0,"Owners":[{"Id":0,"NumberWatchAds":0,"IsClaim":true}]},)"
    R"("BoxData":{"EquipId":0,"Owners":[{"Id":0,"NumberWatchAds":0,"IsClaim":true}]},)"
    R"("WheelData":{"IsCanSpin":true,"NumberWheel":0,"WheelRewardOwners":[]},)"
    R"("DailyRewardData":{"DayIndex":0,"Owners":[]},"LevelData":{"PlayId":0,"Owners":[]},)"
    R"("BoosterData":{"Owners":[]},"IsRemoveAds":false,"IsFirst":true,"IsSecond":true})";

using VexSaveTest = DataFixture;

// No record is put in place first, so Init takes the first-start path. That path also writes the
// two sound settings, which live outside the record.
TEST_F(VexSaveTest, FirstStartWritesTheFreshInstallRecordAndSwitchesSoundOn) {
    VexSave::Init();
    EXPECT_EQ(Stored(), FreshInstallText);
    EXPECT_EQ(PlayerPrefs::GetInt("music"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("sound"), 1);
}

TEST_F(VexSaveTest, LaterStartsChangeAndWriteNothing) {
    VexSave::Init();
    // The inode serves as a write detector: a changed number means the store file was replaced.
    // This also catches a save of identical text, which comparing Stored() would miss.
    ino_t written = StoreInode();
    // Without this check, two lookups that both gave 0 would pass as "nothing written".
    ASSERT_NE(written, 0u);

    VexSave::Init();  // same run
    EXPECT_EQ(StoreInode(), written);
    Restart();
    VexSave::Init();  // next run
    EXPECT_EQ(StoreInode(), written);
    EXPECT_EQ(Stored(), FreshInstallText);
}

// IsSecond being false marks a record from before map 4. Init adds the map, sets the flag and
// saves, leaving the gold and the earlier map results as they were.
TEST_F(VexSaveTest, OldRecordGainsMapFourOnceAtTheEnd) {
    PlayerPrefs::SetString(
        VexSave::VexConfigKey,
        R"({"GameData":{"Gold":70,"MapOwners":[{"Id":0,"Win":2,"Lose":1},{"Id":1,"Win":0,"Lose":0}]},)"
        R"("IsFirst":true,"IsSecond":false})");
    VexSave::Init();
    const auto& maps = GameModels::GetData().MapOwners;
    // Two stored maps plus map 4 make three. Map 2 is missing from this old record too and is not
    // filled in, so the step appends one map and does not rebuild the list.
    ASSERT_EQ(maps.size(), 3u);
    EXPECT_EQ(maps[0], (MapOwner{0, 2, 1}));
    EXPECT_EQ(maps.back(), (MapOwner{4, 0, 0}));
    EXPECT_TRUE(VexSave::VexConfig.IsSecond);
    EXPECT_EQ(GameModels::GetData().Gold, 70);
    // The closing bracket and brace in the searched text pin map 4 as the last list entry, and the
    // comma shows that further sections follow GameData in the saved record.
    EXPECT_NE(Stored().find(R"({"Id":4,"Win":0,"Lose":0}]},)"), std::string::npos);

    Restart();
    VexSave::Init();
    // The saved IsSecond stops the step from running again; a repeat would make this 4.
    EXPECT_EQ(GameModels::GetData().MapOwners.size(), 3u);
}

// Sections missing from the text are created empty on loading, so code that reaches through
// BoosterData or WheelData finds a value there.
TEST_F(VexSaveTest, RecordWithoutBoosterDataLoadsEmptyAndWritesItBack) {
    PlayerPrefs::SetString(VexSave::VexConfigKey, R"({"GameData":{"Gold":5},"IsFirst":true,"IsSecond":true})");
    VexSave::LoadVexConfig();
    ASSERT_TRUE(VexSave::VexConfig.BoosterData.has_value());
    EXPECT_TRUE(VexSave::VexConfig.BoosterData->Owners.empty());
    ASSERT_TRUE(VexSave::VexConfig.WheelData.has_value());
    EXPECT_EQ(Stored().find("BoosterData"), std::string::npos);  // loading does not save

    // SetGold adds to the balance, so 5 becomes 6, and it saves the whole record. That save is
    // what brings the empty BoosterData section into the stored text.
    GameModels::SetGold(1);
    EXPECT_NE(Stored().find(R"("BoosterData":{"Owners":[]})"), std::string::npos);
    EXPECT_EQ(GameModels::GetData().Gold, 6);
}

// The enum entry's name is the stored form, so renaming an entry affects existing records: an
// owner whose name is not known is dropped on loading, as the UnknownBoosterName case below shows.
TEST_F(VexSaveTest, BoosterTypeIsStoredAndReadByName) {
    PlayerPrefs::SetString(VexSave::VexConfigKey, R"({"BoosterData":{"Owners":[{"Type":"GPS","NumberFree":1}]}})");
    VexSave::LoadVexConfig();
    ASSERT_EQ(BoosterModels::GetData().Owners.size(), 1u);
    EXPECT_EQ(BoosterModels::GetData().Owners[0], (BoosterOwner{GameEnum::BoosterType::GPS, 1}));

    // There is no Invisible owner yet, so the update appends one after GPS and saves at once,
    // without a call to SaveVexConfig.
    BoosterModels::UpdateBooster(GameEnum::BoosterType::Invisible, 2);
    EXPECT_NE(Stored().find(R"({"Type":"GPS","NumberFree":1},{"Type":"Invisible","NumberFree":2})"), std::string::npos);
}

// Fills the record's lists and text before comparing, since a field lost on saving or loading
// would go unnoticed if it held its default.
TEST_F(VexSaveTest, FullRecordSurvivesTheRoundTrip) {
    VexSave::InitTest();
    GameModels::SetName("Zoë \"the\" hider");
    GameModels::SetDiamond(12);
    BoosterModels::UpdateBooster(GameEnum::BoosterType::Speed, 3);
    // These three lines change the record directly, past the models, so the explicit SaveVexConfig
    // below is needed to store them. The copy is taken before that, to compare with what comes
    // back.
    VexSave::VexConfig.DailyRewardData->Owners.push_back({2, true});
    VexSave::VexConfig.LevelData->Owners.push_back({3, 11});
    VexSave::VexConfig.WheelData->WheelRewardOwners = {0, 2};
    ::VexConfig before = VexSave::VexConfig;
    VexSave::SaveVexConfig();

    Restart();
    VexSave::LoadVexConfig();
    EXPECT_EQ(VexSave::VexConfig, before);
    EXPECT_TRUE(VexSave::LastCorruptKey().empty());
}

// One stored text that cannot be read as a record at all, as opposed to RepairCase, where only a
// part is bad.
struct UnreadableCase {
    // Becomes the end of the test's name, so it has to be unique in the table and made of letters,
    // digits and underscores.
    const char* Name;
    std::string Text;
};

class UnreadableRecordTest : public DataFixture, public ::testing::WithParamInterface<UnreadableCase> {};

// When nothing can be used, Init behaves as on a first start, but first copies the old text to
// CorruptKey. Otherwise the fresh record, saved under the same key, would destroy it.
TEST_P(UnreadableRecordTest, StartsFreshAndKeepsTheText) {
    const std::string text = GetParam().Text;
    PlayerPrefs::SetString(VexSave::VexConfigKey, text);
    VexSave::Init();

    EXPECT_EQ(Stored(), FreshInstallText);
    EXPECT_EQ(VexSave::LastCorruptKey(), VexSave::CorruptKey);
    EXPECT_EQ(PlayerPrefs::GetString(VexSave::CorruptKey), text);
    EXPECT_TRUE(Warned(VexSave::CorruptKey)) << "the warning names the backup key";
    EXPECT_GE(GameModels::GetData().Gold, 0);
}

// The last two texts are valid JSON. They belong here because the root is not an object, so there
// are no parts to rescue.
INSTANTIATE_TEST_SUITE_P(Texts, UnreadableRecordTest,
                         ::testing::Values(UnreadableCase{"TruncatedJson", R"({"GameData":{"Gold":10)"},
                                           UnreadableCase{"NotJsonAtAll", "vexConfig please"},
                                           UnreadableCase{"RootIsAList", "[1,2]"},
                                           UnreadableCase{"RootIsNull", "null"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A record with one part that does not read keeps every other part: the bad one takes its default,
// is clamped or is dropped; the original text is kept, the warning names the part, and the start
// is no first start (the music the player switched off stays off).
struct RepairCase {
    const char* Name;
    // A fragment and not a whole document: one or more members without outer braces or a comma at
    // either end, because the test splices it between LevelData and the flags.
    std::string Text;
    // A piece of text the warning has to contain. It can be the path alone or the path with the
    // reason.
    const char* Part;
    // A plain function pointer, so the lambdas in the table cannot capture anything and look at
    // the global record through the models instead.
    void (*Check)();
};

class RepairedRecordTest : public DataFixture, public ::testing::WithParamInterface<RepairCase> {};

// Covers both halves of a repair: what the first start makes of the damaged text, and that the
// saved result no longer needs repairing on the next start.
TEST_P(RepairedRecordTest, KeepsEveryPartThatReads) {
    // Good data stands on both sides of the bad part. PlayId 7 comes before it and the two flags
    // after it, so the test notices if reading stops at the fault.
    const std::string text =
        R"({"LevelData":{"PlayId":7,"Owners":[]},)" + GetParam().Text + R"(,"IsFirst":true,"IsSecond":true})";
    // A first start would set this to 1, so a 0 that survives shows that the record was treated as
    // an existing one.
    PlayerPrefs::SetInt("music", 0);
    PlayerPrefs::SetString(VexSave::VexConfigKey, text);
    VexSave::Init();

    EXPECT_EQ(VexSave::VexConfig.LevelData->PlayId, 7);
    GetParam().Check();
    EXPECT_EQ(PlayerPrefs::GetString(VexSave::CorruptKey), text);
    EXPECT_TRUE(Warned(GetParam().Part)) << Warnings().front();
    EXPECT_TRUE(Warned(VexSave::CorruptKey));
    // The default of -1 tells a stored 0 from a key that has gone missing.
    EXPECT_EQ(PlayerPrefs::GetInt("music", -1), 0);
    EXPECT_TRUE(VexSave::VexConfig.IsFirst);
    // None of the fragments holds a readable map list, so map 0 could only be unlocked by the
    // first-start steps.
    EXPECT_FALSE(GameModels::IsUnlockMap(0)) << "the first-start steps did not run";

    // Saved repaired: the next start reads it cleanly and finds the same record.
    const ::VexConfig repaired = VexSave::VexConfig;
    Restart();
    // Cleared so that the last check sees only the warnings of the second start.
    Warnings().clear();
    VexSave::Init();
    EXPECT_EQ(VexSave::VexConfig, repaired);
    EXPECT_TRUE(VexSave::LastCorruptKey().empty());
    EXPECT_FALSE(Warned(GetParam().Part));
}

using Boost = GameEnum::BoosterType;

// Numbers are pulled to the nearest value the field can hold, a list entry of unknown type is
// dropped, and values of the wrong kind fall back to the default. The neighbouring fields in the
// texts show that the damage does not spread.
INSTANTIATE_TEST_SUITE_P(
    Parts, RepairedRecordTest,
    ::testing::Values(
        RepairCase{"NegativeGold", R"("GameData":{"Gold":-500,"Diamond":3})", "GameData.Gold: a count below 0",
                   [] {
                       EXPECT_EQ(GameModels::GetData().Gold, 0);
                       EXPECT_EQ(GameModels::GetData().Diamond, 3);
                   }},
        RepairCase{"CountBeyond32Bits", R"("GameData":{"Gold":4294967296,"Diamond":3})",
                   "GameData.Gold: beyond 32 bits",
                   [] {
                       // 4294967296 is 2 to the power of 32. Cutting it to its low 32 bits would
                       // give 0 and wipe out the player's gold; clamping gives the largest int,
                       // 2147483647.
                       EXPECT_EQ(GameModels::GetData().Gold, 2147483647);
                       EXPECT_EQ(GameModels::GetData().Diamond, 3);
                   }},
        RepairCase{"FractionalCount", R"("WheelData":{"NumberWheel":2.5,"IsCanSpin":true})",
                   "WheelData.NumberWheel: not a whole number",
                   [] {
                       // 2.5 loses its fraction and becomes 2. It is still reported, since the
                       // stored value was changed.
                       EXPECT_EQ(WheelModels::GetData().NumberWheel, 2);
                       EXPECT_TRUE(WheelModels::GetData().IsCanSpin);
                   }},
        RepairCase{"NegativeCharges",
                   R"("BoosterData":{"Owners":[{"Type":"GPS","NumberFree":-1},{"Type":"Speed","NumberFree":2}]})",
                   "BoosterData.Owners[0].NumberFree",
                   [] {
                       // A bad count costs only the count: -1 becomes 0, while the GPS entry keeps
                       // its place in the list.
                       EXPECT_EQ(BoosterModels::GetData().Owners,
                                 (std::vector<BoosterOwner>{{Boost::GPS, 0}, {Boost::Speed, 2}}));
                   }},
        RepairCase{"UnknownBoosterName",
                   R"("BoosterData":{"Owners":[{"Type":"Rocket","NumberFree":1},{"Type":"GPS","NumberFree":1}]})",
                   "BoosterData.Owners[0].Type",
                   [] {
                       // Here the whole entry goes, because a count without a known type belongs
                       // to nothing. The entry after it moves up to the front.
                       EXPECT_EQ(BoosterModels::GetData().Owners, (std::vector<BoosterOwner>{{Boost::GPS, 1}}));
                   }},
        RepairCase{"TextWhereAFlagShouldBe", R"("GameData":{"Gold":5},"IsRemoveAds":"yes")", "IsRemoveAds",
                   [] {
                       // The text "yes" is not taken as true; the flag gets its default.
                       EXPECT_FALSE(VexSave::VexConfig.IsRemoveAds);
                       EXPECT_EQ(GameModels::GetData().Gold, 5);
                   }},
        RepairCase{"NumberAsName", R"("GameData":{"Gold":5,"PlayerName":7})", "GameData.PlayerName",
                   [] {
                       // The number is not turned into the text "7"; the name counts as not set.
                       EXPECT_FALSE(GameModels::GetData().PlayerName);
                       EXPECT_EQ(GameModels::GetData().Gold, 5);
                   }},
        RepairCase{"StringWhereAListShouldBe", R"("GameData":{"Gold":5,"MapOwners":"0,1,2"})", "GameData.MapOwners",
                   [] {
                       // The list stays empty even after Init, since IsSecond is true in the text
                       // and the map 4 step therefore does not run.
                       EXPECT_TRUE(GameModels::GetData().MapOwners.empty());
                       EXPECT_EQ(GameModels::GetData().Gold, 5);
                   }},
        RepairCase{"InvalidUtf8InName", "\"GameData\":{\"Gold\":5,\"PlayerName\":\"a\xff\"}", "not UTF-8",
                   [] {
                       // The single bad byte becomes U+FFFD, three bytes in UTF-8, and the letter
                       // before it stays. The input is an ordinary literal because a raw string
                       // would not turn \xff into a byte.
                       EXPECT_EQ(GameModels::GetData().PlayerName, std::optional<std::string>("a\xEF\xBF\xBD"));
                       EXPECT_EQ(GameModels::GetData().Gold, 5);
                   }}),
    [](const auto& info) { return std::string(info.param.Name); });

// The second broken text finds CorruptKey taken and goes to the same key with ".2" added.
// LastCorruptKey names the newest backup, so callers cannot assume it equals CorruptKey.
TEST_F(VexSaveTest, EarlierBackupsAreNeverOverwritten) {
    PlayerPrefs::SetString(VexSave::VexConfigKey, "{broken one");
    VexSave::Init();
    Restart();
    PlayerPrefs::SetString(VexSave::VexConfigKey, "{broken two");
    VexSave::Init();

    EXPECT_EQ(PlayerPrefs::GetString(VexSave::CorruptKey), "{broken one");
    EXPECT_EQ(VexSave::LastCorruptKey(), std::string(VexSave::CorruptKey) + ".2");
    EXPECT_EQ(PlayerPrefs::GetString(VexSave::LastCorruptKey()), "{broken two");
}

// LoadVexConfig does not save, so the broken text is still stored at the second call. A backup
// that already holds the same text is used again; otherwise each load would add another copy.
TEST_F(VexSaveTest, LoadingTheSameBrokenTextTwiceKeepsOneBackup) {
    PlayerPrefs::SetString(VexSave::VexConfigKey, "{broken");
    VexSave::LoadVexConfig();
    VexSave::LoadVexConfig();
    EXPECT_EQ(VexSave::LastCorruptKey(), VexSave::CorruptKey);
    EXPECT_FALSE(PlayerPrefs::HasKey(std::string(VexSave::CorruptKey) + ".2"));
}

TEST_F(VexSaveTest, NamesOfEveryKindSaveAndLoadBack) {
    // The length of 26 is needed because a string built from the pointer alone would end at the
    // embedded nul, after 22 characters. The names ending in a backslash would swallow the closing
    // quote if they were stored unescaped.
    const std::vector<std::string> names{"say \"hi\"", R"(back\slash\)",
                                         std::string("tab\tnew\nline\rbell\a nul\0end", 26), "中文名字 🎈",
                                         std::string(5000, 'x') + "\"\\"};
    for (const std::string& name : names) {
        VexSave::Init();
        GameModels::SetGold(250);
        GameModels::SetName(name);
        Restart();
        VexSave::Init();
        ASSERT_TRUE(GameModels::GetData().PlayerName.has_value());
        EXPECT_EQ(*GameModels::GetData().PlayerName, name);
        EXPECT_EQ(GameModels::GetData().Gold, 250);
        EXPECT_TRUE(VexSave::LastCorruptKey().empty());
        // Each name needs an empty store: SetGold adds, so with the old record left in place the
        // second name would find 500 gold instead of 250.
        PlayerPrefs::DeleteAll();
        Restart();
    }
}

TEST_F(VexSaveTest, NameWithAQuoteIsStoredEscaped) {
    VexSave::Init();
    GameModels::SetName("a\"b");
    // In this raw string the backslash is a real character, so the search is for the escaped form
    // in the stored text.
    EXPECT_NE(Stored().find(R"("PlayerName":"a\"b")"), std::string::npos);
}

TEST_F(VexSaveTest, InvalidUtf8InANameIsReplacedNotLost) {
    VexSave::Init();
    GameModels::SetDiamond(9);
    // \xC3 opens a two-byte character, but the bracket after it cannot continue one. Only the \xC3
    // is replaced and the bracket stays; \xFF can never occur in UTF-8.
    GameModels::SetName("bad\xC3(\xFFname");
    const std::string expected = "bad\xEF\xBF\xBD(\xEF\xBF\xBDname";
    // Checked before the restart as well: the name is already repaired in memory, so the running
    // game and the next one show the same text.
    EXPECT_EQ(*GameModels::GetData().PlayerName, expected);

    Restart();
    VexSave::Init();
    EXPECT_EQ(*GameModels::GetData().PlayerName, expected);
    EXPECT_EQ(GameModels::GetData().Diamond, 9);
}

TEST_F(VexSaveTest, EveryRecordStringIsDumpedAsValidUtf8) {
    VexSave::Init();
    // Set directly, since SetName would repair it. The export therefore has to cope with bad bytes
    // by itself.
    VexSave::VexConfig.GameData->PlayerName = std::string("\xF0\x9F", 2);  // cut in the middle of a character
    std::string text = JsonUtils::ExportDataString(VexSave::VexConfig);
    EXPECT_TRUE(StringUtils::IsValidUtf8(text));
    EXPECT_TRUE(JsonUtils::ParserDataFromJsonString<::VexConfig>(text).has_value());
}

// InitTest equips the highest skin and box, 15 and 5. Map 4 is unlocked although IsSecond is still
// false, so the flag cannot be used to tell whether the map is owned.
TEST_F(VexSaveTest, TestSetUpOwnsEverythingButLeavesTheMapStepOpen) {
    VexSave::InitTest();
    EXPECT_EQ(SkinModels::GetData().EquipId, 15);
    EXPECT_EQ(BoxModels::GetData().EquipId, 5);
    for (int id = 0; id <= 15; ++id) EXPECT_TRUE(SkinModels::IsBuy(id)) << id;
    for (int id = 0; id <= 5; ++id) EXPECT_TRUE(BoxModels::IsBuy(id)) << id;
    for (int map = 0; map <= 4; ++map) EXPECT_TRUE(GameModels::IsUnlockMap(map)) << map;
    EXPECT_TRUE(VexSave::VexConfig.IsFirst);
    EXPECT_FALSE(VexSave::VexConfig.IsSecond);
    EXPECT_TRUE(VexSave::VexConfig.WheelData->IsCanSpin);
}

// The restart follows with no save call in between, so RemoveAds has to store the flag itself.
TEST_F(VexSaveTest, RemoveAdsIsSaved) {
    VexSave::Init();
    VexSave::RemoveAds();
    Restart();
    VexSave::Init();
    EXPECT_TRUE(VexSave::VexConfig.IsRemoveAds);
}

// Pairs a stored key with the functions that set and read it; a mix-up between two flags shows as
// a wrong key or a wrong answer.
struct FlagCase {
    const char* Key;
    void (*Set)();
    bool (*Is)();
};

TEST_F(VexSaveTest, FlagsUseTheirKeysAndReadSetOnlyAtOne) {
    const FlagCase flags[] = {
        {"first_tutorial", &VexSave::SetFirstTutorial, &VexSave::IsFirstTutorial},
        {"first_play_mission", &VexSave::SetFirstPlay, &VexSave::IsFirstPlay},
        {"tutorial_collect_item", &VexSave::SetTutorialCollectItem, &VexSave::IsTutorialCollectItem},
        {"rating", &GameSave::Rate, &GameSave::IsRate},
        {"setting_blood", &GameSave::BloodOn, &GameSave::IsBloodOn},
        {"setting_slow_motion", &GameSave::SlowMotionOn, &GameSave::IsSlowMotion},
    };
    for (const FlagCase& flag : flags) {
        EXPECT_FALSE(flag.Is()) << flag.Key;
        flag.Set();
        EXPECT_EQ(PlayerPrefs::GetInt(flag.Key), 1) << flag.Key;
        EXPECT_TRUE(flag.Is()) << flag.Key;
        // Any value other than 1 reads as not set, so a getter that only tested for non-zero would
        // fail here.
        PlayerPrefs::SetInt(flag.Key, 2);
        EXPECT_FALSE(flag.Is()) << flag.Key;
    }
    GameSave::BloodOff();
    GameSave::SlowMotionOff();
    // Switching off stores a 0 and does not remove the key; the default of -1 would show a missing
    // one.
    EXPECT_EQ(PlayerPrefs::GetInt("setting_blood", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("setting_slow_motion", -1), 0);
}

TEST_F(VexSaveTest, HandHintsAndCameraDistanceUseTheirKeys) {
    EXPECT_FALSE(VexSave::IsHandTutorial(3));
    PlayerPrefs::SetInt("hand_tutorial_3", 1);
    EXPECT_TRUE(VexSave::IsHandTutorial(3));
    // Hint 30 has hint 3's key as the start of its own, so this confirms that the whole number
    // goes into the key.
    EXPECT_FALSE(VexSave::IsHandTutorial(30));
    VexSave::SetHandTutorial(12);
    EXPECT_EQ(PlayerPrefs::GetInt("hand_tutorial_12"), 1);

    // With nothing stored yet, the index is 0.
    EXPECT_EQ(VexSave::GetSettingCameraDistanceIndex(), 0);
    VexSave::SetCameraDistanceIndex(2);
    EXPECT_EQ(PlayerPrefs::GetInt("setting_camera_distance"), 2);
    EXPECT_EQ(VexSave::GetSettingCameraDistanceIndex(), 2);
}

}  // namespace
