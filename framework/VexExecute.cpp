/*
 * Reads the bots' names once and deals out random selections without repeats. The first instance
 * to run Awake claims the static IsInit flag and fills NameList; later copies return early, and
 * OnDestroy of the claiming instance releases the flag. GetRivalNames only reads the list, so an
 * instance with an empty list returns no names.
 */
#include "framework/VexExecute.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Resources.h"

REGISTER_COMPONENT(VexExecute);

namespace {
// True for an empty string as well, since all_of holds on an empty range.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c == ' ' || c == '\t'; });
}
}  // namespace

void VexExecute::Awake() {
    MonoBase::Awake();
    if (IsInit) return;
    // Claimed before loading, so an instance that finds no resource still remains the keeper.
    IsInit = true;
    _isKeeper = true;
    engine::DontDestroyOnLoad(gameObject());
    std::optional<std::string> text = engine::Resources::LoadText("names");
    if (!text) {
        engine::Log::Error("The text resource \"names\" is missing; bots go without names");
        return;
    }
    // A blank line (the one after the last line break, say) would give a bot an empty name.
    NameList = TextAssetToList(*text);
    std::erase_if(NameList, IsBlank);
}

void VexExecute::OnDestroy() {
    // Should the keeper ever go, the next one to wake takes over instead of staying inert.
    if (_isKeeper) IsInit = false;
}

// Shuffles by sorting random keys, then takes the front. With 3 names and numberRival 5, count is
// 3 and all three come back.
std::vector<std::string> VexExecute::GetRivalNames(int numberRival) const {
    if (numberRival <= 0 || NameList.empty()) return {};
    struct Keyed {
        std::array<uint32_t, 4> Key;
        size_t Index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(NameList.size());
    auto& generator = engine::Random::Generator();
    auto draw = [&generator] { return static_cast<uint32_t>(generator()); };
    for (size_t i = 0; i < NameList.size(); ++i) {
        Keyed k;
        for (uint32_t& part : k.Key) part = draw();  // a fresh 128-bit key per entry
        k.Index = i;
        keyed.push_back(k);
    }
    // Arrays compare part by part from the first; equal keys would stay in file order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.Key < b.Key; });
    size_t count = std::min(static_cast<size_t>(numberRival), keyed.size());
    std::vector<std::string> result;
    result.reserve(count);
    for (size_t i = 0; i < count; ++i) result.push_back(NameList[keyed[i].Index]);
    return result;
}

std::vector<std::string> VexExecute::TextAssetToList(const std::string& text) {
    std::vector<std::string> lines;
    std::string current;
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') {
            lines.push_back(std::move(current));
            // A moved-from string has unspecified content, so it is cleared before the next line
            // is gathered.
            current.clear();
        } else {
            current += c;
        }
    }
    lines.push_back(std::move(current));
    return lines;
}
