/*
 * Loads each name that SoundUtils lists, through AudioClips, and checks that it gives an audible
 * clip of a fitting length, that no two clips are alike and that the folder and the lists agree.
 * Vocabulary joins the sound and music names for the tests that need both. To compare clips by ear
 * rather than by sample, each one is reduced to a Fingerprint, and Distance adds up how far two of
 * them differ. The assets root is set once, before the first test loads anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "engine/audio/AudioClips.h"
#include "engine/scene/Resources.h"
#include "framework/SoundUtils.h"

using engine::AudioClip;
using engine::AudioClips;

namespace {

// The shipped definitions, synthesised once for the whole suite.
class SoundVocabularyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Resources::SetAssetsRoot(HIDESEEK_ASSETS_DIR);
        // Clips that an earlier suite loaded must not stand in for those under this root.
        AudioClips::UnloadAll();
    }
    static void TearDownTestSuite() { AudioClips::UnloadAll(); }

    static std::vector<std::string> Vocabulary() {
        std::vector<std::string> all = SoundUtils::SoundNames();
        // begin() and end() come from two calls, so this relies on MusicNames() returning a
        // reference to one list and not a fresh copy.
        all.insert(all.end(), SoundUtils::MusicNames().begin(), SoundUtils::MusicNames().end());
        return all;
    }
};

// A coarse description of how a clip sounds: its length, and per sixteenth of it the loudness
// (relative to the loudest part) and the zero-crossing rate (a stand-in for pitch/brightness).
struct Fingerprint {
    static constexpr int Parts = 16;
    double Seconds = 0;
    std::array<double, Parts> Loudness{};
    std::array<double, Parts> Crossings{};

    // The clip must hold some sound: the last step divides by the loudest part, and a silent clip
    // would make each loudness NaN.
    explicit Fingerprint(const AudioClip& clip) {
        const auto& s = clip.Samples();
        Seconds = clip.Length();
        double loudest = 0;
        for (int p = 0; p < Parts; ++p) {
            // Multiplying before dividing spreads the remainder over the parts and loses no
            // sample: 100 samples are cut at 0, 6, 12, 18, 25 and so on up to 100.
            size_t from = s.size() * p / Parts, to = s.size() * (p + 1) / Parts;
            double sum = 0;
            int crossings = 0;
            for (size_t i = from; i < to; ++i) {
                sum += double(s[i]) * s[i];
                // The first sample of a part is not compared with the one before it, so a crossing
                // right on a border counts for neither part.
                if (i > from && (s[i] >= 0) != (s[i - 1] >= 0)) ++crossings;
            }
            Loudness[p] = std::sqrt(sum / std::max<size_t>(1, to - from));
            // Crossings per second, so clips of different rates and lengths compare: a 441 Hz tone
            // gives about 882. The minimum of 1 avoids dividing by zero in clips shorter than 16
            // samples.
            Crossings[p] = crossings * clip.SampleRate() / double(std::max<size_t>(1, to - from));
            loudest = std::max(loudest, Loudness[p]);
        }
        for (double& l : Loudness) l /= loudest;
    }

    // 0 for the same sound; the same sound pitched 20% higher scores a little under 0.2.
    double Distance(const Fingerprint& o) const {
        // The logarithm treats both directions alike: twice as long and half as long each add
        // 0.69.
        double d = std::abs(std::log(Seconds / o.Seconds));
        double shape = 0, pitch = 0;
        for (int p = 0; p < Parts; ++p) {
            shape += std::abs(Loudness[p] - o.Loudness[p]);
            // Adding 50 keeps the logarithm finite for parts without crossings and softens
            // differences at low rates: 0 against 50 adds 0.69, 1000 against 1050 only 0.05.
            pitch += std::abs(std::log((Crossings[p] + 50) / (o.Crossings[p] + 50)));
        }
        return d + (shape + pitch) / Parts;
    }
};

TEST_F(SoundVocabularyTest, EveryNameHasAnAudibleClip) {
    for (const std::string& name : Vocabulary()) {
        SCOPED_TRACE(name);
        std::shared_ptr<const AudioClip> clip;
        ASSERT_NO_THROW(clip = AudioClips::Load(name));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), name);
        EXPECT_TRUE(clip->SampleRate() == 22050 || clip->SampleRate() == 44100);
        EXPECT_GT(clip->Length(), 0.02f);
        int peak = 0;
        double energy = 0;
        for (int16_t s : clip->Samples()) {
            peak = std::max(peak, std::abs(int(s)));
            energy += double(s) * s;
        }
        EXPECT_GT(peak, 8000) << "too quiet";
        // A single click could pass the peak check. Twenty samples at 8000 in a second of silence
        // at 22050 Hz have an RMS of only about 241.
        EXPECT_GT(std::sqrt(energy / clip->SampleCount()), 1000) << "mostly silence";
    }
}

TEST_F(SoundVocabularyTest, MusicsAreLoopsOfSeveralSecondsAndSoundsAreShort) {
    for (const std::string& name : SoundUtils::MusicNames()) {
        SCOPED_TRACE(name);
        EXPECT_GE(AudioClips::Load(name)->Length(), 4.f);
    }
    for (const std::string& name : SoundUtils::SoundNames()) {
        SCOPED_TRACE(name);
        EXPECT_LE(AudioClips::Load(name)->Length(), 3.5f);
    }
}

TEST_F(SoundVocabularyTest, EveryTwoClipsSoundDifferent) {
    const std::vector<std::string> names = Vocabulary();
    std::vector<Fingerprint> prints;
    // The loaded clip is only sure to live until the end of this statement, which is enough
    // because Fingerprint keeps numbers and no reference to the samples.
    for (const std::string& name : names) prints.emplace_back(*AudioClips::Load(name));
    for (size_t a = 0; a < names.size(); ++a)
        for (size_t b = a + 1; b < names.size(); ++b) {
            EXPECT_NE(AudioClips::Load(names[a])->Samples(), AudioClips::Load(names[b])->Samples());
            // The limit lies above the 0.2 of a sound pitched 20% higher, so a mere shift of that
            // size counts as alike.
            EXPECT_GT(prints[a].Distance(prints[b]), 0.25) << names[a] << " and " << names[b] << " sound alike";
        }
}

TEST_F(SoundVocabularyTest, TheFolderHoldsExactlyTheVocabulary) {
    const std::vector<std::string> vocabulary = Vocabulary();
    const std::set<std::string> expected(vocabulary.begin(), vocabulary.end());
    // The set drops duplicates, so a name listed twice makes it smaller than the list.
    EXPECT_EQ(expected.size(), vocabulary.size()) << "a name is listed twice";
    const std::vector<std::string> found = AudioClips::Names();
    EXPECT_EQ(std::set<std::string>(found.begin(), found.end()), expected);
    EXPECT_EQ(AudioClips::LoadAll(), static_cast<int>(expected.size()));
}

}  // namespace
