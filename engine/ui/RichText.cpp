/*
 * Turns label markup into styled runs of text. Parse walks from one '<' to the next and lets
 * ReadTag decide whether a tag starts there. An accepted opening tag saves the current style on a
 * stack, and its closing tag brings that style back. Text gathers in a pending buffer, which has
 * to be flushed before the style changes, because a run takes the style current at the flush.
 * ParseColor reads the colour values, both for tags here and for callers outside.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {
namespace {

struct Named {
    const char* Name;
    unsigned Rgb;
};
// Names are lower case because ParseColor lowers its input before comparing. Values are 0xRRGGBB;
// alpha is added on lookup.
constexpr Named Names[] = {
    {"aqua", 0x00FFFF},
    {"black", 0x000000},
    {"blue", 0x0000FF},
    {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},
    {"darkblue", 0x0000A0},
    {"fuchsia", 0xFF00FF},
    {"green", 0x008000},
    {"grey", 0x808080},
    {"gray", 0x808080},
    {"lightblue", 0xADD8E6},
    {"lime", 0x00FF00},
    {"magenta", 0xFF00FF},
    {"maroon", 0x800000},
    {"navy", 0x000080},
    {"olive", 0x808000},
    {"orange", 0xFFA500},
    {"purple", 0x800080},
    {"red", 0xFF0000},
    {"silver", 0xC0C0C0},
    {"teal", 0x008080},
    {"white", 0xFFFFFF},
    {"yellow", 0xFFFF00},
};

// Succeeds only when the whole view is hex digits: from_chars stops at the first foreign
// character, so r.ptr must reach the end. A number too large for unsigned fails through r.ec. The
// digit count is left to the caller.
bool Hex(std::string_view s, unsigned& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out, 16);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

enum class TagKind { Colour,
                     Bold,
                     Italic,
                     Size };

// On the stack, Kind is the tag that was opened and the other fields are the style from before it.
// Size 0 means no size tag applies.
struct Style {
    TagKind Kind;
    Color Colour;
    bool Bold, Italic;
    int Size;
};

// A tag at text[pos] ('<'): its kind, whether it closes, its value and its end (one past '>').
struct Tag {
    TagKind Kind;
    bool Closing;
    std::string_view Value;
    size_t End;
};

// On false, tag may be partly filled and must not be used. Value is a view into text, so it lives
// no longer than that text.
bool ReadTag(std::string_view text, size_t pos, Tag& tag) {
    size_t close = text.find('>', pos + 1);
    if (close == std::string_view::npos) return false;
    std::string_view inner = text.substr(pos + 1, close - pos - 1);
    // In "1 < 2 <b>x</b>" the first '<' reaches the '>' of "<b>". Refusing it here lets the real
    // tag be read on its own later.
    if (inner.find('<') != std::string_view::npos) return false;
    tag.Closing = !inner.empty() && inner[0] == '/';
    if (tag.Closing) inner.remove_prefix(1);
    std::string_view name = inner, value;
    if (size_t eq = inner.find('='); eq != std::string_view::npos) {
        name = inner.substr(0, eq);
        value = inner.substr(eq + 1);
        // The length check keeps a lone quote from counting as both the opening and the closing
        // one.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
    }
    std::string lower(name);
    // The unsigned char parameter matters: tolower is undefined for negative values, which UTF-8
    // bytes can be as plain char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "color" || lower == "colour")
        tag.Kind = TagKind::Colour;
    else if (lower == "b")
        tag.Kind = TagKind::Bold;
    else if (lower == "i")
        tag.Kind = TagKind::Italic;
    else if (lower == "size")
        tag.Kind = TagKind::Size;
    else
        return false;
    bool needsValue = tag.Kind == TagKind::Colour || tag.Kind == TagKind::Size;
    // A closing tag may not contain '='. An opening colour or size needs a value and b or i
    // refuses one, so "<color>" and "<b=1>" both stay text.
    if (tag.Closing ? !value.empty() || inner.find('=') != std::string_view::npos : needsValue == value.empty())
        return false;
    tag.Value = value;
    tag.End = close + 1;
    return true;
}

}  // namespace

// Both branches build 0xRRGGBBAA, which is split into floats at the end. out is written only on
// success.
bool RichText::ParseColor(std::string_view v, Color& out) {
    unsigned rgba = 0;
    if (!v.empty() && v[0] == '#') {
        std::string_view h = v.substr(1);
        unsigned x;
        if (!Hex(h, x)) return false;
        // Multiplying by 0x11 doubles a digit: "#f80" gives FF, 88 and 00, and with full alpha
        // 0xFF8800FF.
        if (h.size() == 3)
            rgba = ((x >> 8 & 0xF) * 0x11) << 24 | ((x >> 4 & 0xF) * 0x11) << 16 | ((x & 0xF) * 0x11) << 8 | 0xFF;
        else if (h.size() == 6)
            rgba = x << 8 | 0xFF;
        else if (h.size() == 8)
            rgba = x;
        else
            return false;
    } else {
        std::string lower(v);
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        auto it = std::find_if(std::begin(Names), std::end(Names), [&](const Named& n) { return lower == n.Name; });
        if (it == std::end(Names)) return false;
        rgba = it->Rgb << 8 | 0xFF;
    }
    out = {((rgba >> 24) & 0xFF) / 255.f, ((rgba >> 16) & 0xFF) / 255.f, ((rgba >> 8) & 0xFF) / 255.f,
           (rgba & 0xFF) / 255.f};
    return true;
}

std::vector<TextRun> RichText::Parse(std::string_view text, Color base) {
    std::vector<TextRun> runs;
    std::vector<Style> stack;
    Style current{TagKind::Colour, base, false, false, 0};
    std::string pending;

    // Text whose style equals the last run's joins that run, so "a<b></b>c" gives the single run
    // "ac". Nothing is added when no text is pending, so empty tags leave no empty runs.
    auto flush = [&] {
        if (pending.empty()) return;
        if (!runs.empty()) {
            TextRun& last = runs.back();
            if (last.Color == current.Colour && last.Bold == current.Bold && last.Italic == current.Italic &&
                last.Size == current.Size) {
                last.Text += pending;
                pending.clear();
                return;
            }
        }
        runs.push_back({pending, current.Colour, current.Bold, current.Italic, current.Size});
        pending.clear();
    };

    size_t pos = 0;
    while (pos < text.size()) {
        size_t lt = text.find('<', pos);
        if (lt == std::string_view::npos) {
            pending.append(text.substr(pos));
            break;
        }
        pending.append(text.substr(pos, lt - pos));
        Tag tag;
        bool applied = false;
        if (ReadTag(text, lt, tag)) {
            if (tag.Closing) {
                // Only the innermost open tag can close: in "<b><i>x</b>" the "</b>" is kept as
                // text, because i is still open.
                if (!stack.empty() && stack.back().Kind == tag.Kind) {
                    flush();
                    Style restored = stack.back();
                    stack.pop_back();
                    current = {current.Kind, restored.Colour, restored.Bold, restored.Italic, restored.Size};
                    applied = true;
                }
            } else {
                // Changes go into a copy, so a tag with an unreadable value leaves the current
                // style untouched.
                Style next = current;
                bool ok = true;
                switch (tag.Kind) {
                    case TagKind::Colour: {
                        Color c;
                        ok = ParseColor(tag.Value, c);
                        // Alphas multiply: a tag alpha of 0.5 on a base alpha of 0.5 gives 0.25.
                        if (ok) next.Colour = {c.r, c.g, c.b, c.a * base.a};
                        break;
                    }
                    case TagKind::Bold:
                        next.Bold = true;
                        break;
                    case TagKind::Italic:
                        next.Italic = true;
                        break;
                    case TagKind::Size: {
                        int size = 0;
                        auto r = std::from_chars(tag.Value.data(), tag.Value.data() + tag.Value.size(), size);
                        // The number must fill the whole value and lie between 1 and 1000, so
                        // "12px" and "0" are refused.
                        ok = r.ec == std::errc() && r.ptr == tag.Value.data() + tag.Value.size() && size > 0 &&
                             size <= 1000;
                        next.Size = size;
                        break;
                    }
                }
                if (ok) {
                    // Flush while current is still the style of the text before the tag.
                    flush();
                    Style saved = current;
                    saved.Kind = tag.Kind;
                    stack.push_back(saved);
                    current = next;
                    applied = true;
                }
            }
        }
        if (applied) {
            pos = tag.End;
        } else {
            // Only the '<' becomes text and the scan resumes right after it, so a tag further
            // inside the refused stretch is still found.
            pending += '<';
            pos = lt + 1;
        }
    }
    // The text after the last tag is still pending here, including that of tags left open.
    flush();
    return runs;
}

}  // namespace engine
