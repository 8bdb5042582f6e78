#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {

// A store on the temporary folder ($TMPDIR): point it at the disk the game saves to for real figures.
class PrefsFolder {
public:
    PrefsFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) _path = pattern;
        PlayerPrefs::Open(_path);
        PlayerPrefs::SetInt("level", 12);
        PlayerPrefs::SetString("name", "Player");
    }
    ~PrefsFolder() {
        PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    bool Ok() const { return !_path.empty(); }

private:
    std::string _path;
};

// One durable write of a value the size of the game's saved record.
void BM_SetStringDurable2KB(benchmark::State& state) {
    PrefsFolder folder;
    if (!folder.Ok()) return state.SkipWithError("no temporary folder");
    std::string record(2048, 'r');
    int i = 0;
    for (auto _ : state) {
        record[0] = static_cast<char>('a' + (i++ & 15));  // a real change, so every write reaches the disk
        PlayerPrefs::SetString("record", record);
    }
}
BENCHMARK(BM_SetStringDurable2KB)->Unit(benchmark::kMicrosecond);

void BM_SetIntDurable(benchmark::State& state) {
    PrefsFolder folder;
    if (!folder.Ok()) return state.SkipWithError("no temporary folder");
    int i = 0;
    for (auto _ : state) PlayerPrefs::SetInt("coins", i++);
}
BENCHMARK(BM_SetIntDurable)->Unit(benchmark::kMicrosecond);

}  // namespace
