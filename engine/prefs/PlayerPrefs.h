#pragma once
#include <string>

namespace engine {

// The platform's key-value store: integers and strings by key, in one file under the data folder.
// Every write is durable (temp file, fsync, rename, fsync of the folder); the previous file is kept
// as "<file>.bak". A file that cannot be read is moved aside under a new name and the store
// starts empty, with a warning in the log.
class PlayerPrefs {
public:
    // Opens (or creates) the store in `dataDir`. Called once by the program at start; tests call it
    // with a temporary folder. Until it is called the store lives in memory only.
    static void Open(const std::string& dataDir);
    static void Close();                  // back to the in-memory store, empty
    static std::string DataDir();         // "" while in memory
    static std::string FilePath();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();                   // writes are already durable; kept for callers that flush

    // The whole store as one JSON object, key to value (ints as numbers, strings as strings).
    static std::string DumpJson();
    // What Open did with an unreadable file: the path it was moved to, or "".
    static std::string LastQuarantinedFile();
};

}  // namespace engine
