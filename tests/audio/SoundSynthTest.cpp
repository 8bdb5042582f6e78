/*
 * Renders small JSON sound definitions to 16-bit samples and checks their pitch, length, loudness,
 * repeatability and error messages. Pitch is judged without a spectrum: ZeroCrossings counts sign
 * changes in a window of samples, and a test compares that count with a known frequency or with
 * another window. Bad definitions must throw a SoundDefinitionError that names the sound. The last
 * test takes a clip made by hand, encodes it as WAV and reads the bytes back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/audio/detail/SoundSynth.h"

using engine::SoundDefinitionError;
using engine::SoundSynth;

namespace {

// Counts sign changes between neighbours in [from, to). Zero counts as positive, so a silent
// window gives 0. Starting at from + 1 keeps s[i - 1] inside the window; `to` must not exceed the
// sample count.
int ZeroCrossings(const std::vector<int16_t>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i)
        if ((s[i] >= 0) != (s[i - 1] >= 0)) ++n;
    return n;
}

TEST(SoundSynthTest, ToneHasTheAskedPitchLengthAndPeak) {
    auto clip = SoundSynth::Render("a", R"({"peak": 0.5, "events": [{"wave": "sine", "freq": 441, "length": 1}]})");
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_EQ(clip->SampleCount(), 22050u);
    // One second at 441 Hz gives 2 * 441 = 882 crossings.
    EXPECT_NEAR(ZeroCrossings(clip->Samples(), 0, clip->SampleCount()), 882, 3);  // two per cycle
    int peak = 0;
    for (int16_t s : clip->Samples()) peak = std::max(peak, std::abs(int(s)));
    EXPECT_NEAR(peak, 0.5 * 32767, 2);
}

TEST(SoundSynthTest, SweepRaisesThePitch) {
    auto clip = SoundSynth::Render("s", R"({"events": [{"wave": "square", "freq": 200, "to": 1600, "length": 1}]})");
    const auto& s = clip->Samples();
    // The ends of the sweep differ by a factor of 8, but each window averages an eighth of it. A
    // linear sweep would give about 287 Hz against 1512 Hz, a factor of 5.3, so the test asks only
    // for more than 4.
    int early = ZeroCrossings(s, 0, s.size() / 8), late = ZeroCrossings(s, s.size() * 7 / 8, s.size());
    EXPECT_GT(late, early * 4);
}

TEST(SoundSynthTest, MusicLastsItsBarsExactly) {
    auto clip = SoundSynth::Render("m", R"({"tempo": 120, "bars": 2, "beatsPerBar": 3,
        "tracks": [{"wave": "triangle", "notes": "C4 E4 G4:2"}],
        "drums": {"steps": 2, "kick": "x.x.", "hat": "xxxxxx"}})");
    // Two bars of three beats at 120 beats a minute: 6 * 0.5 s = 3 s.
    EXPECT_NEAR(clip->Length(), 2 * 3 * 0.5, 1e-4);  // the track repeats to fill both bars
    const auto& s = clip->Samples();
    int lastBar = 0;
    // Looks at the second half only, which is the second bar, so music that stops after one pass
    // fails here.
    for (size_t i = s.size() / 2; i < s.size(); ++i) lastBar = std::max(lastBar, std::abs(int(s[i])));
    EXPECT_GT(lastBar, 5000);
}

TEST(SoundSynthTest, SameDefinitionGivesTheSameSamplesAndNoiseDependsOnTheName) {
    const std::string def = R"({"events": [{"wave": "noise", "length": 0.2, "lowpass": 3000}]})";
    EXPECT_EQ(SoundSynth::Render("n", def)->Samples(), SoundSynth::Render("n", def)->Samples());
    // The same definition under another name must give other noise, while the line above needs
    // equal noise for an equal name.
    EXPECT_NE(SoundSynth::Render("n", def)->Samples(), SoundSynth::Render("m", def)->Samples());
}

TEST(SoundSynthTest, RepeatsStepInPitchAndSpaceOut) {
    auto clip = SoundSynth::Render(
        "r", R"({"events": [{"wave": "square", "freq": 400, "length": 0.1, "repeat": 3, "every": 0.2, "step": 12}]})");
    // The repeats start at 0, 0.2 and 0.4 s and last 0.1 s each, so the clip ends at 0.5 s.
    EXPECT_NEAR(clip->Length(), 0.5, 1e-4);
    const auto& s = clip->Samples();
    const size_t r = 22050;
    // Both windows stay 0.01 s inside their note, away from its start and end.
    int first = ZeroCrossings(s, r * 0.01, r * 0.09), third = ZeroCrossings(s, r * 0.41, r * 0.49);
    // Two steps of 12 semitones turn 400 Hz into 1600 Hz. Over 0.08 s that is about 64 crossings
    // against 256.
    EXPECT_NEAR(third, first * 4, 4);                    // two octaves up
    EXPECT_EQ(ZeroCrossings(s, r * 0.12, r * 0.18), 0);  // the gap is silent
}

TEST(SoundSynthTest, BadDefinitionsSayWhatIsWrong) {
    struct Case {
        const char* Json;
        const char* Message;
    };
    // Message is a fragment that the error text must contain, not the whole text. The misspelt key
    // has to stay, as an unknown key is what that case tests. The case that starts at 59 s and
    // lasts 5 s would end at 64 s, past the limit of 60.
    const Case cases[] = {
        {"{not json", "not valid JSON"},
        {R"([1, 2])", "must be a JSON object"},
        {R"({})", "needs \"events\", \"tracks\" or \"drums\""},
        {R"({"events": [{"wave": "sine", "lenght": 1}]})", "unknown key \"lenght\""},
        {R"({"events": [{"wave": "organ"}]})", "\"wave\" must be"},
        {R"({"events": [{"freq": -5}]})", "\"freq\" must be a number from"},
        {R"({"events": [{"freq": 20000}]})", "\"freq\" must be a number from"},
        {R"({"rate": 16000, "events": [{}]})", "\"rate\" must be 22050 or 44100"},
        {R"({"events": [{"length": 0.1, "level": 0}]})", "renders silence"},
        {R"({"events": [{"at": 59, "length": 5}]})", "more than 60 s"},
        {R"({"events": {"wave": "sine"}})", "\"events\" must be a list"},
        {R"({"tracks": [{"notes": "C4"}]})", "need a \"tempo\""},
        {R"({"tempo": 100, "tracks": [{"notes": "H4"}]})", "\"H4\" is not a note"},
        {R"({"tempo": 100, "tracks": [{"notes": "C4:0"}]})", "number of beats above 0"},
        {R"({"tempo": 100, "tracks": [{"notes": "  "}]})", "holds no notes"},
        {R"({"tempo": 100, "drums": {"kick": "x.o."}})", "drum patterns use"},
        {R"({"tempo": 100, "bars": 1, "length": 2, "drums": {"kick": "x"}})", "not both"},
        {R"({"events": [{"repeat": 2.5}]})", "whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Json);
        try {
            SoundSynth::Render("bad", c.Json);
            // Reached only if Render returns. The failure is recorded and the loop goes on to the
            // next case, while an exception of another type would end the test.
            ADD_FAILURE() << "accepted";
        } catch (const SoundDefinitionError& e) {
            EXPECT_NE(std::strstr(e.what(), c.Message), nullptr) << e.what();
            EXPECT_NE(std::strstr(e.what(), "sound \"bad\""), nullptr) << e.what();
        }
    }
}

TEST(SoundSynthTest, WavHeaderDescribesTheClip) {
    engine::AudioClip clip("w", 22050, {1, -1, 300});
    auto wav = clip.EncodeWav();
    // A 44-byte header and three samples of two bytes.
    ASSERT_EQ(wav.size(), 44u + 6u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    // Reads a little-endian field. The top byte is widened before its shift, since a value of 128
    // or more moved up 24 bits does not fit in an int.
    auto u32 = [&](size_t at) { return wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 | uint32_t(wav[at + 3]) << 24; };
    EXPECT_EQ(u32(4), 42u);      // bytes after this field
    EXPECT_EQ(u32(24), 22050u);  // sample rate
    EXPECT_EQ(u32(40), 6u);      // data bytes
    // The third sample starts at 44 + 2 * 2 = 48. 300 is 256 + 44, so the low byte is 44 and the
    // high byte 1.
    EXPECT_EQ(wav[48], 300 & 0xff);
    EXPECT_EQ(wav[49], 300 >> 8);
}

}  // namespace
