/*
 * Compares the texts found in the assets and code with the two gettext catalogues, in both
 * directions. ReadCatalogue turns a catalogue into a map by msgid, while ShownTexts gathers the
 * texts along with the place each was found, which the failure messages use. The first test
 * matches these sets and checks each English entry; the second scans the string literals in the
 * code for Chinese outside the permitted marks.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "content/ContentSupport.h"
#include "content/SourceScan.h"

// Every text the game shows is a key of the source catalogue (po/hideseek.pot) and has an English
// entry (po/en.po): the texts of the scenes and templates, and the texts of the code marked N_().
namespace {

namespace fs = std::filesystem;

struct Entry {
    std::string Text;
    bool Fuzzy = false;
};

// msgid -> msgstr of a .po or .pot file (the header, msgid "", left out).
std::map<std::string, Entry> ReadCatalogue(const std::string& path) {
    std::map<std::string, Entry> entries;
    std::string text = content::ReadFile(path);
    // current points at the string the latest keyword opened, so quoted continuation lines are
    // added to the msgid or the msgstr as fits. It is null between entries, where such lines are
    // ignored.
    std::string id, str, *current = nullptr;
    bool fuzzy = false, haveId = false;
    // Takes what lies between the first and last quote and resolves escapes: \n and \t become
    // control characters, and any other escaped character stands for itself, so \" gives a plain
    // quote.
    auto unquote = [](const std::string& line) {
        std::string out;
        size_t open = line.find('"'), close = line.rfind('"');
        for (size_t i = open + 1; i < close; ++i) {
            if (line[i] == '\\' && i + 1 < close) {
                char c = line[++i];
                out += c == 'n' ? '\n' : c == 't' ? '\t'
                                                  : c;
            } else {
                out += line[i];
            }
        }
        return out;
    };
    // Stores the entry read so far and clears the state for the next. The header falls out here
    // because its id is empty, and a repeated id overwrites the earlier entry.
    auto flush = [&] {
        if (haveId && !id.empty()) entries[id] = {str, fuzzy};
        id.clear(), str.clear(), fuzzy = false, haveId = false, current = nullptr;
    };
    size_t pos = 0;
    // The <= lets a text ending in a newline yield one last empty line; pos then moves past the
    // size and the loop ends.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string::npos) fuzzy = true;
        if (line.rfind("msgid ", 0) == 0) {
            // Flushing only when an id is already held matters: the fuzzy flag comes before its
            // msgid, and an unconditional flush would wipe it.
            if (haveId) flush();
            haveId = true;
            id = unquote(line), current = &id;
        } else if (line.rfind("msgstr ", 0) == 0) {
            str = unquote(line), current = &str;
        } else if (!line.empty() && line[0] == '"' && current) {
            *current += unquote(line);
        } else if (line.empty()) {
            flush();
        }
    }
    // Saves the last entry when the text does not end in a newline and so gives no closing empty
    // line.
    flush();
    return entries;
}

// Testing single bytes is enough, as UTF-8 continuation bytes stop at BF and never fall in these
// ranges. An accented é (C3 A9) or a long dash (E2 80 94) does not count.
bool HasChinese(const std::string& s) {
    // U+3000..U+9FFF and full-width forms are three-byte UTF-8 sequences led by E3..E9 or EF.
    for (unsigned char c : s)
        if ((c >= 0xE3 && c <= 0xE9) || c == 0xEF) return true;
    return false;
}
// Two adjacent Latin letters make a text worth translating: "OK" is a key, while "12:30" and "x5"
// are not.
bool IsKey(const std::string& s) { return HasChinese(s) || std::regex_search(s, std::regex("[A-Za-z]{2}")); }

// Shown texts of one scene or template file, each with where it was found.
void CollectTemplateTexts(const fs::path& file, std::map<std::string, std::string>& out) {
    // Exceptions are off, so malformed JSON gives a discarded value, which is not an object and is
    // skipped on the next line along with files that hold no objects.
    nlohmann::json doc = nlohmann::json::parse(content::ReadFile(file.string()), nullptr, false);
    if (!doc.is_object() || !doc.contains("objects")) return;
    // A std::function, because the lambda calls itself for children. The path grows by one name
    // per level, such as /Canvas/Panel/Title.
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& o,
                                                                              const std::string& path) {
        std::string here = path + "/" + o.value("name", std::string("?"));
        for (const auto& c : o.value("components", nlohmann::json::array())) {
            for (auto it = c.begin(); it != c.end(); ++it) {
                auto take = [&](const nlohmann::json& v) {
                    if (!v.is_string()) return;
                    std::string s = v.get<std::string>();
                    bool text = c.value("type", "") == "Text" && it.key() == "Text";
                    // Latin text counts only in the Text field of a Text component, since other
                    // fields hold names and paths; Chinese counts in any field. emplace keeps the
                    // first place a text was found.
                    if ((text && IsKey(s)) || HasChinese(s)) out.emplace(s, file.filename().string() + ":" + here);
                };
                if (it.key() == "type") continue;
                if (it->is_array())
                    for (const auto& v : *it) take(v);
                else
                    take(*it);
            }
        }
        for (const auto& child : o.value("children", nlohmann::json::array())) walk(child, here);
    };
    for (const auto& o : doc["objects"]) walk(o, "");
}

std::map<std::string, std::string> ShownTexts() {
    std::map<std::string, std::string> texts;
    for (const auto& entry : fs::recursive_directory_iterator(content::AssetsDir()))
        if (entry.path().extension() == ".json") CollectTemplateTexts(entry.path(), texts);
    for (const std::string& file : content::GameSourceFiles()) {
        const std::string text = content::ReadFile(content::SourceDir() + "/" + file);
        // Every literal in the first argument is taken, so an expression that chooses between two
        // texts contributes both.
        for (const content::Call& call : content::Calls(text, "N_"))
            for (const content::ExpressionLiteral& literal : content::LiteralsOf(call.Arguments.at(0)))
                texts.emplace(literal.Value, file + ":" + std::to_string(content::LineOf(text, call.Offset)));
    }
    return texts;
}

int Placeholders(const std::string& s) {
    int n = 0;
    // Moves on by two after each match, so "{}/{}" counts as 2.
    for (size_t at = s.find("{}"); at != std::string::npos; at = s.find("{}", at + 2)) ++n;
    return n;
}

TEST(CatalogueTest, EveryShownTextIsInBothCataloguesAndTranslated) {
    const auto source = ReadCatalogue(content::SourceDir() + "/po/hideseek.pot");
    const auto english = ReadCatalogue(content::SourceDir() + "/po/en.po");
    const auto shown = ShownTexts();
    // Guards against a scan that finds next to nothing, which would let the loop over shown texts
    // pass without checking much.
    ASSERT_GT(shown.size(), 50u) << "the scan found almost no texts";
    for (const auto& [text, where] : shown) {
        EXPECT_TRUE(source.count(text)) << where << ": \"" << text
                                        << "\" is not in po/hideseek.pot (run tools/i18n/extract_texts.py)";
        EXPECT_TRUE(english.count(text)) << where << ": \"" << text << "\" has no entry in po/en.po";
    }
    // The reverse check: a key left behind after its text was removed fails too, so the source
    // catalogue has to equal the set of shown texts.
    for (const auto& [id, entry] : source)
        EXPECT_TRUE(shown.count(id)) << "po/hideseek.pot keeps \"" << id << "\", which the game no longer shows";
    for (const auto& [id, entry] : english) {
        EXPECT_TRUE(source.count(id)) << "po/en.po translates \"" << id << "\", which is not a key";
        EXPECT_FALSE(entry.Text.empty()) << "po/en.po leaves \"" << id << "\" untranslated";
        EXPECT_FALSE(entry.Fuzzy) << "po/en.po marks \"" << id << "\" fuzzy";
        EXPECT_FALSE(HasChinese(entry.Text)) << "the English for \"" << id << "\" is \"" << entry.Text << "\"";
        // Only the number of {} is compared, so a translation may move them within the sentence
        // but not drop or add one.
        EXPECT_EQ(Placeholders(entry.Text), Placeholders(id)) << "the English for \"" << id << "\" loses or adds a {}";
    }
}

// Chinese in the code reaches the screen only through the catalogue, or on purpose as it is
// (SetVerbatim: a language named in itself).
TEST(CatalogueTest, NoChineseTextOfTheCodeEscapesTheCatalogue) {
    for (const std::string& file : content::GameSourceFiles()) {
        const std::string text = content::ReadFile(content::SourceDir() + "/" + file);
        for (const content::Literal& literal : content::StringLiterals(text)) {
            if (!HasChinese(literal.Value)) continue;
            auto after = [&](const char* mark) {
                size_t n = std::strlen(mark);
                // The mark must end exactly where the literal starts, so even a space after the
                // bracket counts as unmarked. The length test keeps the subtraction from wrapping
                // near the start of a file.
                return literal.Offset >= n && text.compare(literal.Offset - n, n, mark) == 0;
            };
            bool inMark = after("N_(") || after("SetVerbatim(");
            EXPECT_TRUE(inMark) << file << ":" << content::LineOf(text, literal.Offset) << ": \"" << literal.Value
                                << "\" is shown without N_()";
        }
    }
}

}  // namespace
