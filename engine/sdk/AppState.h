#pragma once

namespace engine::sdk {

// The application went to the background or came back, as the ad network reports it.
enum class AppState { Background,
                      Foreground };

inline const char* AppStateName(AppState state) { return state == AppState::Foreground ? "Foreground" : "Background"; }

}  // namespace engine::sdk
