/*
 * Turns a ClipSpec into a buffer of float samples, with the same result for the same spec because
 * noise is seeded from the clip's name. Render creates the buffer and a Renderer that adds layers
 * into it; a sequence is first expanded into notes, and each note plays the layers of its track's
 * instrument. The buffer can grow while layers are added, since tails may ring past the nominal
 * end. Only after mixing does Render fold or trim those tails, then apply gain and the limiter.
 */
#include "engine/audio/ClipSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kFs = ClipSynthesizer::kSampleRate;

// splitmix64: tiny, fast and fully specified, so the noise of a clip is the same on every platform (the
// standard library's distributions are implementation-defined).
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed) {}
    uint64_t Next() {
        uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [-1, 1).
    float Bipolar() { return static_cast<float>(Next() >> 40) * (1.0f / 8388608.0f) - 1.0f; }

private:
    uint64_t s_;
};

// FNV-1a over the bytes. Reading them as unsigned char keeps the hash of non-ASCII names
// independent of whether plain char is signed.
uint64_t HashName(std::string_view s) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 0x100000001B3ull;
    }
    return h;
}

// Derives a child seed from a parent and an index. Nested calls depend on order, so swapping two
// indices, or renumbering tracks or layers, changes the noise.
uint64_t MixSeed(uint64_t seed, uint64_t v) {
    Rng r(seed ^ (v * 0xD6E8FEB86659FD93ull));
    return r.Next();
}

// Correction that rounds off a waveform's jump at the phase wrap to reduce aliasing. It is nonzero
// only within one step dt of the wrap, running from 0 up to 1 before it and from -1 back to 0
// after it. For a saw at phase 0 it gives -1 - (-1) = 0, the middle of the jump.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// One oscillator sample at `phase` in [0, 1); `dt` is the phase step (frequency / sample rate).
double Oscillator(Waveform w, double phase, double dt) {
    switch (w) {
        case Waveform::Sine:
            return std::sin(kTwoPi * phase);
        case Waveform::Saw:
            return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        case Waveform::Square: {
            double v = phase < 0.5 ? 1.0 : -1.0;
            v += PolyBlep(phase, dt);
            // The falling edge sits at phase 0.5, so shifting by half a cycle puts it at the wrap,
            // where PolyBlep can smooth it with the opposite sign.
            double p2 = phase + 0.5;
            if (p2 >= 1.0) p2 -= 1.0;
            v -= PolyBlep(p2, dt);
            return v;
        }
        case Waveform::Triangle:
            // A triangle has corners but no jumps, so it takes no correction. It starts at 1 and
            // reaches -1 at phase 0.5.
            return 4.0 * std::fabs(phase - 0.5) - 1.0;
    }
    return 0.0;
}

// ADSR level at time t of a layer whose gate is held for `gate` seconds. Decay and release fall along a
// square curve, which sounds close to exponential but reaches zero exactly.
float EnvelopeAt(const EnvelopeSpec& e, double gate, double t) {
    auto held = [&](double u) -> double {
        if (e.attack > 0.0f && u < e.attack) return u / e.attack;
        u -= e.attack;
        if (e.decay > 0.0f && u < e.decay) {
            double x = 1.0 - u / e.decay;
            return e.sustain + (1.0 - e.sustain) * x * x;
        }
        return e.sustain;
    };
    if (t < gate) return static_cast<float>(held(t));
    if (e.release <= 0.0f) return 0.0f;
    double x = (t - gate) / e.release;
    if (x >= 1.0) return 0.0f;
    // Release starts from the level actually reached, so a gate that ends during the attack does
    // not jump to sustain. With attack 0.1 and gate 0.05 the level is 0.5, and halfway through the
    // release it is 0.5 * 0.25 = 0.125.
    double level = held(gate);
    return static_cast<float>(level * (1.0 - x) * (1.0 - x));
}

// Topology-preserving state-variable filter; stable under cutoff changes while it runs, which sweeps need.
// Coefficients are recomputed only when the cutoff or Q changes (tan per sample dominated rendering).
class Svf {
public:
    void Tune(double cutoff, double q) {
        if (cutoff == cutoff_ && q == q_) return;
        cutoff_ = cutoff;
        q_ = q;
        // The clamp keeps tan away from its pole at half the sample rate. Only coefficients change
        // here; ic1_ and ic2_ carry on, so retuning in mid-sound does not restart the filter. q
        // must not be zero.
        const double g = std::tan(kPi * std::clamp(cutoff, 10.0, 0.45 * kFs) / kFs);
        k_ = 1.0 / q;
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    // Returns the low, band (normalised to unity gain at the centre) or high output.
    double Process(double x, FilterMode mode) {
        const double v3 = x - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        switch (mode) {
            case FilterMode::Lowpass:
                return v2;
            case FilterMode::Bandpass:
                return k_ * v1;
            case FilterMode::Highpass:
                // High is what remains of the input after low and normalised band are removed, so
                // the three outputs sum to x.
                return x - k_ * v1 - v2;
        }
        return v2;
    }

private:
    // No real cutoff is negative, so the first Tune always computes coefficients. Until then they
    // are zero and the low and band outputs stay silent.
    double cutoff_ = -1.0, q_ = -1.0;
    double k_ = 1.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};

// Moving cutoffs (sweeps, formant glides) are retuned every this many samples: 0.36 ms, far below what the
// ear follows.
constexpr size_t kTuneEvery = 16;

// Equal steps of x give equal frequency ratios: 200 to 800 passes 400 at x = 0.5. A target of zero
// or less means no sweep.
double SweepExp(double from, double to, double x) {
    if (to <= 0.0 || to == from) return from;
    return from * std::pow(to / from, x);
}

// Vowel formants (F1, F2, F3) of an adult voice; formantShift scales them for smaller or larger voices.
struct Formants {
    double f[3];
};
Formants VowelFormants(char v) {
    switch (v) {
        case 'a':
            return {{730, 1090, 2440}};
        case 'e':
            return {{530, 1840, 2480}};
        case 'i':
            return {{300, 2200, 2950}};
        case 'o':
            return {{570, 840, 2410}};
        default:  // 'u'
            return {{320, 870, 2240}};
    }
}

// Needs a < b, since it divides by the difference. Outside that range the result stays at 0 or 1.
double Smoothstep(double a, double b, double x) {
    double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// Everything one layer render needs besides the layer itself.
struct LayerCall {
    double span = 0.0;      // default total duration (clip remainder, or note gate + release)
    double noteFreq = 0.0;  // > 0 inside an instrument note
    double gainScale = 1.0;
    uint64_t seed = 0;
    size_t offset = 0;  // sample index of the owning clip/note start
};

// Adds layers into a buffer owned by the caller, which must outlive it. Samples are summed, never
// overwritten, so layers and notes may overlap freely.
class Renderer {
public:
    explicit Renderer(std::vector<float>& out) : out_(out) {}

    // Picks the layer's length and gate, makes room in the buffer and hands over to the generator
    // for its kind. A negative duration means "use the caller's span", while exactly 0 plays
    // nothing. The release lies inside the total: 1.0 s with a 0.2 s release gives a 0.8 s gate.
    void Layer(const LayerSpec& l, const LayerCall& c) {
        const double total = l.duration >= 0.0f ? l.duration : c.span;
        if (total <= 0.0) return;
        const double gate = std::max(0.0, total - l.envelope.release);
        const size_t begin = c.offset + static_cast<size_t>(std::lround(l.start * kFs));
        const size_t n = static_cast<size_t>(std::ceil(total * kFs));
        // New samples must be zero because generators add to them. Growing can move the storage,
        // so generators index out_ and hold no pointer into it.
        if (out_.size() < begin + n) out_.resize(begin + n, 0.0f);
        const double gain = l.gain * c.gainScale;

        switch (l.kind) {
            case LayerSpec::Kind::Tone: {
                const double f0 = l.freqs.empty() ? c.noteFreq * l.ratio : l.freqs[0];
                Tone(l, f0, l.freqs.empty() ? 0.0 : l.freqEnd, total, gate, gain, begin, n);
                break;
            }
            case LayerSpec::Kind::Chord: {
                // 1/sqrt(n): a chord is about as loud as one of its notes, whatever its size.
                const double g = gain / std::sqrt(static_cast<double>(l.freqs.size()));
                for (size_t j = 0; j < l.freqs.size(); ++j) {
                    // Strummed notes start one after another but end together, so the delay is
                    // taken off both total and gate. With strum 0.02 the third note starts 0.04 s
                    // late and lasts 0.04 s less.
                    const double delay = l.strum * static_cast<double>(j);
                    if (delay >= total) break;
                    const size_t skip = static_cast<size_t>(std::lround(delay * kFs));
                    Tone(l, l.freqs[j], 0.0, total - delay, std::max(0.0, gate - delay), g, begin + skip,
                         n - std::min(n, skip));
                }
                break;
            }
            case LayerSpec::Kind::Noise:
                Noise(l, c.seed, total, gate, gain, begin, n);
                break;
            case LayerSpec::Kind::Voice:
                Voice(l, c.seed, total, gate, gain, begin, n);
                break;
        }
    }

private:
    // The caller owns svf and uses one per sound, as its state must not leak between layers.
    // Counting i from 0 ensures the filter is tuned before its first sample.
    double Filtered(const LayerSpec& l, Svf& svf, double x, size_t i, double progress) {
        if (!l.filter.enabled) return x;
        if (i % kTuneEvery == 0)
            svf.Tune(SweepExp(l.filter.cutoff, l.filter.cutoffEnd, progress), l.filter.q);
        return svf.Process(x, l.filter.mode);
    }

    // A factor for the frequency: depth 0.01 swings it by 1% either way. Time counts from the
    // layer's start, so every note begins its vibrato at the same point.
    double Vibrato(const LayerSpec& l, double t) {
        if (l.vibrato.depth <= 0.0f) return 1.0;
        return 1.0 + l.vibrato.depth * std::sin(kTwoPi * l.vibrato.rate * t);
    }

    void Tone(const LayerSpec& l, double f0, double f1, double total, double gate, double gain, size_t begin,
              size_t n) {
        Svf svf;
        double phase = 0.0;
        for (size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kFs;
            const double x = t / total;
            const double f = SweepExp(f0, f1, x) * Vibrato(l, t);
            // Phase is accumulated, not computed from t, so the wave stays continuous while the
            // frequency moves. Capping the step at 0.5 means one subtraction is enough to bring
            // phase back below 1.
            const double dt = std::min(f / kFs, 0.5);
            double s = Oscillator(l.wave, phase, dt);
            phase += dt;
            if (phase >= 1.0) phase -= 1.0;
            s = Filtered(l, svf, s, i, x);
            out_[begin + i] += static_cast<float>(s * gain * EnvelopeAt(l.envelope, gate, t));
        }
    }

    void Noise(const LayerSpec& l, uint64_t seed, double total, double gate, double gain, size_t begin,
               size_t n) {
        Rng rng(seed);
        Svf svf;
        double b0 = 0.0, b1 = 0.0, b2 = 0.0;
        for (size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kFs;
            double s = rng.Bipolar();
            if (l.color == NoiseColor::Pink) {
                // Three leaky integrators approximate a -3 dB/octave slope within 0.5 dB over the audible
                // band.
                b0 = 0.99765 * b0 + s * 0.0990460;
                b1 = 0.96300 * b1 + s * 0.2965164;
                b2 = 0.57000 * b2 + s * 1.0526913;
                s = (b0 + b1 + b2 + s * 0.1848) * 0.25;
            }
            s = Filtered(l, svf, s, i, t / total);
            out_[begin + i] += static_cast<float>(s * gain * EnvelopeAt(l.envelope, gate, t));
        }
    }

    // Sends one oscillator through three parallel bandpass filters placed at the vowel's formants.
    // Each letter of vowels is one syllable, and all are equally long. Both vowels and pitch must
    // be non-empty, as their first elements are read unconditionally.
    void Voice(const LayerSpec& l, uint64_t seed, double total, double gate, double gain, size_t begin,
               size_t n) {
        Rng rng(seed);
        const size_t syllables = l.vowels.size();
        const double sylLen = total / static_cast<double>(syllables);
        // Each syllable leans a little off the contour, so a line does not sound like a held siren.
        std::vector<double> inflection(syllables);
        // These draws come before the breath noise from the same generator, so changing their
        // number changes the breath that follows.
        for (auto& v : inflection) v = 1.0 + 0.04 * rng.Bipolar();

        Svf formant[3];
        Svf hiss;
        Svf post;
        double current[3] = {0, 0, 0};
        {
            // Starting on the first vowel avoids an audible glide up from zero, and a zero centre
            // would also give Tune a zero Q.
            Formants f0 = VowelFormants(l.vowels[0]);
            for (int k = 0; k < 3; ++k) current[k] = f0.f[k] * l.formantShift;
        }
        static constexpr double kBandwidth[3] = {90.0, 110.0, 170.0};
        static constexpr double kFormantGain[3] = {1.0, 0.55, 0.3};
        // Bandpassed buzz keeps only a few harmonics; this brings a gain-1 voice to a peak near 0.8.
        static constexpr double kMakeup = 2.0;
        // Share of the remaining distance covered per sample; about 63% of a vowel change is done
        // after 35 ms, whatever the sample rate.
        const double glide = 1.0 - std::exp(-1.0 / (0.035 * kFs));
        double phase = 0.0;

        for (size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kFs;
            const double x = t / total;
            // Rounding in the division can land on the syllable count itself, so the index is held
            // to the last one.
            const size_t syl = std::min(syllables - 1, static_cast<size_t>(t / sylLen));
            const double u = (t - static_cast<double>(syl) * sylLen) / sylLen;

            double p = l.pitch[0];
            if (l.pitch.size() > 1) {
                // Contour points are spread evenly over the whole layer and joined by straight
                // lines. For {100, 200, 150} at x = 0.75, pos is 1.5, so k = 1 and the pitch is
                // 175. Limiting k keeps k + 1 in range at the end.
                const double pos = x * static_cast<double>(l.pitch.size() - 1);
                const size_t k = std::min(l.pitch.size() - 2, static_cast<size_t>(pos));
                const double frac = pos - static_cast<double>(k);
                p = l.pitch[k] + (l.pitch[k + 1] - l.pitch[k]) * frac;
            }
            const double f = p * inflection[syl] * Vibrato(l, t);
            const double dt = std::min(f / kFs, 0.5);
            const double buzz = Oscillator(l.wave, phase, dt);
            phase += dt;
            if (phase >= 1.0) phase -= 1.0;

            const Formants target = VowelFormants(l.vowels[syl]);
            double voiced = 0.0;
            for (int k = 0; k < 3; ++k) {
                current[k] += (target.f[k] * l.formantShift - current[k]) * glide;
                // Q is centre over bandwidth, which keeps the width in Hz constant as the formant
                // glides: 730 / 90 is about 8.1.
                if (i % kTuneEvery == 0) formant[k].Tune(current[k], current[k] / kBandwidth[k]);
                voiced += kFormantGain[k] * formant[k].Process(buzz, FilterMode::Bandpass);
            }
            // Open on each syllable, close before the next: the gap reads as a consonant.
            const double shape = Smoothstep(0.0, 0.14, u) * (1.0 - Smoothstep(0.72, 0.94, u));
            // The 0.08 floor keeps a little voice sounding between syllables.
            double s = voiced * kMakeup * (0.08 + 0.92 * shape);
            if (l.breath > 0.0f) {
                // u * sylLen is the time in seconds since the syllable began, so each one opens
                // with a hiss that fades by a factor of e every 25 ms.
                const double burst = std::exp(-u * sylLen / 0.025);
                hiss.Tune(3500.0, 0.8);
                s += l.breath * burst * hiss.Process(rng.Bipolar(), FilterMode::Highpass);
            }
            s = Filtered(l, post, s, i, x);
            out_[begin + i] += static_cast<float>(s * gain * EnvelopeAt(l.envelope, gate, t));
        }
    }

    std::vector<float>& out_;
};

// Leaves levels up to 0.8 untouched and bends higher ones towards 1 without passing it. The slope
// is 1 on both sides of the knee, so there is no corner. An input of 1.0 gives 0.8 + 0.2 *
// tanh(1), about 0.95.
float SoftLimit(float x) {
    constexpr float kKnee = 0.8f;
    const float a = std::fabs(x);
    if (a <= kKnee) return x;
    const float y = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
    return x < 0.0f ? -y : y;
}

// Expands every track into passes, events and instrument layers. Onsets are computed from the step
// number instead of being summed, so rounding does not build up: at tempo 120 with half-beat steps
// a step is 0.25 s, and step 4 of the second 16-step pass starts at 20 * 0.25 = 5 s.
void RenderSequence(const ClipSpec& spec, uint64_t seed, Renderer& r) {
    const SequenceSpec& seq = spec.sequence;
    const double beatSec = 60.0 / seq.tempo;
    for (size_t ti = 0; ti < seq.tracks.size(); ++ti) {
        const TrackSpec& track = seq.tracks[ti];
        const double stepSec = track.stepBeats * beatSec;
        // The pattern length is expected to divide the beats, so rounding only absorbs
        // floating-point error: 16 / (0.5 * 16) = 2 passes.
        const int passes = static_cast<int>(std::lround(seq.beats / (track.stepBeats * track.stepCount)));
        for (int pass = 0; pass < passes; ++pass) {
            for (size_t ei = 0; ei < track.notes.size(); ++ei) {
                const NoteEvent& ev = track.notes[ei];
                const double onset = (pass * track.stepCount + ev.step) * stepSec;
                const double gateLen = ev.length * stepSec;
                // Track, pass and event all enter the seed, so repeated hits get different noise
                // yet render the same every time.
                const uint64_t eventSeed =
                    MixSeed(MixSeed(MixSeed(seed, ti), static_cast<uint64_t>(pass)), ei);
                for (size_t li = 0; li < track.instrument.size(); ++li) {
                    const LayerSpec& l = track.instrument[li];
                    LayerCall c;
                    // Layer takes the release off again, so the gate closes when the note ends.
                    // With gateLen 0.5, start 0.1 and release 0.2 the span is 0.6 and the gate
                    // 0.4, ending 0.5 s after the onset.
                    c.span = std::max(0.0, gateLen - l.start) + l.envelope.release;
                    c.offset = static_cast<size_t>(std::lround(onset * kFs));
                    c.seed = MixSeed(eventSeed, li);
                    // Only tones without their own frequency play once per note of a chord. Other
                    // layers sound once per event, so a chord does not multiply them.
                    const bool follows = l.kind == LayerSpec::Kind::Tone && l.freqs.empty();
                    if (!follows) {
                        c.gainScale = track.gain;
                        r.Layer(l, c);
                        continue;
                    }
                    // Four notes each get half the gain. An event without frequencies skips the
                    // loop, leaving this scale unused.
                    c.gainScale = track.gain / std::sqrt(static_cast<double>(ev.freqs.size()));
                    for (float f : ev.freqs) {
                        c.noteFreq = f;
                        r.Layer(l, c);
                    }
                }
            }
        }
    }
}

}  // namespace

// Gives the sample count Render will produce, or -1 when it depends on how far the tails of a
// sequence ring. It must stay in step with the rounding and resizing in Render.
long ClipSynthesizer::RenderedLength(const ClipSpec& spec) {
    const long length = std::lround(spec.duration * kFs);
    if (spec.kind == ClipSpec::Kind::Layers || (spec.loop && length > 0)) return length;
    return -1;
}

std::vector<float> ClipSynthesizer::Render(const ClipSpec& spec) {
    const uint64_t seed = HashName(spec.name);
    const size_t length = static_cast<size_t>(std::lround(spec.duration * kFs));
    std::vector<float> out(length, 0.0f);
    Renderer r(out);

    if (spec.kind == ClipSpec::Kind::Sequence) {
        RenderSequence(spec, seed, r);
    } else {
        for (size_t li = 0; li < spec.layers.size(); ++li) {
            const LayerSpec& l = spec.layers[li];
            LayerCall c;
            // A layer without a duration runs to the clip's end. One that starts at or after the
            // end gets no positive span, and Layer skips it.
            c.span = spec.duration - l.start;
            c.seed = MixSeed(seed, li);
            r.Layer(l, c);
        }
    }

    // The length check also protects the modulo. With length 1000, sample 2300 is added to 300, so
    // tails longer than a whole loop wrap as well.
    if (spec.loop && length > 0) {
        // Fold whatever rang past the loop point back onto the start, so the loop seam is continuous.
        for (size_t i = length; i < out.size(); ++i) out[i % length] += out[i];
        out.resize(length);
    } else if (spec.kind == ClipSpec::Kind::Layers) {
        // Layered clips are cut at their nominal length, while a sequence that does not loop keeps
        // its tail.
        out.resize(length);
    }
    // The limiter bends the signal, so it has to see the finished sum, folded tails included.
    for (float& s : out) s = SoftLimit(s * spec.gain);
    return out;
}

}  // namespace engine
