/*
 * Checks the row named in a sweep argument, then places the saved record on it. Parse has to
 * succeed first, because PlaceRecord indexes the role list without a range check.
 */
#include "app/sweep/SweepRow.h"

#include <charconv>

#include "app/sweep/SweepJob.h"
#include "data/VexSave.h"
#include "game/LevelModels.h"

namespace SweepRow {

bool Parse(const std::string& text, std::string& table, int& row, std::string& error) {
    const auto colon = text.find(':');
    table = text.substr(0, colon);
    // Without a colon the whole text is the table and the number is empty, so "campaign" alone
    // fails at the row check below.
    const std::string number = colon == std::string::npos ? "" : text.substr(colon + 1);
    const bool isCampaign = table == SweepJob::Campaign;
    if (!isCampaign && table != SweepJob::Role) {
        error = "--sweep-row takes campaign:ROW or role:ROW, not \"" + text + "\"";
        return false;
    }
    const int rows = static_cast<int>(isCampaign ? LevelModels::DataList().size() : LevelModels::DataRoleList().size());
    auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), row);
    // from_chars stops at the first character it cannot use, so comparing ptr with the end refuses
    // "3x".
    if (number.empty() || ec != std::errc() || ptr != number.data() + number.size() || row < 0 || row >= rows) {
        error = "--sweep-row: the " + table + " table has rows 0 to " + std::to_string(rows - 1) + ", not \"" + number + "\"";
        return false;
    }
    return true;
}

std::optional<LevelConfig> PlaceRecord(const std::string& table, int row, unsigned seed) {
    VexSave::Init();
    int playId = row;
    std::optional<LevelConfig> role;
    if (table == SweepJob::Role) {
        role = LevelModels::DataRoleList()[static_cast<size_t>(row)];
        // Row 2 with seed 3 gives 5 % 4, map 1; the next seed gives map 2.
        const int map = static_cast<int>((static_cast<unsigned>(row) + seed) % 4u);
        for (const LevelConfig& c : LevelModels::DataList())
            if (c.PlayId >= LevelModels::FirstRandomPlayId && c.Id == map) {
                playId = c.PlayId;
                break;
            }
    }
    LevelModels::GetData().PlayId = playId;
    VexSave::SaveVexConfig();
    return role;
}

}  // namespace SweepRow
