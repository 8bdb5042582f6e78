// The record's JSON form. The only place the save touches the JSON library, which is heavy to compile.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "data/VexConfig.h"
#include "engine/prefs/PrefsEncoding.h"

namespace {

using Json = nlohmann::ordered_json;

// ---- writing -------------------------------------------------------------------------------

Json Write(const MapOwner& o) { return Json{{"Id", o.Id}, {"Win", o.Win}, {"Lose", o.Lose}}; }

Json Write(const GameData& d) {
    Json j = Json::object();
    j["Gold"] = d.Gold;
    j["Diamond"] = d.Diamond;
    // An unset name is written as null, which OptionalString reads back as unset. That keeps it
    // apart from an empty name.
    j["PlayerName"] = d.PlayerName ? Json(*d.PlayerName) : Json(nullptr);
    Json owners = Json::array();
    for (const auto& o : d.MapOwners) owners.push_back(Write(o));
    j["MapOwners"] = std::move(owners);
    return j;
}

// Skin and box entries have the same three members, so one template serves both; a member added to
// just one of them would need its own writer.
template <typename Owner>
Json WriteItemOwner(const Owner& o) {
    return Json{{"Id", o.Id}, {"NumberWatchAds", o.NumberWatchAds}, {"IsClaim", o.IsClaim}};
}

template <typename Data>
Json WriteItemData(const Data& d) {
    Json owners = Json::array();
    for (const auto& o : d.Owners) owners.push_back(WriteItemOwner(o));
    Json j = Json::object();
    j["EquipId"] = d.EquipId;
    j["Owners"] = std::move(owners);
    return j;
}

Json Write(const WheelData& d) {
    Json j = Json::object();
    j["IsCanSpin"] = d.IsCanSpin;
    j["NumberWheel"] = d.NumberWheel;
    Json claimed = Json::array();
    for (int id : d.WheelRewardOwners) claimed.push_back(id);
    j["WheelRewardOwners"] = std::move(claimed);
    return j;
}

Json Write(const DailyRewardData& d) {
    Json owners = Json::array();
    for (const auto& o : d.Owners) owners.push_back(Json{{"Day", o.Day}, {"IsClaim", o.IsClaim}});
    Json j = Json::object();
    j["DayIndex"] = d.DayIndex;
    j["Owners"] = std::move(owners);
    return j;
}

Json Write(const LevelData& d) {
    Json owners = Json::array();
    for (const auto& o : d.Owners) owners.push_back(Json{{"MapId", o.MapId}, {"PlayId", o.PlayId}});
    Json j = Json::object();
    j["PlayId"] = d.PlayId;
    j["Owners"] = std::move(owners);
    return j;
}

Json Write(const BoosterData& d) {
    Json owners = Json::array();
    for (const auto& o : d.Owners) {
        std::string_view name = GameEnum::ToString(o.Type);
        // Types are saved by name, so renumbering the enum does not change what an old save means.
        // A value without a name falls back to its number.
        Json type = name.empty() ? Json(GameEnum::ToInt(o.Type)) : Json(std::string(name));
        owners.push_back(Json{{"Type", std::move(type)}, {"NumberFree", o.NumberFree}});
    }
    Json j = Json::object();
    j["Owners"] = std::move(owners);
    return j;
}

template <typename T, typename F>
Json WriteOptional(const std::optional<T>& value, F&& write) {
    // An absent sub-record is written as null, and Record reads null back as absent, so the
    // difference between absent and empty survives a round trip.
    return value ? write(*value) : Json(nullptr);
}

// ---- reading -------------------------------------------------------------------------------

// Reads one record as far as it reads. A member that does not read takes its default or is
// clamped, a list element that does not read is dropped, and each such repair is listed.
class ShapeReader {
public:
    // Filled in the order members are read; the strict FromJsonText reports the first entry as its
    // error.
    std::vector<std::string> Repairs;

    // Paths grow from an empty root by adding "." and a key, so they begin with a dot.
    // ".GameData.Gold" is listed as "GameData.Gold".
    void Repair(const std::string& path, const std::string& what) {
        Repairs.push_back((path.starts_with('.') ? path.substr(1) : path) + ": " + what);
    }

    // Every kind of number goes through a double, which holds all 32-bit integers exactly. Larger
    // integers may lose low digits, but they are clamped anyway: 3000000000 becomes 2147483647.
    // With isCount set, negative values are raised to 0. A value that is not a number leaves `out`
    // as it was, which is the member's default.
    void Int(const Json& j, const std::string& path, int& out, bool isCount) {
        double value = 0;
        // The unsigned test has to come first, because the library's is_number_integer is also
        // true for unsigned numbers. Read as int64_t, a very large one would turn negative and be
        // clamped to the wrong end.
        if (j.is_number_unsigned()) {
            value = static_cast<double>(j.get<uint64_t>());
        } else if (j.is_number_integer()) {
            value = static_cast<double>(j.get<int64_t>());
        } else if (j.is_number_float() && std::isfinite(j.get<double>())) {
            value = j.get<double>();
            // One value can list more than one repair. A count of -2.5 is first cut to -2 here and
            // then raised to 0 below.
            if (value != std::trunc(value)) {
                value = std::trunc(value);
                Repair(path, "not a whole number (cut to " +
                                 std::to_string(static_cast<int64_t>(std::clamp(value, -4.0e9, 4.0e9))) + ")");
            }
        } else {
            Repair(path, "not a whole number (left at " + std::to_string(out) + ")");
            return;
        }
        constexpr double Lowest = std::numeric_limits<int32_t>::min(), Highest = std::numeric_limits<int32_t>::max();
        if (value < Lowest || value > Highest) {
            value = std::clamp(value, Lowest, Highest);
            Repair(path, "beyond 32 bits (clamped to " + std::to_string(static_cast<int>(value)) + ")");
        }
        if (isCount && value < 0) {
            value = 0;
            Repair(path, "a count below 0 (raised to 0)");
        }
        // The clamp above makes this cast well defined; converting a double outside the range of
        // int would be undefined behaviour.
        out = static_cast<int>(value);
    }

    void Bool(const Json& j, const std::string& path, bool& out) {
        if (j.is_boolean())
            out = j.get<bool>();
        else
            Repair(path, std::string("not true or false (left ") + (out ? "true" : "false") + ")");
    }

    void OptionalString(const Json& j, const std::string& path, std::optional<std::string>& out) {
        if (j.is_null())
            out.reset();
        else if (j.is_string())
            out = j.get<std::string>();
        else
            Repair(path, "not a string or null (left unset)");
    }

    // False when the value names no booster type.
    bool Booster(const Json& j, GameEnum::BoosterType& out) {
        if (j.is_string()) return GameEnum::TryParse(j.get<std::string>(), out);
        // Numbers are accepted as well as names, but only integers: 1.0 is refused.
        if (!j.is_number_integer() && !j.is_number_unsigned()) return false;
        // Capping at 2^31 before the cast stops a huge unsigned value from wrapping to a negative
        // one. The cap is one above the 32-bit maximum, so the next line refuses whatever reached
        // it.
        const int64_t value = j.is_number_unsigned()
                                  ? static_cast<int64_t>(std::min<uint64_t>(j.get<uint64_t>(), 1u << 31))
                                  : j.get<int64_t>();
        if (value < 0 || value > std::numeric_limits<int32_t>::max()) return false;
        const auto type = static_cast<GameEnum::BoosterType>(value);
        // Being in range is not enough; the number must also belong to a named type. `out` is set
        // only after this check, so a refused number leaves it alone.
        if (GameEnum::ToString(type).empty()) return false;
        out = type;
        return true;
    }

    // Calls read(member, path) when the member is present.
    template <typename F>
    void Member(const Json& obj, const char* key, const std::string& path, F&& read) {
        // A missing key is no repair: nothing is called and the field keeps its default. This is
        // how a text written before a member existed still loads.
        auto it = obj.find(key);
        if (it != obj.end()) read(*it, path + "." + key);
    }

    // A list member: absent or null keeps the list empty; an element readItem refuses is dropped.
    template <typename T, typename F>
    void List(const Json& obj, const char* key, const std::string& path, std::vector<T>& out, F&& readItem) {
        Member(obj, key, path, [&](const Json& j, const std::string& p) {
            if (j.is_null()) return;
            if (!j.is_array()) {
                Repair(p, "not a list (left empty)");
                return;
            }
            // Elements are gathered aside and replace `out` at the end. The index in a repair path
            // is the position in the text, not in the result: if element 0 is dropped, element 1
            // is still reported as [1] though it ends up first.
            std::vector<T> items;
            items.reserve(j.size());
            for (size_t i = 0; i < j.size(); ++i) {
                T item{};
                if (readItem(j[i], p + "[" + std::to_string(i) + "]", item)) items.push_back(std::move(item));
            }
            out = std::move(items);
        });
    }

    // A sub-record member: absent or null leaves it absent.
    template <typename T, typename F>
    void Record(const Json& obj, const char* key, std::optional<T>& out, F&& readFields) {
        Member(obj, key, "", [&](const Json& j, const std::string& p) {
            if (j.is_null()) return;
            if (!j.is_object()) {
                Repair(p, "not an object (left empty)");
                return;
            }
            // An empty object gives a record that is present with default values, unlike null,
            // which leaves it absent.
            T record{};
            readFields(j, p, record);
            out = std::move(record);
        });
    }

    // isCount is true for amounts and counters, which must not be negative, and false for ids and
    // calendar days, which are kept as they stand when below 0.
    void IntMember(const Json& obj, const char* key, const std::string& path, int& out, bool isCount) {
        Member(obj, key, path, [&](const Json& j, const std::string& p) { Int(j, p, out, isCount); });
    }
    void BoolMember(const Json& obj, const char* key, const std::string& path, bool& out) {
        Member(obj, key, path, [&](const Json& j, const std::string& p) { Bool(j, p, out); });
    }
    // Used by the list readers: false tells List to drop the element, and the reason has been
    // listed by then.
    bool ObjectItem(const Json& j, const std::string& path) {
        if (j.is_object()) return true;
        Repair(path, "not an object (dropped)");
        return false;
    }

    // An entry that is an object is kept even when members are missing or wrong; those fall back
    // to their defaults, so an entry without an Id gets 0.
    bool Read(const Json& j, const std::string& p, MapOwner& o) {
        if (!ObjectItem(j, p)) return false;
        IntMember(j, "Id", p, o.Id, false);
        IntMember(j, "Win", p, o.Win, true);
        IntMember(j, "Lose", p, o.Lose, true);
        return true;
    }
    void Read(const Json& j, const std::string& p, GameData& d) {
        IntMember(j, "Gold", p, d.Gold, true);
        IntMember(j, "Diamond", p, d.Diamond, true);
        Member(j, "PlayerName", p, [&](const Json& v, const std::string& vp) { OptionalString(v, vp, d.PlayerName); });
        List(j, "MapOwners", p, d.MapOwners,
             [&](const Json& v, const std::string& vp, MapOwner& o) { return Read(v, vp, o); });
    }
    template <typename Owner>
    bool ReadItemOwner(const Json& j, const std::string& p, Owner& o) {
        if (!ObjectItem(j, p)) return false;
        IntMember(j, "Id", p, o.Id, false);
        IntMember(j, "NumberWatchAds", p, o.NumberWatchAds, true);
        BoolMember(j, "IsClaim", p, o.IsClaim);
        return true;
    }
    template <typename Data>
    void ReadItemData(const Json& j, const std::string& p, Data& d) {
        IntMember(j, "EquipId", p, d.EquipId, false);
        // The auto parameter lets List pass a SkinOwner or a BoxOwner, whichever the data holds.
        List(j, "Owners", p, d.Owners,
             [&](const Json& v, const std::string& vp, auto& o) { return ReadItemOwner(v, vp, o); });
    }
    void Read(const Json& j, const std::string& p, WheelData& d) {
        BoolMember(j, "IsCanSpin", p, d.IsCanSpin);
        IntMember(j, "NumberWheel", p, d.NumberWheel, true);
        List(j, "WheelRewardOwners", p, d.WheelRewardOwners, [&](const Json& v, const std::string& vp, int& id) {
            // Int would leave a non-number at 0 and the list would then gain an id 0 that the text
            // never held, so such elements are dropped before the call.
            if (!v.is_number()) {
                Repair(vp, "not a number (dropped)");
                return false;
            }
            Int(v, vp, id, false);
            return true;
        });
    }
    void Read(const Json& j, const std::string& p, DailyRewardData& d) {
        IntMember(j, "DayIndex", p, d.DayIndex, true);
        List(j, "Owners", p, d.Owners, [&](const Json& v, const std::string& vp, DailyRewardOwner& o) {
            if (!ObjectItem(v, vp)) return false;
            IntMember(v, "Day", vp, o.Day, false);
            BoolMember(v, "IsClaim", vp, o.IsClaim);
            return true;
        });
    }
    void Read(const Json& j, const std::string& p, LevelData& d) {
        IntMember(j, "PlayId", p, d.PlayId, true);
        List(j, "Owners", p, d.Owners, [&](const Json& v, const std::string& vp, LevelOwner& o) {
            if (!ObjectItem(v, vp)) return false;
            IntMember(v, "MapId", vp, o.MapId, false);
            IntMember(v, "PlayId", vp, o.PlayId, true);
            return true;
        });
    }
    void Read(const Json& j, const std::string& p, BoosterData& d) {
        List(j, "Owners", p, d.Owners, [&](const Json& v, const std::string& vp, BoosterOwner& o) {
            if (!ObjectItem(v, vp)) return false;
            // Starts as true so that an entry without a Type member is kept with the default None.
            // Only a Type that is present and not recognised drops the entry.
            bool known = true;
            Member(v, "Type", vp, [&](const Json& t, const std::string&) { known = Booster(t, o.Type); });
            if (!known) {
                Repair(vp + ".Type", "not a booster type name (dropped the entry)");
                return false;
            }
            IntMember(v, "NumberFree", vp, o.NumberFree, true);
            return true;
        });
    }

    // Reads the top level in a fixed order, whatever the order in the text, so repairs are listed
    // in this order too.
    void Read(const Json& root, VexConfig& c) {
        // These generic lambdas let Record stay unaware of the sub-record's type: the type of
        // `record` picks the Read overload. Skins and boxes have no Read overload of their own and
        // go through ReadItemData.
        auto fields = [this](const Json& j, const std::string& p, auto& record) { Read(j, p, record); };
        auto itemFields = [this](const Json& j, const std::string& p, auto& record) { ReadItemData(j, p, record); };
        Record(root, "GameData", c.GameData, fields);
        Record(root, "SkinData", c.SkinData, itemFields);
        Record(root, "BoxData", c.BoxData, itemFields);
        Record(root, "WheelData", c.WheelData, fields);
        Record(root, "DailyRewardData", c.DailyRewardData, fields);
        Record(root, "LevelData", c.LevelData, fields);
        Record(root, "BoosterData", c.BoosterData, fields);
        BoolMember(root, "IsRemoveAds", "", c.IsRemoveAds);
        BoolMember(root, "IsFirst", "", c.IsFirst);
        BoolMember(root, "IsSecond", "", c.IsSecond);
    }
};

// Bytes that are not UTF-8 become U+FFFD, as the writer does, so one bad byte in a name costs
// only that byte.
std::string WithValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of the sequence. Continuation bytes, 0xC0, 0xC1 and
        // anything above 0xF4 cannot start a character and get 0.
        const size_t length = c < 0x80                 ? 1
                              : c >= 0xC2 && c <= 0xDF ? 2
                              : c >= 0xE0 && c <= 0xEF ? 3
                              : c >= 0xF0 && c <= 0xF4 ? 4
                                                       : 0;
        // The length test comes first, so a sequence cut off by the end of the text is treated as
        // bad. The lead byte alone proves nothing about the bytes after it, hence the check of the
        // whole slice.
        if (length > 0 && i + length <= text.size() && engine::PrefsEncoding::IsValidUtf8(text.substr(i, length))) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out += "\xEF\xBF\xBD";
            // Moving on by one byte, not by the expected length, keeps a good character that
            // follows a bad lead byte: C3 41 becomes U+FFFD and "A". A three-byte character cut to
            // E2 82 becomes two U+FFFD.
            ++i;
        }
    }
    return out;
}

}  // namespace

// The ordered JSON type keeps keys in the order they are added, so the assignments below fix the
// layout of the text, and equal records give identical text.
std::string ToJsonText(const VexConfig& c) {
    Json root = Json::object();
    root["GameData"] = WriteOptional(c.GameData, [](const auto& d) { return Write(d); });
    root["SkinData"] = WriteOptional(c.SkinData, [](const auto& d) { return WriteItemData(d); });
    root["BoxData"] = WriteOptional(c.BoxData, [](const auto& d) { return WriteItemData(d); });
    root["WheelData"] = WriteOptional(c.WheelData, [](const auto& d) { return Write(d); });
    root["DailyRewardData"] = WriteOptional(c.DailyRewardData, [](const auto& d) { return Write(d); });
    root["LevelData"] = WriteOptional(c.LevelData, [](const auto& d) { return Write(d); });
    root["BoosterData"] = WriteOptional(c.BoosterData, [](const auto& d) { return Write(d); });
    root["IsRemoveAds"] = c.IsRemoveAds;
    root["IsFirst"] = c.IsFirst;
    root["IsSecond"] = c.IsSecond;
    // Names typed by players may hold invalid UTF-8; replacing the bad bytes keeps the save going.
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool FromJsonText(std::string_view text, VexConfig& out, std::string& error, std::vector<std::string>& repairs) {
    repairs.clear();
    std::string valid;
    // The parser throws on bytes that are not UTF-8, which would cost the whole record, so they
    // are replaced before parsing. `valid` is declared outside this block because `text` then
    // points into it.
    if (!engine::PrefsEncoding::IsValidUtf8(text)) {
        valid = WithValidUtf8(text);
        text = valid;
        repairs.push_back("bytes that are not UTF-8 (each replaced by U+FFFD)");
    }
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        error = std::string("not valid JSON (") + e.what() + ")";
        return false;
    }
    // Text such as [] or 5 parses as JSON but holds no record.
    if (!root.is_object()) {
        error = "record: expected an object";
        return false;
    }
    ShapeReader reader;
    // Reading starts from a fresh config, so members missing from the text get their defaults and
    // not whatever `out` held before. `out` changes only once reading has finished.
    VexConfig config;
    reader.Read(root, config);
    // The UTF-8 repair, if there was one, stays at the front, followed by the reader's own in
    // reading order.
    repairs.insert(repairs.end(), reader.Repairs.begin(), reader.Repairs.end());
    out = std::move(config);
    return true;
}

bool FromJsonText(std::string_view text, VexConfig& out, std::string& error) {
    // The lenient read fills a local record, because it succeeds even after repairs; writing
    // straight to `out` would hand the caller a repaired record together with false.
    VexConfig config;
    std::vector<std::string> repairs;
    if (!FromJsonText(text, config, error, repairs)) return false;
    if (!repairs.empty()) {
        error = repairs.front();
        return false;
    }
    out = std::move(config);
    return true;
}
