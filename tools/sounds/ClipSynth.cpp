/*
 * Turns a clip's name, kind and length into samples without any input files. The kind picks a
 * generator from a table, and a hash of the name seeds the noise and sets the pitch, so equal
 * arguments repeat the same clip. The generator fills the caller's buffer through a shared Voice,
 * and one-shot kinds then get their edges faded.
 */
#include "tools/sounds/ClipSynth.h"

#include <cmath>
#include <functional>
#include <map>

namespace sounds {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// A small deterministic noise source, seeded from the clip name.
class Noise {
  public:
    // Shifts and xors can never leave a state of zero, which would make the noise a constant, so a
    // zero seed becomes 1.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Dividing the 32-bit state by 2^31 gives 0..2, and subtracting 1 centres it on zero.
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

  private:
    std::uint32_t state_;
};

// FNV-1a over the name's bytes, wrapping at 32 bits. Changing it would change the pitch and noise
// of existing clips, which std::hash could also do between libraries.
std::uint32_t hash_name(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

// What a generator works on. `out` refers to the buffer that make() returns, so count() follows
// any resize of it, and each noise.next() advances the state, so the order of draws is part of the
// sound.
struct Voice {
    std::vector<float>& out;
    Noise noise;
    float pitch;  // 0.9..1.1, from the name
    float seconds;
    int count() const { return static_cast<int>(out.size()); }
    float time(int i) const { return static_cast<float>(i) / ClipSynth::kSampleRate; }
};

float tone(float hz, float t) {
    return std::sin(kTwoPi * hz * t);
}

void click(Voice& v) {
    for (int i = 0; i < v.count(); ++i) {
        float t = v.time(i);
        v.out[i] = 0.6f * std::exp(-t * 40.0f) * tone(1200.0f * v.pitch, t);
    }
}

void jingle(Voice& v) {
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    float note_len = v.seconds / 4.0f;
    for (int i = 0; i < v.count(); ++i) {
        float t = v.time(i);
        // The cap keeps the index inside `notes` should the division round up to 4 at the very
        // end.
        int n = std::min(3, static_cast<int>(t / note_len));
        float local = t - n * note_len;
        v.out[i] = 0.4f * std::exp(-local * 6.0f) * tone(notes[n] * v.pitch, t);
    }
}

void music(Voice& v) {
    // A four-bar tune over a bass line; whole bars fit the length, so the loop has no seam.
    const float melody[] = {392.0f, 440.0f, 523.25f, 440.0f, 392.0f, 329.63f, 293.66f, 329.63f};
    const float bass[] = {98.0f, 110.0f, 87.31f, 98.0f};
    // The length is split into 32 beats: the 8-note melody plays four times while each bass note
    // holds for 8 beats. In a 16 second clip, t = 9.2 is beat 18, which takes melody[2] and
    // bass[2].
    float beat = v.seconds / 32.0f;
    for (int i = 0; i < v.count(); ++i) {
        float t = v.time(i);
        int b = static_cast<int>(t / beat) % 32;
        float local = t - std::floor(t / beat) * beat;
        float lead = std::exp(-local * 5.0f) * tone(melody[b % 8] * v.pitch, t);
        float low = tone(bass[(b / 8) % 4], t);
        v.out[i] = 0.25f * lead + 0.2f * low;
    }
}

void ambience(Voice& v) {
    // Low-passed noise that swells twice over the length. A little more is made than needed and
    // the extra run is blended into the head, so the end flows into the start without a click.
    const int count = v.count();
    // At most a tenth of a second, and never more than a quarter of a short clip. The original
    // count is kept above because count() grows with the resize below.
    const int blend = std::min(count / 4, ClipSynth::kSampleRate / 10);
    v.out.resize(static_cast<std::size_t>(count + blend));
    float low = 0;
    for (int i = 0; i < count + blend; ++i) {
        // Each step moves 5% of the way towards the new noise value, which smooths out the high
        // frequencies.
        low += 0.05f * (v.noise.next() - low);
        float swell = 0.6f + 0.4f * std::sin(kTwoPi * 2.0f * v.time(i) / v.seconds);
        v.out[i] = 1.5f * low * swell;
    }
    for (int i = 0; i < blend; ++i) {
        float w = static_cast<float>(i) / static_cast<float>(blend);
        // At i = 0 the weight is 0, so the head starts with out[count], the sample made right
        // after the last one kept. The weight then rises and hands over to the original head.
        v.out[i] = v.out[i] * w + v.out[count + i] * (1.0f - w);
    }
    v.out.resize(static_cast<std::size_t>(count));
}

void voice(Voice& v) {
    for (int i = 0; i < v.count(); ++i) {
        float t = v.time(i);
        // The base pitch rises with time, and a 5 Hz wobble of up to 6 Hz is added to it.
        float f = (220.0f + 110.0f * t / v.seconds) * v.pitch + 6.0f * tone(5.0f, t);
        float saw = 2.0f * (f * t - std::floor(f * t + 0.5f));
        // The quarter-turn offset starts this at 0, giving four swells a second that each open
        // from silence.
        float syllables = 0.5f + 0.5f * std::sin(kTwoPi * 4.0f * t - kTwoPi / 4.0f);
        // Fades in over the first 50 ms and out over the last 100 ms.
        float env = std::min(1.0f, t * 20.0f) * std::min(1.0f, (v.seconds - t) * 10.0f);
        v.out[i] = 0.3f * saw * syllables * env;
    }
}

void splash(Voice& v) {
    float low = 0;
    for (int i = 0; i < v.count(); ++i) {
        float t = v.time(i);
        // A larger k follows the noise more closely and sounds brighter; it falls from 0.52
        // towards 0.02.
        float k = 0.5f * std::exp(-t * 6.0f) + 0.02f;  // the spray darkens as it settles
        low += k * (v.noise.next() - low);
        v.out[i] = 0.8f * low * std::exp(-t * 5.0f / v.seconds);
    }
}

void swim(Voice& v) {
    float low = 0;
    for (int i = 0; i < v.count(); ++i) {
        float t = v.time(i);
        low += 0.08f * (v.noise.next() - low);
        // Half a sine wave spans the clip, so the sound rises from silence to its peak midway and
        // falls back.
        v.out[i] = 1.2f * low * std::sin(kTwoPi * 0.5f * t / v.seconds);
    }
}

void step(Voice& v) {
    for (int i = 0; i < v.count(); ++i) {
        float t = v.time(i);
        v.out[i] =
            std::exp(-t * 30.0f) * (0.6f * tone(120.0f * v.pitch, t) + 0.2f * v.noise.next());
    }
}

void hit(Voice& v) {
    for (int i = 0; i < v.count(); ++i) {
        float t = v.time(i);
        v.out[i] = std::exp(-t * 14.0f) * (0.5f * tone(80.0f * v.pitch, t) + 0.4f * v.noise.next());
    }
}

void effect(Voice& v) {
    float phase = 0;
    for (int i = 0; i < v.count(); ++i) {
        float t = v.time(i);
        float hz = (400.0f + 500.0f * t / v.seconds) * v.pitch;
        // The frequency changes with each sample, so the phase is summed step by step to keep the
        // wave continuous during the slide.
        phase += kTwoPi * hz / ClipSynth::kSampleRate;
        v.out[i] = 0.4f * std::sin(phase) * std::exp(-t * 3.0f / v.seconds);
    }
}

// Built on the first call and shared by known_kind() and make(), so a kind that passes the check
// has a generator. A new kind needs only an entry here, plus an exception in make() if it loops.
const std::map<std::string, std::function<void(Voice&)>>& kinds() {
    static const std::map<std::string, std::function<void(Voice&)>> table = {
        {"click", click}, {"jingle", jingle}, {"music", music}, {"loop", ambience},
        {"voice", voice}, {"splash", splash}, {"swim", swim},   {"step", step},
        {"hit", hit},     {"effect", effect}};
    return table;
}

// Five milliseconds of fade at both ends keep one-shots from clicking; loops run on unbroken.
void soften_edges(std::vector<float>& out) {
    // 110 samples at this rate. Capping at half the size keeps the two fades from overlapping, and
    // an empty clip gets none.
    const std::size_t fade =
        std::min(out.size() / 2, static_cast<std::size_t>(ClipSynth::kSampleRate / 200));
    for (std::size_t i = 0; i < fade; ++i) {
        float w = static_cast<float>(i) / static_cast<float>(fade);
        out[i] *= w;
        out[out.size() - 1 - i] *= w;
    }
}

}  // namespace

bool ClipSynth::known_kind(const std::string& kind) {
    return kinds().count(kind) > 0;
}

std::vector<float> ClipSynth::make(const std::string& name, const std::string& kind,
                                   float seconds) {
    auto it = kinds().find(kind);
    if (it == kinds().end()) return {};
    // `seconds` must not be negative: the rounded count is cast to an unsigned size.
    std::vector<float> out(static_cast<std::size_t>(std::lround(seconds * kSampleRate)), 0.0f);
    std::uint32_t h = hash_name(name);
    // The last three digits of the hash set the pitch: 0 gives 0.9, 250 gives 0.95 and 999 just
    // under 1.1.
    Voice v{out, Noise(h), 0.9f + 0.2f * static_cast<float>(h % 1000) / 1000.0f, seconds};
    it->second(v);
    // Fading a looping kind would leave a dip in the sound at every repeat.
    if (kind != "loop" && kind != "music") soften_edges(out);
    return out;
}

}  // namespace sounds
