/*
 * Holds one atomic volume per group, so threads may read and set it without a lock.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {
std::atomic<float> volumes[2] = {1.f, 1.f};
}  // namespace

float AudioMixer::Volume(AudioGroup group) { return volumes[static_cast<int>(group) & 1].load(); }

void AudioMixer::SetVolume(AudioGroup group, float volume) {
    // NaN and infinities become full volume; clamp would let NaN through.
    volumes[static_cast<int>(group) & 1] = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
}

void AudioMixer::ResetForTests() {
    volumes[0] = 1.f;
    volumes[1] = 1.f;
}

}  // namespace engine
