/*
 * Turns the stored language preference into the active translation language. Choose writes the
 * preference and then runs Apply, which reads it back, so start-up and a change made by the player
 * take the same path. Stored filters the same key for display, without logging.
 */
#include "framework/GameLanguage.h"

#include "engine/core/Log.h"
#include "engine/i18n/LanguageChoice.h"
#include "engine/i18n/Translation.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {
bool IsChoice(std::string_view s) { return s == "zh" || s == "en"; }
}  // namespace

std::string GameLanguage::Stored() {
    std::string stored = engine::PlayerPrefs::GetString(PrefKey);
    return IsChoice(stored) ? stored : std::string();
}

void GameLanguage::Apply() {
    // Read raw rather than through Stored, which would hide a bad value and leave nothing to warn
    // about.
    std::string raw = engine::PlayerPrefs::GetString(PrefKey);
    if (!raw.empty() && !IsChoice(raw))
        engine::Log::Warning("Language: the stored language \"", raw,
                             "\" is none of \"zh\" and \"en\"; following the locale");
    engine::Language language = engine::LanguageChoice::FromSetting(raw).value_or(
        engine::LanguageChoice::FromLocale(engine::LocaleVariables::FromEnvironment()));
    engine::Translation::SetLanguage(language);
}

void GameLanguage::Choose(std::string_view setting) {
    // Unknown input is replaced before storing, so the Apply below finds nothing to warn about.
    engine::PlayerPrefs::SetString(PrefKey, IsChoice(setting) ? std::string(setting) : std::string());
    Apply();
}

std::string GameLanguage::Next(std::string_view setting) {
    if (setting == "zh") return "en";
    if (setting == "en") return "";
    return "zh";
}
