/*
 * Holds mono 16-bit samples and writes them out as a WAV file in memory, byte by byte through
 * small little-endian helpers.
 */
#include "engine/audio/AudioClip.h"

#include <stdexcept>

namespace engine {
namespace {
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    // Lowest byte first: 44100 is 0xAC44 and becomes 44 AC 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}
}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples)
    : _name(std::move(name)), _sampleRate(sampleRate), _samples(std::move(samples)) {
    // Length divides by the rate, so zero must not get through. The message uses _name because the
    // parameter has been moved from.
    if (_sampleRate <= 0) throw std::invalid_argument("audio clip \"" + _name + "\": sample rate must be positive");
}

float AudioClip::Length() const { return static_cast<float>(static_cast<double>(_samples.size()) / _sampleRate); }

std::vector<uint8_t> AudioClip::EncodeWav() const {
    const uint32_t dataBytes = static_cast<uint32_t>(_samples.size() * sizeof(int16_t));
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes minus 8.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<uint32_t>(_sampleRate));
    // Bytes per second: one channel of two bytes per sample.
    Put32(out, static_cast<uint32_t>(_sampleRate) * 2);
    Put16(out, 2);   // block align
    Put16(out, 16);  // bits per sample
    PutTag(out, "data");
    Put32(out, dataBytes);
    // WAV is little-endian whatever the host is.
    for (int16_t s : _samples) Put16(out, static_cast<uint16_t>(s));
    return out;
}

}  // namespace engine
