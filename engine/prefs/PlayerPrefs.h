#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// The platform's key-value store: integers and strings by key, in one file under the data folder.
// Every write is durable (a temporary file of its own, fsync, rename, fsync of the folder); the
// previous file is kept as "<file>.bak". Changes made while a Batch is open go out together in one
// write when the last batch closes; outside a batch each change is written at once. A frame's
// batch is written by a thread of its own, so the frame does not wait for the disk (the changes of
// frames that end meanwhile go out together in the next write); Save(), SaveBeforeExit() and
// Close() wait for it. A file that cannot be read is moved aside and the backup is restored; entries that
// cannot be read are set aside and the rest is used. A write that fails keeps the values in memory
// and is retried with a growing pause; SaveProblem() says why while it lasts.
class PlayerPrefs {
public:
    static constexpr size_t MaxStoreBytes = 1 << 20;    // the file, as written
    static constexpr size_t MaxValueBytes = 256 << 10;  // one key or one string value

    // An entry of the file that could not be used: its key as written and its value as JSON text
    // ("" when too large to quote).
    struct SetAsideEntry {
        std::string Key;
        std::string Value;
        std::string Reason;
    };

    // Defers the writes of the changes made while it lives to its end (the end of the outermost one).
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // Opens (or creates) the store in `dataDir`. Called once by the program at start; tests call it
    // with a temporary folder. Until it is called the store lives in memory only.
    static void Open(const std::string& dataDir);
    // Reads the store without ever changing the folder: nothing is moved, restored or written, and
    // SaveProblem() gives `reason` for the whole run.
    static void OpenReadOnly(const std::string& dataDir, const std::string& reason);
    static void Close();           // writes what is pending, then back to the in-memory store, empty
    static std::string DataDir();  // "" while in memory
    static std::string FilePath();
    static bool IsReadOnly();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    // A key or string over MaxValueBytes, or one that would make the file pass MaxStoreBytes, is
    // refused with an error in the log; the earlier value stays.
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static bool HasString(const std::string& key);  // the key holds a string (not an int)
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes what is pending now, whatever the pause after a failure; true when the disk holds every
    // change (always true in memory or read-only, where nothing is meant to be written).
    static bool Save();
    // Save() at the end of the program, tried a few times within about half a second.
    static bool SaveBeforeExit();

    // Why changes are not reaching the disk, or "" while they are.
    static std::string SaveProblem();
    // Durable writes of the store file since the program started.
    static long DurableWrites();

    // The whole store as one JSON object, key to value (ints as numbers, strings as strings).
    static std::string DumpJson();
    // Where Open kept what it could not read (the unreadable file, or a copy of a file whose
    // entries it set aside), or "".
    static std::string LastQuarantinedFile();
    // The entries the last Open set aside.
    static const std::vector<SetAsideEntry>& SetAsideEntries();
};

}  // namespace engine
