#include "engine/prefs/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <variant>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/prefs/detail/DurableFile.h"
#include "engine/prefs/detail/PrefsEncoding.h"

// The file is one JSON object, key to value: an int is a JSON integer, a string a JSON string.
// JSON text must be UTF-8 but a stored string may hold any bytes, so the few that are not valid
// UTF-8 are written as {"b64": "<base64 of the bytes>"}; a key that is not valid UTF-8 (or that
// starts with the marker itself) is written as "\u0000b64:<base64 of the bytes>". Every string
// therefore comes back byte for byte, and valid UTF-8 stays readable as it is.

namespace engine {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using PrefValue = std::variant<int, std::string>;

struct Entry {
    std::string Key;
    PrefValue Value;
};

constexpr const char* FileName = "prefs.json";
constexpr const char* BytesField = "b64";
constexpr std::string_view KeyMarker("\0b64:", 5);

struct Store {
    std::string DataDir;
    std::string FilePath;
    std::string Quarantined;
    std::vector<Entry> Entries;  // in insertion order; a game keeps few keys, so lookups are linear
    bool Unsaved = false;        // the last write failed: the next write or Save() tries again
    bool SaveBlocked = false;    // an unreadable file could not be moved aside: never write over it
};

Store& State() {
    static Store store;
    return store;
}

Entry* Find(const std::string& key) {
    for (Entry& entry : State().Entries)
        if (entry.Key == key) return &entry;
    return nullptr;
}

std::string EncodeKey(const std::string& key) {
    if (PrefsEncoding::IsValidUtf8(key) && !key.starts_with(KeyMarker)) return key;
    return std::string(KeyMarker) + PrefsEncoding::ToBase64(key);
}

std::optional<std::string> DecodeKey(const std::string& key) {
    if (!key.starts_with(KeyMarker)) return key;
    return PrefsEncoding::FromBase64(std::string_view(key).substr(KeyMarker.size()));
}

Json EncodeValue(const PrefValue& value) {
    if (const int* number = std::get_if<int>(&value)) return *number;
    const std::string& text = std::get<std::string>(value);
    if (PrefsEncoding::IsValidUtf8(text)) return text;
    Json wrapped = Json::object();
    wrapped[BytesField] = PrefsEncoding::ToBase64(text);
    return wrapped;
}

std::optional<PrefValue> DecodeValue(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(number);
    }
    if (value.is_string()) return value.get<std::string>();
    if (value.is_object() && value.size() == 1 && value.contains(BytesField) && value[BytesField].is_string()) {
        if (auto bytes = PrefsEncoding::FromBase64(value[BytesField].get_ref<const std::string&>())) return *bytes;
    }
    return std::nullopt;
}

Json Encode(const std::vector<Entry>& entries) {
    Json object = Json::object();
    for (const Entry& entry : entries) object[EncodeKey(entry.Key)] = EncodeValue(entry.Value);
    return object;
}

// Fills `entries` from the file's text, or says why the text is not a store.
bool Decode(const std::string& text, std::vector<Entry>& entries, std::string& why) {
    const Json object = Json::parse(text, nullptr, false);
    if (object.is_discarded()) {
        why = "not valid JSON";
        return false;
    }
    if (!object.is_object()) {
        why = "not a JSON object";
        return false;
    }
    entries.clear();
    for (const auto& [rawKey, rawValue] : object.items()) {
        const std::optional<std::string> key = DecodeKey(rawKey);
        if (!key) {
            why = "a key with a broken encoding";
            return false;
        }
        std::optional<PrefValue> value = DecodeValue(rawValue);
        if (!value) {
            why = "the value of \"" + rawKey + "\" is neither an int nor a string";
            return false;
        }
        for (const Entry& entry : entries) {
            if (entry.Key == *key) {
                why = "a key that appears twice";
                return false;
            }
        }
        entries.push_back({*key, std::move(*value)});
    }
    return true;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::string QuarantineStamp() {
    const DateTime now = Clock::Now();
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", now.Year % 10000, now.Month, now.Day, now.Hour,
                  now.Minute, now.Second);
    return text;
}

std::string BackupNote(const std::string& filePath) {
    const std::string backup = filePath + ".bak";
    return Exists(backup) ? "; the previous version is in " + backup : "";
}

// Moves an unreadable file to a name that was free, so no earlier evidence is ever replaced.
void Quarantine(const std::string& why) {
    Store& store = State();
    const std::string base = store.FilePath + ".corrupt-" + QuarantineStamp();
    std::string error = "no free name";
    for (int n = 0; n < 10000; ++n) {
        const std::string candidate = n == 0 ? base : base + "-" + std::to_string(n);
        const DurableFile::MoveResult result = DurableFile::MoveNoReplace(store.FilePath, candidate, error);
        if (result == DurableFile::MoveResult::TargetExists) continue;
        if (result == DurableFile::MoveResult::Failed) break;
        std::string syncError;
        if (!DurableFile::SyncFolderOf(candidate, syncError)) Log::Warning("PlayerPrefs: ", syncError);
        store.Quarantined = candidate;
        // The backup is the last good state; the next writes would rotate it away, so it goes
        // aside with the broken file.
        std::string backupNote;
        const std::string backup = store.FilePath + ".bak";
        if (Exists(backup)) {
            std::string moveError;
            if (DurableFile::MoveNoReplace(backup, candidate + ".bak", moveError) == DurableFile::MoveResult::Moved)
                backupNote = "; the previous version is in " + candidate + ".bak";
            else
                backupNote = BackupNote(store.FilePath);
        }
        Log::Warning("PlayerPrefs: ", store.FilePath, " could not be read (", why, "); moved it to ", candidate,
                     " and starting empty", backupNote);
        return;
    }
    store.SaveBlocked = true;
    Log::Error("PlayerPrefs: ", store.FilePath, " could not be read (", why, ") nor moved aside (", error,
               "); starting empty and not saving, so the file stays as it is");
}

void Load() {
    Store& store = State();
    if (!Exists(store.FilePath)) {
        // Our writes never leave the main file missing: it is replaced by a rename. A lone ".tmp" is
        // a write that never reached its rename, so it is not authoritative and is overwritten by the
        // next write. A ".bak" without a main file means the file was removed on purpose (a reset),
        // so it is not brought back; it stays on disk until the second write from now.
        if (Exists(store.FilePath + ".bak"))
            Log::Warning("PlayerPrefs: ", store.FilePath, " is missing; starting empty", BackupNote(store.FilePath));
        return;
    }
    std::string text;
    std::string why;
    if (!DurableFile::ReadAll(store.FilePath, text, why)) {
        Quarantine(why);
        return;
    }
    std::vector<Entry> entries;
    if (!Decode(text, entries, why)) {
        Quarantine(why);
        return;
    }
    store.Entries = std::move(entries);
}

// Makes the in-memory store durable. A failure keeps the values in memory and is retried by the
// next write or Save().
void Commit() {
    Store& store = State();
    if (store.DataDir.empty()) return;
    store.Unsaved = true;
    if (store.SaveBlocked) return;
    std::error_code ec;
    fs::create_directories(store.DataDir, ec);  // a failure shows in the write below
    std::string text;
    try {
        text = Encode(store.Entries).dump();
    } catch (const std::exception& e) {
        Log::Error("PlayerPrefs: could not save ", store.FilePath, ": ", e.what());
        return;
    }
    std::string error;
    if (!DurableFile::Replace(store.FilePath, text, error)) {
        Log::Error("PlayerPrefs: could not save ", store.FilePath, ": ", error, " (the values are kept in memory)");
        return;
    }
    store.Unsaved = false;
}

void Set(const std::string& key, PrefValue value) {
    Store& store = State();
    if (Entry* entry = Find(key)) {
        if (entry->Value == value && !store.Unsaved) return;  // already on disk
        entry->Value = std::move(value);
    } else {
        store.Entries.push_back({key, std::move(value)});
    }
    Commit();
}

}  // namespace

void PlayerPrefs::Open(const std::string& dataDir) {
    Close();
    if (dataDir.empty()) {
        Log::Warning("PlayerPrefs: no data folder given; the store lives in memory only");
        return;
    }
    Store& store = State();
    store.DataDir = dataDir;
    store.FilePath = (fs::path(dataDir) / FileName).string();
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) Log::Error("PlayerPrefs: cannot create the data folder ", dataDir, ": ", ec.message());
    Load();
}

void PlayerPrefs::Close() {
    Store& store = State();
    if (store.Unsaved && !store.SaveBlocked) {
        Commit();
        if (store.Unsaved) Log::Error("PlayerPrefs: changes not saved to ", store.FilePath, " are lost");
    }
    store = Store();
}

std::string PlayerPrefs::DataDir() {
    return State().DataDir;
}

std::string PlayerPrefs::FilePath() {
    return State().FilePath;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    const Entry* entry = Find(key);
    if (entry == nullptr) return defaultValue;
    const int* number = std::get_if<int>(&entry->Value);
    return number ? *number : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Set(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const Entry* entry = Find(key);
    if (entry == nullptr) return defaultValue;
    const std::string* text = std::get_if<std::string>(&entry->Value);
    return text ? *text : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return Find(key) != nullptr;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Store& store = State();
    auto& entries = store.Entries;
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.Key == key; });
    if (it == entries.end() && !store.Unsaved) return;
    if (it != entries.end()) entries.erase(it);
    Commit();
}

void PlayerPrefs::DeleteAll() {
    Store& store = State();
    if (store.Entries.empty() && !store.Unsaved) return;
    store.Entries.clear();
    Commit();
}

void PlayerPrefs::Save() {
    if (State().Unsaved) Commit();
}

std::string PlayerPrefs::DumpJson() {
    // Encode leaves no invalid UTF-8 behind; replace is only a guard so a dump can never throw.
    return Encode(State().Entries).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string PlayerPrefs::LastQuarantinedFile() {
    return State().Quarantined;
}

}  // namespace engine
