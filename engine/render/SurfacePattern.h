#pragma once
#include <cstdint>

namespace engine {

// A pattern the lit shader paints over a mesh's colour from the world position, so floors and
// walls read as materials without texture files. Scene files store the number.
//   Planks     boards along X with staggered seams and grain (wooden floors)
//   Tiles      square tiles with grout (kitchens, bathrooms, school floors)
//   Wallpaper  soft vertical stripes with a skirting band at the foot of the wall
//   Grass      blotchy lawn with blades of lighter and darker green
//   Paving     asphalt speckle under large slabs (paths, playgrounds, car parks)
//   Checker    large two-tone squares (shop floors)
enum class SurfacePattern : int32_t { None = 0,
                                      Planks = 1,
                                      Tiles = 2,
                                      Wallpaper = 3,
                                      Grass = 4,
                                      Paving = 5,
                                      Checker = 6 };

inline constexpr int SurfacePatternCount = 7;

}  // namespace engine
