#include "engine/prefs/PlayerPrefs.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>
#include <unordered_set>
#include <variant>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/prefs/detail/DurableFile.h"
#include "engine/prefs/detail/DurableWriter.h"
#include "engine/prefs/PrefsEncoding.h"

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
using SteadyClock = std::chrono::steady_clock;

struct Entry {
    std::string Key;
    PrefValue Value;
    size_t Bytes = 0;  // of `"key":value` in the file
};

constexpr const char* FileName = "prefs.json";
constexpr const char* BytesField = "b64";
constexpr std::string_view KeyMarker("\0b64:", 5);
// A store is flat (a value, or the one-member bytes wrapper); anything much deeper is not ours.
constexpr int MaxJsonDepth = 64;
constexpr double FirstRetrySeconds = 0.5;
constexpr double LongestRetrySeconds = 15.0;

struct Store {
    std::string DataDir;
    std::string FilePath;
    std::string Quarantined;
    std::vector<Entry> Entries;  // in insertion order; a game keeps few keys, so lookups are linear
    std::vector<PlayerPrefs::SetAsideEntry> SetAside;
    size_t EntryBytes = 0;       // sum of the entries' Bytes
    bool Dirty = false;          // memory holds changes the disk does not
    long Changes = 0;            // changes made so far: the disk holds all of them once a write of the latest is done
    long WritingChanges = 0;     // the changes of the write handed to the writer thread
    bool WritingTidied = false;  // that write is the second try after tidying the folder
    bool ReadOnly = false;
    std::string ReadOnlyReason;
    bool SaveBlocked = false;  // what could not be read could not be kept either: never write over it
    std::string BlockReason;
    bool KeepBackup = true;  // false while a folder stands where the backup goes
    int Failures = 0;        // failed writes in a row
    std::string Problem;     // the last failure's reason while Failures > 0
    SteadyClock::time_point NextAttempt{};
};

Store& State() {
    static Store store;
    return store;
}

// Outside Store: a batch may outlive a Close and a new Open.
int batchDepth = 0;
long durableWrites = 0;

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

// Says why a value is not a store value, or "" when `out` holds it.
std::string DecodeValue(const Json& value, PrefValue& out) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int>::max())) return "a number beyond 32 bits";
        out = static_cast<int>(number);
        return "";
    }
    if (value.is_number_integer()) {
        const auto number = value.get<int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            return "a number beyond 32 bits";
        out = static_cast<int>(number);
        return "";
    }
    if (value.is_string()) {
        if (value.get_ref<const std::string&>().size() > PlayerPrefs::MaxValueBytes) return "a string over 256 KiB";
        out = value.get<std::string>();
        return "";
    }
    if (value.is_object() && value.size() == 1 && value.contains(BytesField) && value[BytesField].is_string()) {
        auto bytes = PrefsEncoding::FromBase64(value[BytesField].get_ref<const std::string&>());
        if (!bytes) return "a broken encoding of bytes";
        if (bytes->size() > PlayerPrefs::MaxValueBytes) return "a string over 256 KiB";
        out = std::move(*bytes);
        return "";
    }
    if (value.is_number_float()) return "a fraction, neither an int nor a string";
    return "neither an int nor a string";
}

size_t EncodedBytes(const std::string& key, const PrefValue& value) {
    const Json keyText = EncodeKey(key);
    return keyText.dump(-1, ' ', false, Json::error_handler_t::replace).size() + 1 +
           EncodeValue(value).dump(-1, ' ', false, Json::error_handler_t::replace).size();
}

size_t FileBytes(size_t entryBytes, size_t entries) { return 2 + entryBytes + (entries > 0 ? entries - 1 : 0); }

Json Encode(const std::vector<Entry>& entries) {
    Json object = Json::object();
    for (const Entry& entry : entries) object[EncodeKey(entry.Key)] = EncodeValue(entry.Value);
    return object;
}

// Stops parsing at the first container deeper than MaxJsonDepth, so no later step (a dump, a
// walk) meets a deep value.
struct DepthCheck : nlohmann::json_sax<Json> {
    int Depth = 0;
    bool TooDeep = false;
    bool Enter() {
        if (++Depth <= MaxJsonDepth) return true;
        TooDeep = true;
        return false;
    }
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return --Depth, true; }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return --Depth, true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

struct Decoded {
    std::vector<Entry> Entries;
    std::vector<PlayerPrefs::SetAsideEntry> SetAside;
};

// Fills `out` from the file's text, setting aside the entries that cannot be used, or says why the
// text is not a store at all.
bool Decode(const std::string& text, Decoded& out, std::string& why) {
    DepthCheck depth;
    const bool parsed = Json::sax_parse(text, &depth);
    if (depth.TooDeep) {
        why = "nested deeper than " + std::to_string(MaxJsonDepth);
        return false;
    }
    if (!parsed) {
        why = "not valid JSON";
        return false;
    }
    const Json object = Json::parse(text, nullptr, false);
    if (object.is_discarded()) {
        why = "not valid JSON";
        return false;
    }
    if (!object.is_object()) {
        why = "not a JSON object";
        return false;
    }
    out = Decoded();
    std::unordered_set<std::string> seen;
    for (const auto& item : object.items()) {
        // Plain names: lambdas may not capture structured bindings on every compiler.
        const std::string& rawKey = item.key();
        const Json& rawValue = item.value();
        auto setAside = [&](const std::string& reason) {
            std::string value = rawValue.dump(-1, ' ', false, Json::error_handler_t::replace);
            if (value.size() > PlayerPrefs::MaxValueBytes) value.clear();
            out.SetAside.push_back({rawKey, std::move(value), reason});
        };
        const std::optional<std::string> key = DecodeKey(rawKey);
        if (!key) {
            setAside("a key with a broken encoding");
            continue;
        }
        if (key->size() > PlayerPrefs::MaxValueBytes) {
            setAside("a key over 256 KiB");
            continue;
        }
        PrefValue value;
        if (const std::string reason = DecodeValue(rawValue, value); !reason.empty()) {
            setAside(reason);
            continue;
        }
        if (!seen.insert(*key).second) {
            setAside("a key that appears twice");
            continue;
        }
        const size_t bytes = EncodedBytes(*key, value);
        out.Entries.push_back({*key, std::move(value), bytes});
    }
    return true;
}

void Use(Decoded&& decoded) {
    Store& store = State();
    store.Entries = std::move(decoded.Entries);
    store.SetAside = std::move(decoded.SetAside);
    store.EntryBytes = 0;
    for (const Entry& entry : store.Entries) store.EntryBytes += entry.Bytes;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(fs::symlink_status(path, ec));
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

void Block(const std::string& reason) {
    Store& store = State();
    store.SaveBlocked = true;
    store.BlockReason = reason;
}

// Moves `from` to the first free name of `base`, `base`-1, ...; so no earlier evidence is ever replaced.
std::string MoveToFreeName(const std::string& from, const std::string& base, std::string& error) {
    error = "no free name";
    for (int n = 0; n < 10000; ++n) {
        const std::string candidate = n == 0 ? base : base + "-" + std::to_string(n);
        const DurableFile::MoveResult result = DurableFile::MoveNoReplace(from, candidate, error);
        if (result == DurableFile::MoveResult::TargetExists) continue;
        if (result == DurableFile::MoveResult::Failed) break;
        std::string syncError;
        if (!DurableFile::SyncFolderOf(candidate, syncError)) Log::Warning("PlayerPrefs: ", syncError);
        return candidate;
    }
    return "";
}

// Writes `bytes` to the first free name of `base`, `base`-1, ...
std::string WriteToFreeName(const std::string& base, std::string_view bytes, std::string& error) {
    for (int n = 0; n < 10000; ++n) {
        const std::string candidate = n == 0 ? base : base + "-" + std::to_string(n);
        if (Exists(candidate)) continue;
        if (DurableFile::WriteNew(candidate, bytes, error)) return candidate;
        if (!Exists(candidate)) return "";
    }
    error = "no free name";
    return "";
}

// A second name for the backup beside the set-aside file (a link, or a copy where links fail).
bool KeepCopy(const std::string& from, const std::string& to, std::string& error) {
    if (::link(from.c_str(), to.c_str()) == 0) return DurableFile::SyncFolderOf(to, error);
    std::string bytes;
    return DurableFile::ReadAll(from, bytes, error) && DurableFile::WriteNew(to, bytes, error);
}

void MarkChanged();
bool WriteNow();

// The main file could not be read: it goes aside under a new name, and the backup, when it reads,
// becomes the store again (and stays, with a copy beside the set-aside file).
void RecoverFromBackup(const std::string& why) {
    Store& store = State();
    const std::string backup = store.FilePath + ".bak";
    std::string backupWhy = "there is no backup";
    Decoded fromBackup;
    bool backupReads = false;
    if (Exists(backup)) {
        std::string text;
        backupReads = DurableFile::ReadAll(backup, text, backupWhy, PlayerPrefs::MaxStoreBytes) &&
                      Decode(text, fromBackup, backupWhy);
        if (!backupReads) backupWhy = "the backup " + backup + " cannot be read either (" + backupWhy + ")";
    }

    if (store.ReadOnly) {
        if (backupReads) {
            Use(std::move(fromBackup));
            Log::Warning("PlayerPrefs: ", store.FilePath, " could not be read (", why, "); using ", backup,
                         " (read-only: nothing is moved or restored)");
        } else {
            Log::Warning("PlayerPrefs: ", store.FilePath, " could not be read (", why, ") and ", backupWhy,
                         "; starting empty (read-only: nothing is moved)");
        }
        return;
    }

    std::string error;
    const std::string quarantined =
        MoveToFreeName(store.FilePath, store.FilePath + ".corrupt-" + QuarantineStamp(), error);
    if (quarantined.empty()) {
        Block(store.FilePath + " cannot be read nor moved aside (" + error + ")");
        if (backupReads) Use(std::move(fromBackup));
        Log::Error("PlayerPrefs: ", store.FilePath, " could not be read (", why, ") nor moved aside (", error, "); ",
                   backupReads ? "playing from " + backup : std::string("starting empty"),
                   " and not saving, so the file stays as it is");
        return;
    }
    store.Quarantined = quarantined;

    if (backupReads) {
        std::string copyError;
        const std::string copy = quarantined + ".bak";
        const bool kept = KeepCopy(backup, copy, copyError);
        Use(std::move(fromBackup));
        MarkChanged();
        const bool restored = WriteNow();
        Log::Warning("PlayerPrefs: ", store.FilePath, " could not be read (", why, "); moved it to ", quarantined,
                     "; restored the last good version from ", backup,
                     kept ? " (also kept as " + copy + ")" : " (no copy kept: " + copyError + ")",
                     restored ? "" : "; it is not on disk yet: " + store.Problem);
        return;
    }

    std::string backupNote;
    if (Exists(backup)) {
        // An unreadable backup goes aside with the broken file: the next writes would rotate it away.
        std::string moveError;
        if (DurableFile::MoveNoReplace(backup, quarantined + ".bak", moveError) == DurableFile::MoveResult::Moved)
            backupNote = " (moved it to " + quarantined + ".bak)";
    }
    Log::Warning("PlayerPrefs: ", store.FilePath, " could not be read (", why, "); moved it to ", quarantined, "; ",
                 backupWhy, backupNote, "; starting empty");
}

// Entries that cannot be used are kept in a copy of the whole file; the rest is the store.
void SetAsideEntries(const std::string& text) {
    Store& store = State();
    std::string names;
    for (const auto& entry : store.SetAside) {
        if (!names.empty()) names += ", ";
        names += Json(entry.Key).dump(-1, ' ', false, Json::error_handler_t::replace) + " (" + entry.Reason + ")";
    }
    if (store.ReadOnly) {
        Log::Warning("PlayerPrefs: entries of ", store.FilePath, " cannot be read: ", names,
                     "; using the rest (read-only: nothing is set aside)");
        return;
    }
    std::string error;
    const std::string copy = WriteToFreeName(store.FilePath + ".corrupt-" + QuarantineStamp(), text, error);
    if (copy.empty()) {
        // The next write would drop them for good.
        Block("unreadable entries of " + store.FilePath + " could not be kept (" + error + ")");
        Log::Error("PlayerPrefs: entries of ", store.FilePath, " cannot be read: ", names,
                   "; they could not be kept aside (", error, "), so nothing is saved, to leave the file as it is");
        return;
    }
    store.Quarantined = copy;
    Log::Warning("PlayerPrefs: entries of ", store.FilePath, " cannot be read: ", names, "; the whole file is kept as ",
                 copy, " and the rest is used");
}

// Folders and leftovers where the store's own files go. Temporary files get names of their own, so
// a leftover is only tidied: a file of a writer that is gone is removed, a folder is reported.
void TidyFolder() {
    Store& store = State();
    const std::string backup = store.FilePath + ".bak";
    const std::string prefix = DurableFile::TemporaryPrefix(store.FilePath);
    const std::string oldTemporary = store.FilePath + ".tmp";
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(store.DataDir, ec)) {
        const std::string path = item.path().string();
        if (!path.starts_with(oldTemporary)) continue;
        std::error_code typeError;
        if (item.is_directory(typeError)) {
            Log::Warning("PlayerPrefs: a folder stands at ", path, "; it is left alone (the store does not use it)");
            continue;
        }
        if (store.ReadOnly) continue;
        bool stale = path == oldTemporary;  // the name older versions used: never authoritative
        if (path.starts_with(prefix)) {
            const std::string rest = path.substr(prefix.size());
            const long pid = std::strtol(rest.c_str(), nullptr, 10);
            stale = pid > 0 && (pid == ::getpid() || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH));
        }
        if (stale) ::unlink(path.c_str());
    }
    if (!IsFolder(backup) || store.ReadOnly) return;
    std::string error;
    const std::string moved = MoveToFreeName(backup, backup + ".stale-" + QuarantineStamp(), error);
    if (!moved.empty()) {
        Log::Warning("PlayerPrefs: a folder stood where the backup goes (", backup, "); moved it to ", moved);
        store.KeepBackup = true;
    } else {
        Log::Warning("PlayerPrefs: a folder stands where the backup goes (", backup, ") and cannot be moved (", error,
                     "); saving without a backup");
        store.KeepBackup = false;
    }
}

void Load() {
    Store& store = State();
    TidyFolder();
    if (!Exists(store.FilePath)) {
        // Our writes never leave the main file missing: it is replaced by a rename. A ".bak" without
        // a main file means the file was removed on purpose (a reset), so it is not brought back; it
        // stays on disk until the second write from now.
        if (Exists(store.FilePath + ".bak"))
            Log::Warning("PlayerPrefs: ", store.FilePath, " is missing; starting empty", BackupNote(store.FilePath));
        return;
    }
    std::string text;
    std::string why;
    Decoded decoded;
    if (!DurableFile::ReadAll(store.FilePath, text, why, PlayerPrefs::MaxStoreBytes) || !Decode(text, decoded, why)) {
        text.clear();
        text.shrink_to_fit();
        RecoverFromBackup(why);
        return;
    }
    Use(std::move(decoded));
    if (!store.SetAside.empty()) SetAsideEntries(text);
}

double RetryPause(int failures) {
    double pause = FirstRetrySeconds;
    for (int i = 1; i < failures && pause < LongestRetrySeconds; ++i) pause *= 2;
    return std::min(pause, LongestRetrySeconds);
}

// The frame's write goes to a thread of its own so the frame never waits for the disk; it lives
// as long as the program and is started by the first frame that writes.
DurableWriter& Writer() {
    static DurableWriter writer;
    return writer;
}

void MarkChanged() {
    Store& store = State();
    store.Dirty = true;
    ++store.Changes;
}

bool EncodeStore(std::string& text, std::string& error) {
    try {
        text = Encode(State().Entries).dump();
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

bool Attempt(std::string& error) {
    Store& store = State();
    std::error_code ec;
    fs::create_directories(store.DataDir, ec);  // a failure shows in the write below
    std::string text;
    if (!EncodeStore(text, error)) return false;
    return DurableFile::Replace(store.FilePath, text, error, store.KeepBackup);
}

bool NeedsTidying() {
    const Store& store = State();
    return IsFolder(store.FilePath + ".bak") || !store.KeepBackup;
}

// What every write ends with, on the store's thread: `changes` are the changes the write held. A
// failure keeps the values in memory, is logged once and is retried after a pause that grows with
// each failure.
bool Finished(bool written, const std::string& error, long changes) {
    Store& store = State();
    if (written) {
        ++durableWrites;
        if (changes == store.Changes) store.Dirty = false;
        if (store.Failures > 0) Log::Info("PlayerPrefs: saving to ", store.FilePath, " works again");
        store.Failures = 0;
        store.Problem.clear();
        return true;
    }
    if (store.Failures == 0)
        Log::Error("PlayerPrefs: progress is not being saved to ", store.FilePath, ": ", error,
                   " (the values are kept in memory; retrying)");
    ++store.Failures;
    store.Problem = error;
    store.NextAttempt = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                                 std::chrono::duration<double>(RetryPause(store.Failures)));
    return false;
}

// Hands the store's current bytes to the writer thread.
void HandOver(bool tidied) {
    Store& store = State();
    std::string text;
    std::string error;
    if (!EncodeStore(text, error)) {
        Finished(false, error, store.Changes);
        return;
    }
    store.WritingChanges = store.Changes;
    store.WritingTidied = tidied;
    Writer().Start(store.DataDir, store.FilePath, std::move(text), store.KeepBackup);
}

// Takes the result of the write in flight, waiting for it when `wait`, and goes on as a write on
// this thread would.
void Collect(bool wait) {
    DurableWriter& writer = Writer();
    while (writer.Busy()) {
        std::optional<DurableWriter::Result> result;
        if (wait)
            result = writer.Wait();
        else
            result = writer.TakeResult();
        if (!result) return;
        Store& store = State();
        if (!result->Written && !store.WritingTidied && NeedsTidying()) {
            TidyFolder();  // a folder where the backup goes: moved aside (or written without a backup)
            HandOver(true);
            continue;
        }
        Finished(result->Written, result->Error, store.WritingChanges);
        return;
    }
}

// Makes the in-memory store durable now, after the write in flight.
bool WriteNow() {
    Collect(true);
    Store& store = State();
    if (!store.Dirty) return true;
    std::string error;
    bool written = Attempt(error);
    if (!written && NeedsTidying()) {
        TidyFolder();  // a folder where the backup goes: moved aside (or written without a backup)
        written = Attempt(error);
    }
    return Finished(written, error, store.Changes);
}

bool MayWrite(bool now) {
    const Store& store = State();
    if (store.ReadOnly || store.SaveBlocked) return false;
    return now || store.Failures == 0 || SteadyClock::now() >= store.NextAttempt;
}

// Writes when there is something to write and nothing forbids it; after a failure only once its
// pause is over, unless `now`.
bool Commit(bool now) {
    Store& store = State();
    if (store.DataDir.empty() || !store.Dirty) return true;
    if (!MayWrite(now)) return false;
    return WriteNow();
}

// The end of a frame: the frame's changes go to the writer thread, or, while a write is in flight,
// wait for a later frame and go out together (the latest bytes win).
void CommitInBackground() {
    Collect(false);
    const Store& store = State();
    if (store.DataDir.empty() || !store.Dirty || Writer().Busy() || !MayWrite(false)) return;
    HandOver(false);
}

void Changed() {
    MarkChanged();
    if (batchDepth == 0) Commit(false);
}

void Set(const std::string& key, PrefValue value) {
    Store& store = State();
    const std::string* text = std::get_if<std::string>(&value);
    if (key.size() > PlayerPrefs::MaxValueBytes || (text && text->size() > PlayerPrefs::MaxValueBytes)) {
        Log::Error("PlayerPrefs: refused to store \"", key.substr(0, 64), key.size() > 64 ? "…" : "",
                   "\": ", key.size() > PlayerPrefs::MaxValueBytes ? "the key" : "the value", " is over 256 KiB; ",
                   Find(key) ? "the earlier value stays" : "nothing is stored");
        return;
    }
    Entry* entry = Find(key);
    if (entry && entry->Value == value) {
        if (store.Dirty && batchDepth == 0) Commit(false);  // setting a value again is a retry
        return;
    }
    const size_t bytes = EncodedBytes(key, value);
    const size_t entryBytes = store.EntryBytes - (entry ? entry->Bytes : 0) + bytes;
    const size_t fileBytes = FileBytes(entryBytes, store.Entries.size() + (entry ? 0 : 1));
    if (fileBytes > PlayerPrefs::MaxStoreBytes) {
        Log::Error("PlayerPrefs: refused to store \"", key.substr(0, 64), "\": the store would grow to ", fileBytes,
                   " bytes, over its limit of 1 MiB; ", entry ? "the earlier value stays" : "nothing is stored");
        return;
    }
    store.EntryBytes = entryBytes;
    if (entry) {
        entry->Value = std::move(value);
        entry->Bytes = bytes;
    } else {
        store.Entries.push_back({key, std::move(value), bytes});
    }
    Changed();
}

void OpenWith(const std::string& dataDir, bool readOnly, const std::string& reason) {
    PlayerPrefs::Close();
    if (dataDir.empty()) {
        Log::Warning("PlayerPrefs: no data folder given; the store lives in memory only");
        return;
    }
    Store& store = State();
    store.DataDir = dataDir;
    store.FilePath = (fs::path(dataDir) / FileName).string();
    store.ReadOnly = readOnly;
    store.ReadOnlyReason = reason;
    if (readOnly) {
        Log::Info("PlayerPrefs: ", reason, "; nothing is saved to ", dataDir, " in this run");
    } else {
        std::error_code ec;
        fs::create_directories(dataDir, ec);
        if (ec) Log::Error("PlayerPrefs: cannot create the data folder ", dataDir, ": ", ec.message());
    }
    Load();
}

}  // namespace

PlayerPrefs::Batch::Batch() { ++batchDepth; }

PlayerPrefs::Batch::~Batch() {
    if (--batchDepth == 0) Commit(false);
}

namespace {
// Every preference change of a frame goes out in one write, handed to the writer thread when the
// frame ends; the result comes back at a later frame's start or end.
bool frameBatchOpen = false;
[[maybe_unused]] const int frameBatchStart = PlayerLoop::AddSystem(LoopPhase::FrameStart, [] {
    Collect(false);
    if (frameBatchOpen) return;
    frameBatchOpen = true;
    ++batchDepth;
});
[[maybe_unused]] const int frameBatchEnd = PlayerLoop::AddSystem(LoopPhase::FrameEnd, [] {
    if (!frameBatchOpen) return;
    frameBatchOpen = false;
    if (--batchDepth == 0) CommitInBackground();
});
}  // namespace

void PlayerPrefs::Open(const std::string& dataDir) { OpenWith(dataDir, false, ""); }

void PlayerPrefs::OpenReadOnly(const std::string& dataDir, const std::string& reason) {
    OpenWith(dataDir, true, reason.empty() ? "read-only" : reason);
}

void PlayerPrefs::Close() {
    Collect(true);
    Store& store = State();
    if (store.Dirty && !store.ReadOnly && !store.SaveBlocked && !store.DataDir.empty()) {
        Commit(true);
        if (store.Dirty) Log::Error("PlayerPrefs: changes not saved to ", store.FilePath, " are lost");
    }
    store = Store();
}

std::string PlayerPrefs::DataDir() { return State().DataDir; }

std::string PlayerPrefs::FilePath() { return State().FilePath; }

bool PlayerPrefs::IsReadOnly() { return State().ReadOnly; }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    const Entry* entry = Find(key);
    if (entry == nullptr) return defaultValue;
    const int* number = std::get_if<int>(&entry->Value);
    return number ? *number : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, value); }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const Entry* entry = Find(key);
    if (entry == nullptr) return defaultValue;
    const std::string* text = std::get_if<std::string>(&entry->Value);
    return text ? *text : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool PlayerPrefs::HasKey(const std::string& key) { return Find(key) != nullptr; }

bool PlayerPrefs::HasString(const std::string& key) {
    const Entry* entry = Find(key);
    return entry && std::holds_alternative<std::string>(entry->Value);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Store& store = State();
    auto& entries = store.Entries;
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.Key == key; });
    if (it == entries.end()) {
        if (store.Dirty && batchDepth == 0) Commit(false);
        return;
    }
    store.EntryBytes -= it->Bytes;
    entries.erase(it);
    Changed();
}

void PlayerPrefs::DeleteAll() {
    Store& store = State();
    store.SetAside.clear();
    if (store.Entries.empty()) {
        if (store.Dirty && batchDepth == 0) Commit(false);
        return;
    }
    store.Entries.clear();
    store.EntryBytes = 0;
    Changed();
}

bool PlayerPrefs::Save() {
    Store& store = State();
    if (store.ReadOnly || store.DataDir.empty()) return true;
    Collect(true);
    return Commit(true) && !store.SaveBlocked;
}

bool PlayerPrefs::SaveBeforeExit() {
    for (int pauseMs : {0, 100, 400}) {
        if (pauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        if (Save()) return true;
        if (State().SaveBlocked) break;
    }
    Log::Error("PlayerPrefs: the last changes could not be saved to ", State().FilePath, ": ", SaveProblem());
    return false;
}

std::string PlayerPrefs::SaveProblem() {
    const Store& store = State();
    if (store.ReadOnly) return store.ReadOnlyReason;
    if (store.SaveBlocked) return store.BlockReason;
    return store.Failures > 0 ? store.Problem : "";
}

long PlayerPrefs::DurableWrites() { return durableWrites; }

std::string PlayerPrefs::DumpJson() {
    // Encode leaves no invalid UTF-8 behind; replace is only a guard so a dump can never throw.
    return Encode(State().Entries).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string PlayerPrefs::LastQuarantinedFile() { return State().Quarantined; }

const std::vector<PlayerPrefs::SetAsideEntry>& PlayerPrefs::SetAsideEntries() { return State().SetAside; }

}  // namespace engine
