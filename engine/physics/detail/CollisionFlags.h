/*
 * Stores the touched sides as separate bits, so one move can gather several: Sides | Below is 1 |
 * 4 = 5.
 */
#pragma once

namespace engine {

// Which sides of a character touched something during a move.
enum class CollisionFlags : int { None = 0,
                                  Sides = 1,
                                  Above = 2,
                                  Below = 4 };

inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
inline CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
// True when at least one bit is shared; asking for None gives false.
inline bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

}  // namespace engine
