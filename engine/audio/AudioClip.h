#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory: 16-bit mono PCM at one sample rate, known by its name.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples);

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    const std::vector<int16_t>& Samples() const { return _samples; }
    size_t SampleCount() const { return _samples.size(); }
    // Seconds.
    float Length() const;

    // The clip as a complete RIFF/WAVE file (what the mixer loads from memory).
    std::vector<uint8_t> EncodeWav() const;

private:
    std::string _name;
    int _sampleRate;
    std::vector<int16_t> _samples;
};

}  // namespace engine
