#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/i18n/Language.h"

// Marks a text of the game's code as a catalogue key (gettext's convention); the text itself is
// unchanged, it is translated where it is shown. The content check finds the keys by this mark.
#define N_(text) text

namespace engine {

// The one catalogue every shown text goes through: GNU gettext's, domain "hideseek", read with
// glibc's libintl from "<catalogue folder>/<language>/LC_MESSAGES/hideseek.mo". A text is its own
// key: in the Source language it is shown as written; in English its catalogue entry is shown
// (the text itself when the catalogue has none). Only what is shown changes: stored records,
// analytics and preference keys never pass through here.
class Translation {
public:
    static constexpr const char* Domain = "hideseek";

    static void SetCatalogueFolder(const std::string& folder);
    static const std::string& CatalogueFolder();
    static void SetLanguage(Language language);
    static Language Current();
    // Changes with every SetLanguage: caches of shown texts compare it.
    static unsigned Generation();

    // The text as shown in the current language.
    static std::string Translate(std::string_view source);
    // `format` translated, then each "{}" in it replaced by the next argument, as given (numbers,
    // names). Missing arguments leave "{}" out; extra ones are dropped.
    static std::string Format(std::string_view format, const std::vector<std::string>& arguments);
    // The same in the source language, without the catalogue.
    static std::string Fill(std::string_view format, const std::vector<std::string>& arguments);
};

}  // namespace engine
