#include "engine/i18n/Translation.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

// glibc's gettext caches its answers; changing LANGUAGE takes effect once this counter moves on
// (the documented way, from the gettext manual).
extern "C" int _nl_msg_cat_cntr;

namespace engine {
namespace {

std::string folder;
Language current = Language::Source;
unsigned generation = 1;

bool IsPlainLocale(const char* name) {
    return name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0;
}

// gettext ignores LANGUAGE under the C locale, and CI machines and fresh containers run with
// it: messages then come from C.UTF-8, which every glibc system has.
void UseEnglishCatalogue() {
    const char* messages = std::setlocale(LC_MESSAGES, "");
    if (IsPlainLocale(messages)) messages = std::setlocale(LC_MESSAGES, "C.UTF-8");
    if (IsPlainLocale(messages)) Log::Warning("Language: no locale other than C; the English catalogue cannot be read");
    setenv("LANGUAGE", "en", 1);
    bindtextdomain(Translation::Domain, folder.c_str());
    // UTF-8 whatever the locale's character set, as the widgets expect.
    bind_textdomain_codeset(Translation::Domain, "UTF-8");
    ++_nl_msg_cat_cntr;
}

}  // namespace

void Translation::SetCatalogueFolder(const std::string& f) {
    folder = f;
    if (current == Language::English) UseEnglishCatalogue();
    ++generation;
}

const std::string& Translation::CatalogueFolder() { return folder; }

void Translation::SetLanguage(Language language) {
    current = language;
    if (language == Language::English) UseEnglishCatalogue();
    ++generation;
}

Language Translation::Current() { return current; }
unsigned Translation::Generation() { return generation; }

std::string Translation::Translate(std::string_view source) {
    // The empty key is the catalogue's header: an empty text stays empty.
    if (current == Language::Source || source.empty() || folder.empty()) return std::string(source);
    std::string key(source);
    return dgettext(Domain, key.c_str());
}

std::string Translation::Fill(std::string_view format, const std::vector<std::string>& arguments) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{' && i + 1 < format.size() && format[i + 1] == '}') {
            if (next < arguments.size()) out += arguments[next];
            ++next;
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

std::string Translation::Format(std::string_view format, const std::vector<std::string>& arguments) {
    return Fill(Translate(format), arguments);
}

}  // namespace engine
