#pragma once

// Template names of the pooled effects in the general pool.
struct PoolConstants {
    static constexpr const char* PlayerDeath = "Pool_PlayerDeath";  // declared; nothing spawns it
    static constexpr const char* Catch = "Pool_Catch";
    static constexpr const char* ClaimItem = "Pool_ClaimItems";
};
