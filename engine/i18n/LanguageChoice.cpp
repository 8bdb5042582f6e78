/*
 * Picks the display language from the locale variables or from a stored setting. FromLocale
 * settles on one messages locale, lets the LANGUAGE list override it unless it is a C locale, and
 * falls back to the game's own texts.
 */
#include "engine/i18n/LanguageChoice.h"

#include <cstdlib>

namespace engine {
namespace {

std::string Get(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable reads as empty, so both fall through to the next one alike.
    return value ? value : "";
}

bool IsPlain(const std::string& locale) { return locale.empty() || locale == "C" || locale == "POSIX"; }

// "en", "en_GB.UTF-8", "en@quot": English. "zh_CN", "zh": the game's own. Others: none of ours.
std::optional<engine::Language> Ours(std::string_view name) {
    // With no separator, find_first_of gives npos and the whole name is kept, so "eng" does not
    // pass for "en".
    std::string_view base = name.substr(0, name.find_first_of("_.@"));
    if (base == "en") return engine::Language::English;
    if (base == "zh") return engine::Language::Source;
    return std::nullopt;
}

}  // namespace

LocaleVariables LocaleVariables::FromEnvironment() {
    return {Get("LANGUAGE"), Get("LC_ALL"), Get("LC_MESSAGES"), Get("LANG")};
}

engine::Language LanguageChoice::FromLocale(const LocaleVariables& locale) {
    const std::string& messages = !locale.LcAll.empty()        ? locale.LcAll
                                  : !locale.LcMessages.empty() ? locale.LcMessages
                                                               : locale.Lang;
    if (IsPlain(messages) || messages.rfind("C.", 0) == 0) return engine::Language::Source;
    // gettext walks LANGUAGE and takes the first language it has a catalogue for.
    std::string_view list = locale.Language;
    // For "fr:en", "fr" is none of ours and is skipped, then "en" gives English. Empty entries are
    // skipped too.
    while (!list.empty()) {
        size_t colon = list.find(':');
        if (auto found = Ours(list.substr(0, colon))) return *found;
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    return Ours(messages).value_or(engine::Language::Source);
}

std::optional<engine::Language> LanguageChoice::FromSetting(std::string_view setting) {
    if (setting == "zh") return engine::Language::Source;
    if (setting == "en") return engine::Language::English;
    return std::nullopt;
}

}  // namespace engine
