#pragma once
#include <cstdint>

// How a popup's panel opens and closes; stored as its number in content.
enum class PopupTweenType : int32_t { Scale = 0,
                                      Position = 1,
                                      Static = 2,
                                      Fade = 3 };
