/*
 * Turns a JSON sound definition into 16-bit PCM. Parse validates the text into a Definition,
 * stopping at the first error with an exception; Render then picks the length, allocates a float
 * buffer and lets one Renderer add every event, track note and drum hit into it through Tone. The
 * mix is scaled so that its loudest sample reaches the wanted peak, which makes levels relative to
 * each other. Noise comes from a generator seeded with the sound's name, so the same name and
 * definition give the same noise.
 */
#include "engine/audio/detail/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

namespace engine {
namespace {
using json = nlohmann::json;
constexpr double TwoPi = 6.283185307179586;
constexpr long ControlStep = 16;  // samples between pitch and loudness updates
constexpr size_t SineTableSize = 4096;

[[noreturn]] void Fail(const std::string& message) { throw SoundDefinitionError(message); }

std::string Format(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Reads the keys of one JSON object and rejects any it did not ask for, so typos are caught.
class Reader {
public:
    Reader(const json& object, std::string where) : _object(object), _where(std::move(where)) {
        if (!_object.is_object()) Fail(_where + ": must be a JSON object");
    }
    bool Has(const std::string& key) const { return _object.contains(key); }

    double Number(const std::string& key, double fallback, double lo, double hi) {
        _used.insert(key);
        // The fallback skips the range check, so callers can use 0 for "not given" even where the
        // smallest accepted value is higher, as with "tempo", whose range starts at 20.
        if (!Has(key)) return fallback;
        const json& v = _object.at(key);
        if (!v.is_number() || v.get<double>() < lo || v.get<double>() > hi || std::isnan(v.get<double>()))
            Fail(_where + ": \"" + key + "\" must be a number from " + Format(lo) + " to " + Format(hi));
        return v.get<double>();
    }
    int Int(const std::string& key, int fallback, int lo, int hi) {
        double v = Number(key, fallback, lo, hi);
        if (v != std::floor(v)) Fail(_where + ": \"" + key + "\" must be a whole number");
        return static_cast<int>(v);
    }
    std::string String(const std::string& key, const std::string& fallback) {
        _used.insert(key);
        if (!Has(key)) return fallback;
        const json& v = _object.at(key);
        if (!v.is_string()) Fail(_where + ": \"" + key + "\" must be a string");
        return v.get<std::string>();
    }
    const json& Array(const std::string& key) {
        _used.insert(key);
        // at() throws a JSON exception, not SoundDefinitionError, when the key is missing, so
        // callers test Has first.
        const json& v = _object.at(key);
        if (!v.is_array()) Fail(_where + ": \"" + key + "\" must be a list");
        return v;
    }
    const json& Object(const std::string& key) {
        _used.insert(key);
        return _object.at(key);
    }
    void Skip(const std::string& key) { _used.insert(key); }
    // Call it after the last read: a key counts as known once a getter or Skip has named it, so an
    // early call would reject valid keys.
    void Finish() const {
        for (auto it = _object.begin(); it != _object.end(); ++it)
            if (!_used.count(it.key())) Fail(_where + ": unknown key \"" + it.key() + "\"");
    }
    const std::string& Where() const { return _where; }

private:
    const json& _object;
    std::string _where;
    std::set<std::string> _used;
};

enum class Wave { Sine,
                  Square,
                  Triangle,
                  Saw,
                  Noise };

// How one tone sounds, shared by events, tracks and drums. Attack, Decay and Release are seconds,
// and Sustain is the level factor held after the decay.
struct Voice {
    Wave Shape = Wave::Sine;
    double Level = 1;
    double Duty = 0.5;
    double Attack = 0.005, Decay = 0, Sustain = 1, Release = 0.02;
    double VibratoRate = 0, VibratoDepth = 0;  // Hz, semitones
    double TremoloRate = 0, TremoloDepth = 0;  // Hz, 0..1
    double Lowpass = 0, Highpass = 0;          // Hz, 0 = off
};

struct Event {
    Voice V;
    double At = 0, Length = 0.1;
    double Freq = 440, To = 0;  // To 0: no sweep
    bool Exponential = true;
    int Repeat = 1;
    double Every = 0, Step = 0, Fall = 1;  // seconds, semitones and level factor per repeat
};

struct Note {
    double Beat = 0, Beats = 1;
    std::vector<double> Freqs;  // empty: rest
};

struct Track {
    Voice V;
    // Share of a note's length that sounds; at 0.9 a 0.5 s note stops after 0.45 s, which
    // separates it from the next.
    double Gate = 0.9;
    std::vector<Note> Notes;
    double TotalBeats = 0;
};

// Each pattern character is one step and Steps is the number of steps per beat, so at 4 a
// 16-character pattern covers 4 beats.
struct Drums {
    int Steps = 4;
    std::string Kick, Snare, Hat;
    double Level = 1;
};

// A validated sound. Length, Tempo and Bars stay 0 when the definition leaves them out, and Render
// tests for that.
struct Definition {
    int Rate = 22050;
    double Peak = 0.8;
    double Length = 0;
    double Tempo = 0;
    int BeatsPerBar = 4, Bars = 0;
    std::vector<Event> Events;
    std::vector<Track> Tracks;
    std::optional<Drums> Drum;
};

Wave ParseWave(const std::string& name, const std::string& where) {
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "triangle") return Wave::Triangle;
    if (name == "saw") return Wave::Saw;
    if (name == "noise") return Wave::Noise;
    Fail(where + ": \"wave\" must be sine, square, triangle, saw or noise, not \"" + name + "\"");
}

// Levels and envelope times fall back to what v already holds, so a caller can preset its own
// defaults, as Parse does with a longer release for tracks. Naming a vibrato or tremolo rate alone
// gives it a depth of 0.5.
void ReadVoice(Reader& r, Voice& v, int rate) {
    const double nyquist = rate / 2.0;
    v.Shape = ParseWave(r.String("wave", "sine"), r.Where());
    v.Level = r.Number("level", v.Level, 0, 4);
    v.Duty = r.Number("duty", v.Duty, 0.05, 0.95);
    v.Attack = r.Number("attack", v.Attack, 0, 10);
    v.Decay = r.Number("decay", v.Decay, 0, 10);
    v.Sustain = r.Number("sustain", v.Sustain, 0, 1);
    v.Release = r.Number("release", v.Release, 0, 10);
    v.VibratoRate = r.Number("vibrato", 0, 0, 100);
    v.VibratoDepth = r.Number("vibratoDepth", v.VibratoRate > 0 ? 0.5 : 0, 0, 24);
    v.TremoloRate = r.Number("tremolo", 0, 0, 100);
    v.TremoloDepth = r.Number("tremoloDepth", v.TremoloRate > 0 ? 0.5 : 0, 0, 1);
    v.Lowpass = r.Number("lowpass", 0, 0, nyquist);
    v.Highpass = r.Number("highpass", 0, 0, nyquist);
}

// "C4", "F#3", "Bb5"; chords join pitches with "+".
double PitchToFreq(const std::string& pitch, int octaveShift, const std::string& where) {
    // Semitones above C, because octave numbers change at C and not at A.
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (pitch.size() < 2 || pitch[0] < 'A' || pitch[0] > 'G') Fail(where + ": \"" + pitch + "\" is not a note");
    int semi = semis[pitch[0] - 'A'];
    size_t i = 1;
    if (pitch[i] == '#' || pitch[i] == 'b') semi += pitch[i++] == '#' ? 1 : -1;
    if (i + 1 != pitch.size() || pitch[i] < '0' || pitch[i] > '9')
        Fail(where + ": \"" + pitch + "\" is not a note (letter, optional # or b, octave 0 to 9)");
    // MIDI numbering, with C4 at 12 * 5 + 0 = 60 and A4 at 60 + 9 = 69, the 440 Hz reference.
    // Every 12 steps double the frequency, so A5 gives 880 Hz. A flat on C simply drops below the
    // octave: Cb4 is 59, the same as B3.
    int midi = 12 * (pitch[i] - '0' + 1) + semi + 12 * octaveShift;
    return 440.0 * std::exp2((midi - 69) / 12.0);
}

// Reads whitespace-separated tokens and places each where the previous one ended. "C4+E4:2 - G4"
// gives a two-beat chord at beat 0, a one-beat rest at 2 and G4 at 3, four beats in total.
void ReadNotes(const std::string& text, int octaveShift, Track& track, const std::string& where) {
    std::istringstream in(text);
    std::string token;
    double beat = 0;
    while (in >> token) {
        Note note;
        note.Beat = beat;
        std::string pitches = token;
        if (size_t colon = token.find(':'); colon != std::string::npos) {
            pitches = token.substr(0, colon);
            std::string length = token.substr(colon + 1);
            char* end = nullptr;
            note.Beats = std::strtod(length.c_str(), &end);
            // strtod stops at the first character it cannot use, so anything left over is an
            // error; the negated comparison also catches NaN.
            if (length.empty() || *end != '\0' || !(note.Beats > 0) || note.Beats > 64)
                Fail(where + ": \"" + token + "\": the length after ':' must be a number of beats above 0");
        }
        if (pitches != "-") {
            size_t start = 0;
            for (;;) {
                size_t plus = pitches.find('+', start);
                // When no "+" is left, plus is npos and the oversized count makes substr run to
                // the end; an empty part, as in "C4+", fails in PitchToFreq.
                note.Freqs.push_back(PitchToFreq(pitches.substr(start, plus - start), octaveShift, where));
                if (plus == std::string::npos) break;
                start = plus + 1;
            }
        }
        // Rests advance the beat too, so a trailing rest lengthens the track and is kept when the
        // track repeats.
        beat += note.Beats;
        track.Notes.push_back(std::move(note));
    }
    if (track.Notes.empty()) Fail(where + ": \"notes\" holds no notes");
    track.TotalBeats = beat;
}

void CheckPattern(const std::string& pattern, const std::string& where) {
    for (char c : pattern)
        if (c != 'x' && c != 'X' && c != '.')
            Fail(where + ": drum patterns use 'x' (hit), 'X' (accent) and '.' (rest), not '" + std::string(1, c) + "'");
}

Definition Parse(const std::string& name, const std::string& text) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        Fail("sound \"" + name + "\": not valid JSON: " + e.what());
    }
    Definition d;
    Reader r(root, "sound \"" + name + "\"");
    r.Skip("comment");
    d.Rate = r.Int("rate", d.Rate, 8000, 48000);
    if (d.Rate != 22050 && d.Rate != 44100) Fail(r.Where() + ": \"rate\" must be 22050 or 44100");
    d.Peak = r.Number("peak", d.Peak, 0.05, 1);
    d.Length = r.Number("length", 0, 0.001, SoundSynth::MaxLength);
    d.Tempo = r.Number("tempo", 0, 20, 400);
    d.BeatsPerBar = r.Int("beatsPerBar", 4, 1, 16);
    d.Bars = r.Int("bars", 0, 1, 64);
    if (r.Has("bars") && r.Has("length")) Fail(r.Where() + ": give \"bars\" or \"length\", not both");
    if ((r.Has("bars") || r.Has("tracks") || r.Has("drums")) && d.Tempo <= 0)
        Fail(r.Where() + ": \"tracks\", \"drums\" and \"bars\" need a \"tempo\"");

    if (r.Has("events")) {
        const json& list = r.Array("events");
        for (size_t i = 0; i < list.size(); ++i) {
            Reader e(list[i], r.Where() + " event " + std::to_string(i));
            Event ev;
            ReadVoice(e, ev.V, d.Rate);
            ev.At = e.Number("at", 0, 0, SoundSynth::MaxLength);
            ev.Length = e.Number("length", ev.Length, 0.001, SoundSynth::MaxLength);
            const double nyquist = d.Rate / 2.0;
            ev.Freq =
                e.Number("freq", ev.V.Shape == Wave::Noise ? 0 : 440, ev.V.Shape == Wave::Noise ? 0 : 10, nyquist);
            ev.To = e.Number("to", 0, 10, nyquist);
            std::string curve = e.String("curve", "exp");
            if (curve != "exp" && curve != "linear") Fail(e.Where() + ": \"curve\" must be exp or linear");
            ev.Exponential = curve == "exp";
            if (ev.V.Shape == Wave::Noise && ev.Freq == 0 && ev.To > 0)
                Fail(e.Where() + ": a noise sweep (\"to\") needs a starting \"freq\"");
            ev.Repeat = e.Int("repeat", 1, 1, 64);
            // Defaults to the event's own length, so repeats follow one another without a gap.
            ev.Every = e.Number("every", ev.Length, 0.001, SoundSynth::MaxLength);
            ev.Step = e.Number("step", 0, -48, 48);
            ev.Fall = e.Number("fall", 1, 0, 2);
            e.Finish();
            d.Events.push_back(ev);
        }
    }
    if (r.Has("tracks")) {
        const json& list = r.Array("tracks");
        for (size_t i = 0; i < list.size(); ++i) {
            Reader t(list[i], r.Where() + " track " + std::to_string(i));
            Track track;
            track.V.Release = 0.05;
            ReadVoice(t, track.V, d.Rate);
            track.Gate = t.Number("gate", track.Gate, 0.05, 1);
            int octave = t.Int("octave", 0, -4, 4);
            if (!t.Has("notes")) Fail(t.Where() + ": needs \"notes\"");
            ReadNotes(t.String("notes", ""), octave, track, t.Where());
            t.Finish();
            d.Tracks.push_back(std::move(track));
        }
    }
    if (r.Has("drums")) {
        Reader dr(r.Object("drums"), r.Where() + " drums");
        Drums drums;
        drums.Steps = dr.Int("steps", 4, 1, 8);
        drums.Kick = dr.String("kick", "");
        drums.Snare = dr.String("snare", "");
        drums.Hat = dr.String("hat", "");
        drums.Level = dr.Number("level", 1, 0, 4);
        CheckPattern(drums.Kick + drums.Snare + drums.Hat, dr.Where());
        dr.Finish();
        d.Drum = drums;
    }
    r.Finish();
    if (d.Events.empty() && d.Tracks.empty() && !d.Drum)
        Fail(r.Where() + ": needs \"events\", \"tracks\" or \"drums\"");
    return d;
}

uint32_t Seed(const std::string& name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    // Zero is swapped for 1 because the xorshift generator would stay at 0 for good.
    return h ? h : 1;
}

// Adds tones on top of what the buffer already holds, so values may pass 1 until Render scales
// them. It keeps only a reference, so the buffer must outlive it.
class Renderer {
public:
    Renderer(std::vector<float>& buffer, int rate, bool wrap, uint32_t seed)
        : _buf(buffer), _rate(rate), _wrap(wrap), _rng(seed) {}

    // One sounding voice from `start` for `duration` seconds, its pitch moving from f0 to f1.
    void Tone(const Voice& v, double start, double duration, double f0, double f1, bool exponential, double level) {
        const long first = std::lround(start * _rate);
        const long count = std::lround(duration * _rate);
        const long size = static_cast<long>(_buf.size());
        // One-pole filter weight: a cutoff of 900 Hz at a rate of 22050 gives 1 - exp(-0.256),
        // about 0.23, the share of the gap to the input that lp closes per sample. 0 switches the
        // filter off.
        const double lpA = v.Lowpass > 0 ? 1 - std::exp(-TwoPi * v.Lowpass / _rate) : 0;
        const double hpA = v.Highpass > 0 ? 1 - std::exp(-TwoPi * v.Highpass / _rate) : 0;
        // The noise draw happens for every shape, even a sine, so adding or moving a tone changes
        // the noise in the ones rendered after it.
        double phase = 0, lp = 0, hp = 0, held = Noise();
        double f = f0, amp = 0, ampStep = 0;
        for (long i = 0; i < count; ++i) {
            long index = first + i;
            if (index >= size) {
                if (!_wrap) break;
                index %= size;  // music loops: a tail past the end sounds at the start
            }
            if (i % ControlStep == 0) {
                // Pitch and loudness move slowly: worked out every few samples (loudness ramps in
                // between), which keeps synthesis of the whole vocabulary quick.
                const double t = static_cast<double>(i) / _rate;
                const double u = duration > 0 ? t / duration : 0;
                f = f0;
                // Halfway through a 160 to 45 Hz sweep the exponential curve gives about 85 Hz and
                // the linear one 102.5. The tests skip tones without a sweep and keep f0 = 0 out
                // of the division.
                if (f1 > 0 && f1 != f0 && f0 > 0) f = exponential ? f0 * std::pow(f1 / f0, u) : f0 + (f1 - f0) * u;
                if (v.VibratoRate > 0) f *= std::exp2(v.VibratoDepth * std::sin(TwoPi * v.VibratoRate * t) / 12.0);
                const double next = std::min(duration, static_cast<double>(i + ControlStep) / _rate);
                amp = Loudness(v, t, duration) * level;
                ampStep = (Loudness(v, next, duration) * level - amp) / ControlStep;
            } else {
                amp += ampStep;
            }
            phase += f / _rate;
            const bool wrapped = phase >= 1;
            // Uses floor rather than subtracting 1, as repeats with a rising step can advance more
            // than one cycle per sample.
            if (wrapped) phase -= std::floor(phase);

            double x = 0;
            switch (v.Shape) {
                case Wave::Sine:
                    x = Sine(phase);
                    break;
                case Wave::Square:
                    x = phase < v.Duty ? 1 : -1;
                    break;
                case Wave::Triangle:
                    x = 4 * std::abs(phase - 0.5) - 1;
                    break;
                case Wave::Saw:
                    x = 2 * phase - 1;
                    break;
                case Wave::Noise:
                    // Without a pitch: white noise; with one, a value held per cycle (a coarse, pitched hiss).
                    if (f <= 0 || wrapped) held = Noise();
                    x = held;
                    break;
            }
            // The low-pass runs first; the high-pass then tracks the slow part of its result in hp
            // and subtracts it.
            if (lpA > 0) x = lp += lpA * (x - lp);
            if (hpA > 0) {
                hp += hpA * (x - hp);
                x -= hp;
            }
            _buf[static_cast<size_t>(index)] += static_cast<float>(amp * x);
        }
    }

private:
    static double Loudness(const Voice& v, double t, double duration) {
        double a = v.Level * Envelope(v, t, duration);
        // Starts at full loudness and dips to 1 - TremoloDepth half a cycle later, so a depth of
        // 0.5 swings between 1 and 0.5.
        if (v.TremoloRate > 0) a *= 1 - v.TremoloDepth * 0.5 * (1 - std::cos(TwoPi * v.TremoloRate * t));
        return a;
    }
    // sin(2 pi phase) for phase in [0, 1), from a table.
    static double Sine(double phase) {
        static const std::vector<float> table = [] {
            std::vector<float> t(SineTableSize + 1);
            for (size_t i = 0; i <= SineTableSize; ++i) t[i] = static_cast<float>(std::sin(TwoPi * i / SineTableSize));
            return t;
        }();
        const double pos = phase * SineTableSize;
        const size_t i = std::min(static_cast<size_t>(pos), SineTableSize - 1);
        return table[i] + (table[i + 1] - table[i]) * (pos - i);
    }
    static double Envelope(const Voice& v, double t, double duration) {
        double attack = v.Attack > 0 ? std::min(1.0, t / v.Attack) : 1;
        // The release lies inside the duration: with 0.1 s and a release of 0.02, loudness falls
        // from 0.08 on and is at half by 0.09. Taking the smaller of attack and release below
        // keeps a tone too short for both free of jumps.
        double release = v.Release > 0 ? std::min(1.0, (duration - t) / v.Release) : 1;
        double body = 1;
        if (t > v.Attack) {
            double sinceAttack = t - v.Attack;
            body = v.Decay > 0 && sinceAttack < v.Decay ? 1 - (1 - v.Sustain) * sinceAttack / v.Decay : v.Sustain;
        }
        return std::max(0.0, std::min(attack, release) * body);
    }
    double Noise() {
        _rng ^= _rng << 13;
        _rng ^= _rng >> 17;
        _rng ^= _rng << 5;
        // _rng is never 0, so the result lies above -1 and reaches at most 1.
        return _rng / 2147483647.5 - 1.0;
    }

    std::vector<float>& _buf;
    int _rate;
    bool _wrap;
    uint32_t _rng;
};

double NaturalLength(const Definition& d) {
    double end = 0;
    // Three repeats every 0.2 s of a 0.1 s event end 2 * 0.2 + 0.1 = 0.5 s after At.
    for (const Event& e : d.Events) end = std::max(end, e.At + (e.Repeat - 1) * e.Every + e.Length);
    const double beat = d.Tempo > 0 ? 60.0 / d.Tempo : 0;
    for (const Track& t : d.Tracks) end = std::max(end, t.TotalBeats * beat);
    if (d.Drum) {
        size_t steps = std::max({d.Drum->Kick.size(), d.Drum->Snare.size(), d.Drum->Hat.size()});
        // The longest drum tone lasts 0.16 s, so the extra 0.2 s lets a hit on the last step ring
        // out.
        end = std::max(end, steps * beat / d.Drum->Steps + 0.2);
    }
    return end;
}

void RenderDrums(Renderer& out, const Drums& drums, double beat, double loopEnd, bool repeat) {
    // All four voices have Sustain 0 and an attack plus decay shorter than the tone length used
    // below, so each hit dies away by itself; the kick takes 0.141 s of its 0.16.
    Voice kick;
    kick.Attack = 0.001, kick.Decay = 0.14, kick.Sustain = 0, kick.Release = 0.02;
    Voice snare;
    snare.Shape = Wave::Noise, snare.Highpass = 900, snare.Attack = 0.001, snare.Decay = 0.12, snare.Sustain = 0;
    Voice body;
    body.Shape = Wave::Triangle, body.Attack = 0.001, body.Decay = 0.07, body.Sustain = 0;
    Voice hat;
    hat.Shape = Wave::Noise, hat.Highpass = 7000, hat.Attack = 0.001, hat.Decay = 0.035, hat.Sustain = 0;
    const double step = beat / drums.Steps;
    auto play = [&](const std::string& pattern, auto&& hit) {
        if (pattern.empty()) return;
        for (size_t i = 0;; ++i) {
            double at = i * step;
            // A looping sound cycles the pattern up to the loop end, otherwise it plays once. The
            // small margin keeps a step that rounding puts just short of the end from sounding as
            // an extra hit.
            if (repeat ? at >= loopEnd - 1e-9 : i >= pattern.size()) break;
            char c = pattern[i % pattern.size()];
            if (c != '.') hit(at, drums.Level * (c == 'X' ? 1.4 : 1.0));
        }
    };
    play(drums.Kick, [&](double at, double level) { out.Tone(kick, at, 0.16, 160, 45, true, level); });
    play(drums.Snare, [&](double at, double level) {
        out.Tone(snare, at, 0.14, 0, 0, true, 0.6 * level);
        out.Tone(body, at, 0.08, 200, 160, true, 0.4 * level);
    });
    play(drums.Hat, [&](double at, double level) { out.Tone(hat, at, 0.04, 0, 0, true, 0.35 * level); });
}

}  // namespace

std::shared_ptr<AudioClip> SoundSynth::Render(const std::string& name, const std::string& definitionJson) {
    const Definition d = Parse(name, definitionJson);
    const bool loop = d.Bars > 0;
    const double beat = d.Tempo > 0 ? 60.0 / d.Tempo : 0;
    // Bars win over length, and length over the natural end; 2 bars of 4 beats at tempo 120 last 2
    // * 4 * 0.5 = 4 s.
    double length = loop ? d.Bars * d.BeatsPerBar * beat : d.Length > 0 ? d.Length
                                                                        : NaturalLength(d);
    if (length > MaxLength)
        Fail("sound \"" + name + "\": lasts " + Format(length) + " s, more than " + Format(MaxLength) + " s");

    // At least one sample, since the wrapping in Tone takes an index modulo the buffer size.
    std::vector<float> mix(static_cast<size_t>(std::max(1L, std::lround(length * d.Rate))), 0.f);
    Renderer out(mix, d.Rate, loop, Seed(name));

    for (const Event& e : d.Events) {
        double level = 1;
        for (int i = 0; i < e.Repeat; ++i, level *= e.Fall) {
            // Each repeat shifts from the base pitch: a step of 12 turns 440 into 880 and then
            // 1760. A To of 0 stays 0, so no sweep appears.
            double shift = std::exp2(e.Step * i / 12.0);
            out.Tone(e.V, e.At + i * e.Every, e.Length, e.Freq * shift, e.To * shift, e.Exponential, level);
        }
    }
    for (const Track& t : d.Tracks) {
        // Outside a loop this equals the track's own length, so the track plays once. TotalBeats
        // is above 0 because every note length is, so the repetition ends.
        const double loopBeats = loop ? d.Bars * d.BeatsPerBar : t.TotalBeats;
        // Music: a track shorter than the loop repeats until the loop is full.
        for (double offset = 0; offset < loopBeats - 1e-9; offset += t.TotalBeats) {
            for (const Note& n : t.Notes) {
                double startBeat = offset + n.Beat;
                if (startBeat >= loopBeats - 1e-9 || n.Freqs.empty()) continue;
                // A note crossing the loop end is cut there, not wrapped to the start.
                double beats = std::min(n.Beats, loopBeats - startBeat);
                // Three notes get 0.577 each, which keeps a chord's power near that of a single
                // note.
                double chord = 1 / std::sqrt(static_cast<double>(n.Freqs.size()));
                for (double f : n.Freqs) out.Tone(t.V, startBeat * beat, beats * beat * t.Gate, f, f, true, chord);
            }
        }
    }
    if (d.Drum) RenderDrums(out, *d.Drum, beat, length, loop);

    float peak = 0;
    for (float s : mix) peak = std::max(peak, std::abs(s));
    if (!(peak > 1e-4f)) Fail("sound \"" + name + "\": renders silence");
    // With Peak 0.8 the loudest sample becomes about 26214, however loud the raw mix was.
    const double scale = d.Peak * 32767.0 / peak;
    std::vector<int16_t> pcm(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::clamp(std::lrint(mix[i] * scale), -32767L, 32767L));
    return std::make_shared<AudioClip>(name, d.Rate, std::move(pcm));
}

}  // namespace engine
