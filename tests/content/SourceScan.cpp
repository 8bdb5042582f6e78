/*
 * Reads C++ source text just closely enough to find its string literals and the calls of a named
 * function with their arguments. Lex makes the pass that tells comments, raw strings, strings and
 * character literals apart; StringLiterals and WithoutComments are two uses of it. Calls works on
 * the text without comments, whose offsets match the original, and LiteralsOf can then look into a
 * single argument. There is no real parsing: brackets, quotes and the word before a name decide.
 */
#include "content/SourceScan.h"

#include <cctype>

namespace content {
namespace {

// From the opening quote of a literal to just after its closing quote.
size_t SkipQuoted(const std::string& t, size_t i, char quote, std::string* value) {
    // A backslash takes the next character with it, so an escaped quote does not end the literal.
    // If the closing quote is absent, the result is one past the text's size, where the callers'
    // loops stop as well.
    for (++i; i < t.size() && t[i] != quote; ++i) {
        if (t[i] == '\\' && i + 1 < t.size()) {
            ++i;
            if (value) value->push_back(t[i] == 'n' ? '\n' : t[i] == 't' ? '\t'
                                                                         : t[i]);
        } else if (value) {
            value->push_back(t[i]);
        }
    }
    return i + 1;
}

// R"delim( ... )delim", from the R.
size_t SkipRaw(const std::string& t, size_t i, std::string* value) {
    size_t open = t.find('(', i);
    if (open == std::string::npos) return t.size();
    // The delimiter starts two characters after the R, so R"x(a"b)x" ends only at )x" and keeps
    // its inner quote.
    std::string close = ")" + t.substr(i + 2, open - i - 2) + "\"";
    size_t end = t.find(close, open);
    if (end == std::string::npos) return t.size();
    if (value) *value = t.substr(open + 1, end - open - 1);
    return end + close.size();
}

bool IsRawStart(const std::string& t, size_t i) {
    return t[i] == 'R' && i + 1 < t.size() && t[i + 1] == '"' && (i == 0 || !(std::isalnum(static_cast<unsigned char>(t[i - 1])) || t[i - 1] == '_'));
}

bool IsCharQuote(const std::string& t, size_t i) {
    // A digit separator (1'000) is not a character literal.
    return t[i] == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(t[i - 1])) && i + 1 < t.size() &&
                             std::isxdigit(static_cast<unsigned char>(t[i + 1])));
}

template <typename OnLiteral>
std::string Lex(const std::string& t, OnLiteral onLiteral) {
    // Comments are blanked in a copy of equal length, so an offset in the result is also an offset
    // in t. Literals are passed over whole, which keeps a // inside a string from starting a
    // comment.
    std::string code = t;
    size_t i = 0;
    while (i < t.size()) {
        if (t.compare(i, 2, "//") == 0) {
            size_t end = t.find('\n', i);
            if (end == std::string::npos) end = t.size();
            for (size_t k = i; k < end; ++k) code[k] = ' ';
            i = end;
        } else if (t.compare(i, 2, "/*") == 0) {
            size_t end = t.find("*/", i + 2);
            end = end == std::string::npos ? t.size() : end + 2;
            // Newlines survive, so lines counted in the result match those of the source.
            for (size_t k = i; k < end; ++k)
                if (code[k] != '\n') code[k] = ' ';
            i = end;
        } else if (IsRawStart(t, i)) {
            std::string value;
            size_t end = SkipRaw(t, i, &value);
            onLiteral(Literal{value, i});
            i = end;
        } else if (t[i] == '"') {
            std::string value;
            size_t end = SkipQuoted(t, i, '"', &value);
            onLiteral(Literal{value, i});
            i = end;
        } else if (IsCharQuote(t, i)) {
            // Passed over so that the quote in '"' does not open a string.
            i = SkipQuoted(t, i, '\'', nullptr);
        } else {
            ++i;
        }
    }
    return code;
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// `bool SetSprite(...)` or `void SetIcon(...)` declares; `icon->SetSprite(...)` and
// `return SetSprite(...)` call. Told by what stands before the name.
bool IsDeclaration(const std::string& code, size_t at) {
    size_t p = at;
    while (p > 0 && std::isspace(static_cast<unsigned char>(code[p - 1]))) --p;
    if (p == 0) return false;
    char c = code[p - 1];
    if (c == '>' && p >= 2 && code[p - 2] == '-') return false;
    if (c == '*' || c == '&') {
        --p;
        while (p > 0 && std::isspace(static_cast<unsigned char>(code[p - 1]))) --p;
        // A star or ampersand after a word or a closing angle bracket is read as part of a return
        // type, as in Sprite* Find(.
        return p > 0 && (IsWordChar(code[p - 1]) || code[p - 1] == '>');
    }
    if (c == '>') return true;
    if (!IsWordChar(c)) return false;
    size_t start = p;
    while (start > 0 && IsWordChar(code[start - 1])) --start;
    // These words can stand directly before a call, while another word there, such as bool, is
    // taken for a return type.
    static const char* const statements[] = {"return", "co_return", "co_await", "co_yield", "else", "do", "case", "throw", "new"};
    const std::string word = code.substr(start, p - start);
    for (const char* w : statements)
        if (word == w) return false;
    return true;
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

}  // namespace

std::vector<Literal> StringLiterals(const std::string& text) {
    std::vector<Literal> out;
    Lex(text, [&](Literal l) { out.push_back(std::move(l)); });
    return out;
}

std::string WithoutComments(const std::string& text) {
    return Lex(text, [](const Literal&) {});
}

int LineOf(const std::string& text, size_t offset) {
    int line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) line += text[i] == '\n';
    return line;
}

std::vector<Call> Calls(const std::string& text, const std::string& name) {
    const std::string code = WithoutComments(text);
    std::vector<Call> out;
    // The search resumes one character on, not after the closing bracket, so a call nested in
    // another's arguments is found too.
    for (size_t at = code.find(name + "("); at != std::string::npos; at = code.find(name + "(", at + 1)) {
        // Rejects a match inside a longer name, such as TrySetSprite when looking for SetSprite.
        if (at > 0 && (std::isalnum(static_cast<unsigned char>(code[at - 1])) || code[at - 1] == '_')) continue;
        Call call{{}, at};
        std::string current;
        int depth = 0;
        size_t i = at + name.size() + 1;
        for (; i < code.size(); ++i) {
            char c = code[i];
            if (c == '"' || IsRawStart(code, i)) {
                size_t end = c == '"' ? SkipQuoted(code, i, '"', nullptr) : SkipRaw(code, i, nullptr);
                current += code.substr(i, end - i);
                // The loop's own ++i then lands just after the literal; commas and brackets inside
                // it split nothing.
                i = end - 1;
                continue;
            }
            if (IsCharQuote(code, i)) {
                size_t end = SkipQuoted(code, i, '\'', nullptr);
                current += code.substr(i, end - i);
                i = end - 1;
                continue;
            }
            if (c == '(' || c == '{' || c == '[') ++depth;
            if (c == ')' || c == '}' || c == ']') {
                // Depth 0 is the call's own level: Pick(a, b), "x" gives two arguments, since the
                // first comma is at depth 1.
                if (depth == 0) break;
                --depth;
            }
            if (c == ',' && depth == 0) {
                call.Arguments.push_back(Trim(current));
                current.clear();
                continue;
            }
            current += c;
        }
        // Empty brackets give no arguments instead of one empty one.
        if (!Trim(current).empty() || !call.Arguments.empty()) call.Arguments.push_back(Trim(current));
        if (!IsDeclaration(code, at)) out.push_back(std::move(call));
    }
    return out;
}

std::vector<ExpressionLiteral> LiteralsOf(const std::string& expression) {
    std::vector<ExpressionLiteral> out;
    for (const Literal& l : StringLiterals(expression)) {
        // The end is found again in the source text, because Value is decoded and can be shorter
        // than its spelling.
        size_t end = expression[l.Offset] == 'R' ? SkipRaw(expression, l.Offset, nullptr)
                                                 : SkipQuoted(expression, l.Offset, '"', nullptr);
        size_t next = expression.find_first_not_of(" \t\r\n", end);
        // A plus as the next character after the literal, spaces aside, marks a prefix, as in "s_"
        // + std::to_string(id).
        out.push_back({l.Value, next != std::string::npos && expression[next] == '+'});
    }
    return out;
}

bool IsIdentifier(const std::string& expression) {
    if (expression.empty() || std::isdigit(static_cast<unsigned char>(expression[0]))) return false;
    for (char c : expression)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

}  // namespace content
