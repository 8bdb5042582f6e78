/*
 * Pins down how SdkSettings turns JSON into values: a missing file means silent defaults, an
 * unreadable one means defaults and an error, and a single bad value loses only itself. LoadFile
 * is tested on real files that Write puts into the fixture's folder, while Parse gets its text
 * directly along with a name for it. What was reported is checked through the fixture's captured
 * log.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "sdk/SdkFixture.h"

namespace {

using engine::sdk::SdkSettings;

class SdkSettingsTest : public SdkFixture {
protected:
    // Binary mode keeps the bytes exactly as given. The temporary stream closes at the end of its
    // statement, so the text is on disk before LoadFile opens it, and each call replaces the
    // former content.
    std::string Write(const std::string& text) {
        std::string path = DataDir() + "/" + SdkSettings::FileName;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    static std::string ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        // For an empty file this sets the fail bit on s, but str() still returns an empty string.
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(SdkSettingsTest, AMissingFileGivesTheDefaultsQuietly) {
    SdkSettings s = SdkSettings::LoadFile(DataDir() + "/" + SdkSettings::FileName);
    EXPECT_DOUBLE_EQ(s.Fill, 1.0);
    // LoadFile builds its own object, so the zero AdLength in the fixture's Settings does not show
    // here.
    EXPECT_DOUBLE_EQ(s.AdLength, 5.0);
    EXPECT_FALSE(s.AdsOff);
    EXPECT_EQ(s.AnalyticsDependency, "Available");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SdkSettingsTest, AValidFileSetsEveryValueItNames) {
    // The values differ from the defaults seen above, such as 0.25 against 1.0 for fill, so a
    // skipped key would be noticed. loadDelay is a whole number on purpose: it must be accepted as
    // 2.0.
    std::string path = Write(R"({"fill":0.25,"seed":7,"loadDelay":2,"adLength":3.5,"earlyClose":true,"adsOff":true,
        "backgroundCallbacks":true,"mediationSdkKey":"k-123","rewardAdUnit":"rw","interAdUnit":"in",
        "appOpenAdUnit":"ao","attributionDevKey":"dev","analyticsDependency":"UnavailableMissing"})");
    SdkSettings s = SdkSettings::LoadFile(path);
    EXPECT_DOUBLE_EQ(s.Fill, 0.25);
    EXPECT_EQ(s.Seed, 7u);
    EXPECT_DOUBLE_EQ(s.LoadDelay, 2.0);
    EXPECT_DOUBLE_EQ(s.AdLength, 3.5);
    EXPECT_TRUE(s.EarlyClose);
    EXPECT_TRUE(s.AdsOff);
    EXPECT_TRUE(s.BackgroundCallbacks);
    EXPECT_EQ(s.MediationSdkKey, "k-123");
    EXPECT_EQ(s.RewardAdUnit, "rw");
    EXPECT_EQ(s.InterAdUnit, "in");
    EXPECT_EQ(s.AppOpenAdUnit, "ao");
    EXPECT_EQ(s.AttributionDevKey, "dev");
    EXPECT_EQ(s.AnalyticsDependency, "UnavailableMissing");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SdkSettingsTest, ABrokenFileGivesTheDefaultsAnErrorAndStaysAsItWas) {
    // Among these are an object cut off in the middle, valid JSON whose root is an array, and
    // bytes that are not UTF-8.
    for (const char* text : {"{\"fill\": 0.5,", "[1,2]", "", "\xff\xfe"}) {
        std::string path = Write(text);
        SdkSettings s = SdkSettings::LoadFile(path);
        // The cut-off text already names a fill of 0.5; getting 1.0 shows that nothing is taken
        // over from a half-read object.
        EXPECT_DOUBLE_EQ(s.Fill, 1.0) << text;
        EXPECT_FALSE(Errors().empty()) << text;
        EXPECT_EQ(ReadAll(path), text) << "the file is left untouched";
    }
}

TEST_F(SdkSettingsTest, ABadValueKeepsItsDefaultAndNamesTheKey) {
    struct Case {
        const char* Text;
        const char* Key;
    };
    // The cases cover numbers out of range (a fill of 1.5, a negative length or seed), wrong JSON
    // types (a number for a flag or a string) and a status name that is not known.
    const Case cases[] = {
        {R"({"fill":1.5})", "fill"},
        {R"({"fill":"half"})", "fill"},
        {R"({"adLength":-1})", "adLength"},
        {R"({"adsOff":1})", "adsOff"},
        {R"({"seed":-3})", "seed"},
        {R"({"rewardAdUnit":5})", "rewardAdUnit"},
        {R"({"analyticsDependency":"Maybe"})", "analyticsDependency"},
    };
    for (const auto& c : cases) {
        SdkSettings s = SdkSettings::Parse(c.Text, "sdk.json");
        SdkSettings defaults;
        EXPECT_DOUBLE_EQ(s.Fill, defaults.Fill) << c.Text;
        EXPECT_DOUBLE_EQ(s.AdLength, defaults.AdLength) << c.Text;
        EXPECT_EQ(s.AdsOff, defaults.AdsOff) << c.Text;
        EXPECT_EQ(s.Seed, defaults.Seed) << c.Text;
        EXPECT_EQ(s.AnalyticsDependency, defaults.AnalyticsDependency) << c.Text;
        // The key is searched for with its quotes, so the bare word elsewhere in a message does
        // not count.
        EXPECT_TRUE(Logged(std::string("\"") + c.Key + "\"")) << c.Text;
    }
}

TEST_F(SdkSettingsTest, KeysAreNeverWrittenToTheLog) {
    // The fill of 3 is out of range on purpose: it provokes a complaint about a text that also
    // holds both keys, so a message quoting the whole input would be caught.
    SdkSettings s = SdkSettings::Parse(R"({"mediationSdkKey":"SECRET-KEY-1","attributionDevKey":"SECRET-DEV-2","fill":3})",
                                       "sdk.json");
    // Shows that the key really was read, so its absence from the log does not come from its being
    // dropped.
    EXPECT_EQ(s.MediationSdkKey, "SECRET-KEY-1");
    EXPECT_FALSE(Logged("SECRET"));
}

}  // namespace
