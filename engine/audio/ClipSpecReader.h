// ClipSpecReader: turns the text of content/audio/clips.json into ClipSpecs.
//
// File format (every field is checked; unknown keys are reported, since they are nearly always typos):
//
//   { "clips": { "<Name>": <clip>, ... } }
//
//   clip      { "gain": 1, "loop": false, "duration": s, "layers": [layer, ...] }      a layered clip, or
//             { "gain": 1, "loop": false, "sequence": { "tempo": bpm, "beats": n, "tracks": [track, ...] } }
//   layer     common: "type" (tone | noise | chord | voice), "gain", "start" s, "duration" s,
//                     "envelope": {"attack", "decay", "sustain", "release"}, "filter": {"type" (lowpass |
//                     highpass | bandpass), "cutoff" Hz, "to" Hz, "q"}, "vibrato": {"rate" Hz, "depth"}
//             tone:  "wave" (sine | square | saw | triangle), "freq", "to" (end of an exponential sweep),
//                    "ratio" (note-following tones of an instrument only)
//             chord: "wave", "freqs": [f, ...], "strum" s
//             noise: "color" (white | pink)
//             voice: "wave" (default saw), "pitch": [Hz, ...] contour, "vowels": "aeiou...", "formantShift",
//                    "breath"
//   track     { "name", "gain", "step" beats per token, "instrument": [layer, ...], "notes": "C3 - . x ..." }
//
// A frequency is a number in Hz or a note name ("A4" = 440 Hz, "F#3", "Bb2"). Note tokens: a note or a chord
// ("C4+E4+G4"), "-" holds the previous note one more step, "." rests, "x" hits the instrument at its own
// fixed frequencies, "|" is a bar line for the reader's eye. Inside an instrument a tone without "freq"
// follows the note. A track's pattern repeats to fill the sequence; its length must divide the sequence's
// "beats" (default: the longest track).
#pragma once

#include "engine/audio/ClipProblem.h"
#include "engine/audio/ClipSpec.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ClipSpecReader {
public:
    // Valid clips are appended to `clips` in file order; every problem found is appended to `problems`.
    static void Read(std::string_view text, const std::string& file, std::vector<ClipSpec>& clips,
                     std::vector<ClipProblem>& problems);
};

}  // namespace engine
