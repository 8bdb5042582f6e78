// The record's JSON form. The only place the save touches the JSON library, which is heavy to compile.
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "data/VexConfig.h"

namespace {

using Json = nlohmann::ordered_json;

// ---- writing -------------------------------------------------------------------------------

Json Write(const MapOwner& o) { return Json{{"Id", o.Id}, {"Win", o.Win}, {"Lose", o.Lose}}; }

Json Write(const GameData& d) {
    Json j = Json::object();
    j["Gold"] = d.Gold;
    j["Diamond"] = d.Diamond;
    j["PlayerName"] = d.PlayerName ? Json(*d.PlayerName) : Json(nullptr);
    Json owners = Json::array();
    for (const auto& o : d.MapOwners) owners.push_back(Write(o));
    j["MapOwners"] = std::move(owners);
    return j;
}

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
        Json type = name.empty() ? Json(GameEnum::ToInt(o.Type)) : Json(std::string(name));
        owners.push_back(Json{{"Type", std::move(type)}, {"NumberFree", o.NumberFree}});
    }
    Json j = Json::object();
    j["Owners"] = std::move(owners);
    return j;
}

template <typename T, typename F>
Json WriteOptional(const std::optional<T>& value, F&& write) {
    return value ? write(*value) : Json(nullptr);
}

// ---- reading -------------------------------------------------------------------------------

// Reads one record's members, checking the shape; the first mismatch stops it with a reason.
class ShapeReader {
public:
    std::string Error;

    bool Fail(const std::string& path, const char* expected) {
        Error = path + ": expected " + expected;
        return false;
    }

    bool Int(const Json& j, const std::string& path, int& out, bool isCount) {
        int64_t value = 0;
        if (j.is_number_unsigned()) {
            uint64_t u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
                return Fail(path, "a 32-bit whole number");
            value = static_cast<int64_t>(u);
        } else if (j.is_number_integer()) {
            value = j.get<int64_t>();
        } else if (j.is_number_float()) {
            double d = j.get<double>();
            if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 4.0e9) return Fail(path, "a whole number");
            value = static_cast<int64_t>(d);
        } else {
            return Fail(path, "a whole number");
        }
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
            return Fail(path, "a 32-bit whole number");
        if (isCount && value < 0) return Fail(path, "a count of 0 or more");
        out = static_cast<int>(value);
        return true;
    }

    bool Bool(const Json& j, const std::string& path, bool& out) {
        if (!j.is_boolean()) return Fail(path, "true or false");
        out = j.get<bool>();
        return true;
    }

    bool OptionalString(const Json& j, const std::string& path, std::optional<std::string>& out) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        if (!j.is_string()) return Fail(path, "a string or null");
        out = j.get<std::string>();
        return true;
    }

    bool Booster(const Json& j, const std::string& path, GameEnum::BoosterType& out) {
        if (j.is_string()) {
            if (!GameEnum::TryParse(j.get<std::string>(), out)) return Fail(path, "a booster type name");
            return true;
        }
        int value = 0;
        if (!Int(j, path, value, false)) return Fail(path, "a booster type name");
        auto type = static_cast<GameEnum::BoosterType>(value);
        if (GameEnum::ToString(type).empty()) return Fail(path, "a booster type name");
        out = type;
        return true;
    }

    // Calls read(member, path) when the member is present.
    template <typename F>
    bool Member(const Json& obj, const char* key, const std::string& path, F&& read) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        return read(*it, path + "." + key);
    }

    // A list member: absent or null keeps the list empty; each element goes through readItem.
    template <typename T, typename F>
    bool List(const Json& obj, const char* key, const std::string& path, std::vector<T>& out, F&& readItem) {
        return Member(obj, key, path, [&](const Json& j, const std::string& p) {
            if (j.is_null()) return true;
            if (!j.is_array()) return Fail(p, "a list");
            std::vector<T> items;
            items.reserve(j.size());
            for (size_t i = 0; i < j.size(); ++i) {
                T item{};
                if (!readItem(j[i], p + "[" + std::to_string(i) + "]", item)) return false;
                items.push_back(std::move(item));
            }
            out = std::move(items);
            return true;
        });
    }

    // A sub-record member: absent or null leaves it absent.
    template <typename T, typename F>
    bool Record(const Json& obj, const char* key, std::optional<T>& out, F&& readFields) {
        return Member(obj, key, "", [&](const Json& j, const std::string& p) {
            if (j.is_null()) return true;
            if (!j.is_object()) return Fail(p, "an object");
            T record{};
            if (!readFields(j, p, record)) return false;
            out = std::move(record);
            return true;
        });
    }

    bool IntMember(const Json& obj, const char* key, const std::string& path, int& out, bool isCount) {
        return Member(obj, key, path, [&](const Json& j, const std::string& p) { return Int(j, p, out, isCount); });
    }
    bool BoolMember(const Json& obj, const char* key, const std::string& path, bool& out) {
        return Member(obj, key, path, [&](const Json& j, const std::string& p) { return Bool(j, p, out); });
    }
    bool ObjectItem(const Json& j, const std::string& path) { return j.is_object() || Fail(path, "an object"); }

    bool Read(const Json& j, const std::string& p, MapOwner& o) {
        return ObjectItem(j, p) && IntMember(j, "Id", p, o.Id, false) && IntMember(j, "Win", p, o.Win, true) &&
               IntMember(j, "Lose", p, o.Lose, true);
    }
    bool Read(const Json& j, const std::string& p, GameData& d) {
        return IntMember(j, "Gold", p, d.Gold, true) && IntMember(j, "Diamond", p, d.Diamond, true) &&
               Member(j, "PlayerName", p,
                      [&](const Json& v, const std::string& vp) { return OptionalString(v, vp, d.PlayerName); }) &&
               List(j, "MapOwners", p, d.MapOwners,
                    [&](const Json& v, const std::string& vp, MapOwner& o) { return Read(v, vp, o); });
    }
    template <typename Owner>
    bool ReadItemOwner(const Json& j, const std::string& p, Owner& o) {
        return ObjectItem(j, p) && IntMember(j, "Id", p, o.Id, false) &&
               IntMember(j, "NumberWatchAds", p, o.NumberWatchAds, true) && BoolMember(j, "IsClaim", p, o.IsClaim);
    }
    template <typename Data>
    bool ReadItemData(const Json& j, const std::string& p, Data& d) {
        return IntMember(j, "EquipId", p, d.EquipId, false) &&
               List(j, "Owners", p, d.Owners,
                    [&](const Json& v, const std::string& vp, auto& o) { return ReadItemOwner(v, vp, o); });
    }
    bool Read(const Json& j, const std::string& p, WheelData& d) {
        return BoolMember(j, "IsCanSpin", p, d.IsCanSpin) && IntMember(j, "NumberWheel", p, d.NumberWheel, true) &&
               List(j, "WheelRewardOwners", p, d.WheelRewardOwners,
                    [&](const Json& v, const std::string& vp, int& id) { return Int(v, vp, id, false); });
    }
    bool Read(const Json& j, const std::string& p, DailyRewardData& d) {
        return IntMember(j, "DayIndex", p, d.DayIndex, true) &&
               List(j, "Owners", p, d.Owners, [&](const Json& v, const std::string& vp, DailyRewardOwner& o) {
                   return ObjectItem(v, vp) && IntMember(v, "Day", vp, o.Day, false) &&
                          BoolMember(v, "IsClaim", vp, o.IsClaim);
               });
    }
    bool Read(const Json& j, const std::string& p, LevelData& d) {
        return IntMember(j, "PlayId", p, d.PlayId, true) &&
               List(j, "Owners", p, d.Owners, [&](const Json& v, const std::string& vp, LevelOwner& o) {
                   return ObjectItem(v, vp) && IntMember(v, "MapId", vp, o.MapId, false) &&
                          IntMember(v, "PlayId", vp, o.PlayId, true);
               });
    }
    bool Read(const Json& j, const std::string& p, BoosterData& d) {
        return List(j, "Owners", p, d.Owners, [&](const Json& v, const std::string& vp, BoosterOwner& o) {
            return ObjectItem(v, vp) &&
                   Member(v, "Type", vp,
                          [&](const Json& t, const std::string& tp) { return Booster(t, tp, o.Type); }) &&
                   IntMember(v, "NumberFree", vp, o.NumberFree, true);
        });
    }

    bool Read(const Json& root, VexConfig& c) {
        if (!root.is_object()) return Fail("record", "an object");
        auto fields = [this](const Json& j, const std::string& p, auto& record) { return Read(j, p, record); };
        auto itemFields = [this](const Json& j, const std::string& p, auto& record) {
            return ReadItemData(j, p, record);
        };
        return Record(root, "GameData", c.GameData, fields) && Record(root, "SkinData", c.SkinData, itemFields) &&
               Record(root, "BoxData", c.BoxData, itemFields) && Record(root, "WheelData", c.WheelData, fields) &&
               Record(root, "DailyRewardData", c.DailyRewardData, fields) &&
               Record(root, "LevelData", c.LevelData, fields) && Record(root, "BoosterData", c.BoosterData, fields) &&
               BoolMember(root, "IsRemoveAds", "", c.IsRemoveAds) && BoolMember(root, "IsFirst", "", c.IsFirst) &&
               BoolMember(root, "IsSecond", "", c.IsSecond);
    }
};

}  // namespace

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

bool FromJsonText(std::string_view text, VexConfig& out, std::string& error) {
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        error = std::string("not valid JSON (") + e.what() + ")";
        return false;
    }
    ShapeReader reader;
    VexConfig config;
    if (!reader.Read(root, config)) {
        // Paths of top-level members start with "." by construction; drop it for the message.
        error = reader.Error.starts_with('.') ? reader.Error.substr(1) : reader.Error;
        return false;
    }
    out = std::move(config);
    return true;
}
