#pragma once

namespace engine::sdk {

// Where the mediation SDK places an ad view on the screen.
enum class AdViewPosition { TopCenter,
                            BottomCenter,
                            CenterLeft,
                            Centered };

}  // namespace engine::sdk
