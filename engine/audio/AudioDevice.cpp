/*
 * Hands out voice ids from one process-wide atomic counter, skipping 0 on wrap.
 */
#include "engine/audio/AudioDevice.h"

#include <atomic>

namespace engine {

VoiceId AudioDevice::NewVoiceId() {
    static std::atomic<VoiceId> next{1};
    VoiceId id = next++;
    if (id == 0) id = next++;  // wrapped
    return id;
}

}  // namespace engine
