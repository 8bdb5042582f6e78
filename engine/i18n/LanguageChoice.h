#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/i18n/Language.h"

namespace engine {

// Which language a player gets when they have not chosen one: an English locale gets English,
// every other (the C locale included) the game's own texts. Read as gettext reads them:
// LC_ALL, else LC_MESSAGES, else LANG names the locale; under a locale other than C, the list
// in LANGUAGE comes first.
struct LocaleVariables {
    std::string Language;  // LANGUAGE, e.g. "fr:en"
    std::string LcAll;
    std::string LcMessages;
    std::string Lang;

    static LocaleVariables FromEnvironment();
};

namespace LanguageChoice {

engine::Language FromLocale(const LocaleVariables& locale);
// A stored choice: "" follows the locale, "zh" the game's own texts, "en" English; anything else
// is nullopt (the caller follows the locale).
std::optional<engine::Language> FromSetting(std::string_view setting);

}  // namespace LanguageChoice

}  // namespace engine
