#include "engine/audio/AudioSystem.h"

#include "engine/audio/detail/SdlMixerBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
std::unique_ptr<AudioDevice>& Current() {
    // Never destroyed: sources that die during static destruction may still ask for it.
    // The program closes the device through Shutdown().
    static auto* device = new std::unique_ptr<AudioDevice>();
    return *device;
}
}  // namespace

AudioDevice& AudioSystem::Device() {
    auto& device = Current();
    if (!device) {
        if (!Application::IsHeadless()) device = SdlMixerBackend::Open();
        if (!device) device = std::make_unique<SilentBackend>();
        Log::Info("Audio: ", device->Name());
    }
    return *device;
}

AudioDevice* AudioSystem::OpenDevice() { return Current().get(); }

void AudioSystem::Install(std::unique_ptr<AudioDevice> device) {
    Current().reset();  // close the old one first: two mixers cannot be open at once
    Current() = std::move(device);
}

void AudioSystem::Shutdown() { Current().reset(); }

double AudioSystem::Now() { return Time::UnscaledTimeAsDouble(); }

}  // namespace engine
