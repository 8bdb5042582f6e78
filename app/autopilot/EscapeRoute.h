#pragma once

#include <vector>

#include "engine/core/Math.h"

class ThreatMap;

// The best way out from `me`: reached well before anything after the player gets there, clear
// of the rest on the way, with room to run on. `route` starts at `me`; false when none is found.
bool PlanEscape(const ThreatMap& threats, const engine::Vector3& me, std::vector<engine::Vector3>& route);
