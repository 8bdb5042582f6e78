#pragma once
#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

// The one audio device of the program and the timeline sources measure their clips against.
class AudioSystem {
public:
    // Opened on first use: silent when the application runs headless, else SDL_mixer, falling
    // back to silent when no device can be opened.
    static AudioDevice& Device();
    // The open device, or nullptr; never opens one.
    static AudioDevice* OpenDevice();
    // Replaces the device (tests install a SilentBackend; tools may install their own).
    static void Install(std::unique_ptr<AudioDevice> device);
    // Closes the device; the next Device() opens a new one.
    static void Shutdown();

    // Seconds on the audio timeline: unscaled time, so clips go on sounding at time scale 0,
    // and deterministic in headless runs that step a fixed frame time.
    static double Now();
};

}  // namespace engine
