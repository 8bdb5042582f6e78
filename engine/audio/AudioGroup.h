#pragma once

namespace engine {

// What a source plays, for the player's two volume settings.
enum class AudioGroup : int { Effects = 0,
                              Music = 1 };

}  // namespace engine
