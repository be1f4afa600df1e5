// ClipSpec: the parsed, validated description of one synthesised clip from content/audio/clips.json.
//
// A clip is either a stack of layers (tones, noise, chords, voices, each with its own envelope) rendered over
// a fixed duration, or a sequence: tracks of notes on a step grid at a tempo, each note rendered by the
// track's instrument (itself a stack of layers whose tones follow the note's pitch). Every value here has
// already been range-checked by the reader, so the synthesiser never meets a negative duration or a cutoff
// above Nyquist.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Saw, Triangle };
enum class NoiseColor { White, Pink };
enum class FilterMode { Lowpass, Highpass, Bandpass };

// Attack/decay/release in seconds, sustain as a level 0..1. The release belongs to the layer's duration: a
// layer of 0.3 s with a 0.1 s release holds its gate for 0.2 s.
struct EnvelopeSpec {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.02f;
};

struct FilterSpec {
    bool enabled = false;
    FilterMode mode = FilterMode::Lowpass;
    float cutoff = 1000.0f;  // Hz at the layer's start
    float cutoffEnd = 0.0f;  // Hz at the layer's end; 0 keeps the cutoff fixed
    float q = 0.707f;
};

struct VibratoSpec {
    float rate = 0.0f;   // Hz
    float depth = 0.0f;  // fraction of the frequency (0.02 = +-2 %)
};

struct LayerSpec {
    enum class Kind { Tone, Noise, Chord, Voice };
    Kind kind = Kind::Tone;

    float gain = 1.0f;
    float start = 0.0f;  // seconds after the clip (or note) starts
    float duration =
        -1.0f;  // seconds including the release; < 0: until the clip ends (or the note's gate + release)
    EnvelopeSpec envelope;
    FilterSpec filter;
    VibratoSpec vibrato;

    // Tone, chord, voice source.
    Waveform wave = Waveform::Sine;
    // Tone: one frequency, chord: several. Empty inside an instrument: the tone follows the note's frequency.
    std::vector<float> freqs;
    float freqEnd = 0.0f;  // tone only: Hz reached at the layer's end (exponential sweep); 0 = no sweep
    float ratio = 1.0f;    // multiplies the note's frequency for note-following tones (2 = an octave up)
    float strum = 0.0f;    // chord only: seconds between successive notes' onsets

    // Noise.
    NoiseColor color = NoiseColor::White;

    // Voice: a pulse buzz through vowel formants with a pitch contour.
    std::vector<float> pitch;  // Hz, evenly spaced over the layer and interpolated linearly
    std::string vowels;        // one vowel (a, e, i, o, u) per syllable
    float formantShift = 1.0f;
    float breath = 0.0f;  // amount of consonant noise at each syllable onset
};

// One note event of a track: `freqs` empty means a hit at the instrument's own fixed frequencies ("x").
struct NoteEvent {
    int step = 0;
    int length = 1;  // steps the gate is held
    std::vector<float> freqs;
};

struct TrackSpec {
    std::string name;
    float gain = 1.0f;
    float stepBeats = 0.5f;
    std::vector<LayerSpec> instrument;
    int stepCount = 0;  // steps in one pass of the pattern; the pattern repeats to fill the sequence
    std::vector<NoteEvent> notes;
};

struct SequenceSpec {
    float tempo = 120.0f;  // beats per minute
    float beats = 0.0f;    // total length
    std::vector<TrackSpec> tracks;
};

struct ClipSpec {
    enum class Kind { Layers, Sequence };
    std::string name;
    Kind kind = Kind::Layers;
    float duration = 0.0f;  // layers: the clip's length; sequence: derived from beats and tempo
    float gain = 1.0f;
    // Rendered as a seamless loop: tails that run past the end are folded back onto the start, and the clip
    // is exactly `duration` long.
    bool loop = false;
    std::vector<LayerSpec> layers;
    SequenceSpec sequence;
};

}  // namespace engine
