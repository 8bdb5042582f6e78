/*
 * Covers the two halves of showing the game in a language: turning source texts into the current
 * language, and choosing that language from the environment or a setting. Source texts double as
 * lookup keys, so a missing translation falls back to the key itself. Labels store the source text
 * and translate when read, which lets one SetLanguage call change those already filled in. The
 * choice functions are tested on plain values passed in, without touching the real environment.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/i18n/LanguageChoice.h"
#include "engine/i18n/Translation.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// The English catalogue compiled by this build, read through glibc's libintl.
class TranslationTest : public ::testing::Test {
protected:
    void SetUp() override { Translation::SetCatalogueFolder(std::string(HIDESEEK_BINARY_DIR) + "/locale"); }
    // The language is shared by the whole process, so it is put back for the tests that run after
    // this one.
    void TearDown() override { Translation::SetLanguage(Language::Source); }
};

TEST_F(TranslationTest, EnglishComesFromTheCatalogueAndTheSourceIsShownAsWritten) {
    Translation::SetLanguage(Language::English);
    EXPECT_EQ(Translation::Translate("设置"), "Settings");
    EXPECT_EQ(Translation::Translate("看一段视频，原地复活"), "Watch a video to revive where you fell");
    EXPECT_EQ(Translation::Translate("no such key"), "no such key");
    EXPECT_EQ(Translation::Translate(""), "") << "the empty key would give the catalogue's header";
    // The pattern is looked up before its arguments go in: "获得{}" becomes "Get {}" and then "Get
    // 500". Looking up the filled text would need a catalogue entry for each number.
    EXPECT_EQ(Translation::Format("获得{}", {"500"}), "Get 500");
    EXPECT_EQ(Translation::Format("LV {}/{}", {"3", "15"}), "LV 3/15");

    Translation::SetLanguage(Language::Source);
    EXPECT_EQ(Translation::Translate("设置"), "设置");
    EXPECT_EQ(Translation::Format("获得{}", {"500"}), "获得500");
    EXPECT_EQ(Translation::Fill("{} of {} ({})", {"1", "2"}), "1 of 2 ()") << "a missing argument leaves nothing";
}

// A label keeps the game's own text; what it shows follows the language, at once.
TEST_F(TranslationTest, LabelsKeepTheSourceTextAndShowTheCurrentLanguage) {
    // The texts are set once, before the loop, and not touched inside it, so a change in what they
    // show can come only from the language switch.
    Text title, reward, name;
    title.SetText("设置");
    reward.SetFormat("获得{}", {"500"});
    name.SetVerbatim("设置");  // a player who named themself after a key keeps their name
    // English appears twice so that the step back from the source language is tested as well as
    // the first switch.
    for (Language language : {Language::English, Language::Source, Language::English}) {
        Translation::SetLanguage(language);
        bool english = language == Language::English;
        EXPECT_EQ(title.PlainText(), english ? "Settings" : "设置");
        EXPECT_EQ(reward.PlainText(), english ? "Get 500" : "获得500");
        EXPECT_EQ(name.PlainText(), "设置");
        EXPECT_EQ(title.GetText(), "设置");
        // Even for a formatted label, GetText gives the source pattern with its arguments filled
        // in, whichever language is current.
        EXPECT_EQ(reward.GetText(), "获得500");
    }
    // Writing the text again replaces the format: it is then translated whole.
    reward.SetText("设置");
    EXPECT_EQ(reward.PlainText(), "Settings");
    // Assigning the field directly has to work like SetText, with the new text translated at the
    // next read.
    reward.Value = "修改";
    EXPECT_EQ(reward.PlainText(), "Change");
}

TEST(LanguageChoiceTest, AnEnglishLocaleGetsEnglishEveryOtherTheGamesOwnTexts) {
    struct Case {
        LocaleVariables Locale;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
        Language Expected;
    };
    // The locale comes from the first non-empty variable of LC_ALL, LC_MESSAGES and LANG. Unless
    // that is C, LANGUAGE is then searched from left to right: "fr:en" skips French and gives
    // English, while "zh_CN:en" stops at Chinese, the language of the source texts.
    const Case cases[] = {
        {{"", "", "", ""}, Language::Source},
        {{"", "", "", "C"}, Language::Source},
        {{"", "", "", "C.UTF-8"}, Language::Source},
        {{"", "", "", "POSIX"}, Language::Source},
        {{"", "", "", "en_US.UTF-8"}, Language::English},
        {{"", "", "", "en_GB"}, Language::English},
        {{"", "", "", "en"}, Language::English},
        {{"", "", "", "zh_CN.UTF-8"}, Language::Source},
        {{"", "", "", "de_DE.UTF-8"}, Language::Source},
        {{"", "en_US.UTF-8", "", "zh_CN.UTF-8"}, Language::English},  // LC_ALL first
        {{"", "C", "en_US.UTF-8", "en_US.UTF-8"}, Language::Source},  // LC_ALL=C wins
        {{"", "", "en_US.UTF-8", "zh_CN.UTF-8"}, Language::English},  // then LC_MESSAGES
        {{"fr:en", "", "", "de_DE.UTF-8"}, Language::English},        // the first language we have
        {{"zh_CN:en", "", "", "en_US.UTF-8"}, Language::Source},
        {{"en", "", "", "C"}, Language::Source},                // gettext ignores LANGUAGE under C
        {{"fr:de", "", "", "en_US.UTF-8"}, Language::English},  // none of ours: the locale's
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageChoice::FromLocale(c.Locale), c.Expected)
            << "LANGUAGE=" << c.Locale.Language << " LC_ALL=" << c.Locale.LcAll
            << " LC_MESSAGES=" << c.Locale.LcMessages << " LANG=" << c.Locale.Lang;

    EXPECT_EQ(LanguageChoice::FromSetting("en"), Language::English);
    EXPECT_EQ(LanguageChoice::FromSetting("zh"), Language::Source);
    // Settings match exactly, with no trimming or change of case. Anything else gives nullopt
    // rather than a default, so a caller can tell an unusable setting from a real choice of the
    // source language.
    for (const char* other : {"", "EN", "fr", "english", " en"})
        EXPECT_EQ(LanguageChoice::FromSetting(other), std::nullopt) << other;
}

}  // namespace
