/*
 * Turns the text of a clip file into validated ClipSpec values and a list of problems. Read parses
 * the JSON and gives each clip its own Reader, which descends from Clip through Layers, or through
 * Sequence and Track, to single fields, filling the spec and carrying the field path along for
 * messages. A bad field is recorded and reading goes on where it can, so one pass can report
 * several mistakes. Absent optional fields keep the spec's defaults. The reader's problem count
 * decides whether checks across fields run and whether the clip is delivered.
 */
#include "engine/audio/ClipSpecReader.h"

#include "engine/data/ContentFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <initializer_list>
#include <sstream>
#include <utility>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Generous limits: they exist to catch slips (a duration in milliseconds, a cutoff of 0), not to constrain
// taste.
constexpr float kMaxSeconds = 60.0f;
// Range for filter cutoffs and for frequencies given as plain numbers. The floor lies above 0,
// which leaves 0 free to mean "no sweep" in freqEnd and cutoffEnd.
constexpr float kMinHz = 20.0f;
constexpr float kMaxHz = 20000.0f;
constexpr float kMaxGain = 4.0f;

// The path is empty at the top of a clip, so "gain" stays "gain" there, while "layers[0]" and
// "freq" give "layers[0].freq".
std::string Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : fmt::format("{}.{}", path, key);
}
std::string At(const std::string& path, size_t i) { return fmt::format("{}[{}]", path, i); }

const char* TypeName(const Json& v) {
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a string";
    if (v.is_boolean()) return "a boolean";
    if (v.is_array()) return "an array";
    if (v.is_object()) return "an object";
    return "null";
}

// Note name to Hz: letter, optional # or b, octave (-1..9). A4 = 440 Hz, equal temperament.
bool ParseNote(std::string_view s, float& hz) {
    // Semitones above the C of the same octave. A and B are 9 and 11, not below C, because the
    // octave number changes at C.
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (s.size() < 2) return false;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    if (letter < 'A' || letter > 'G') return false;
    int semi = kSemitone[letter - 'A'];
    size_t i = 1;
    // The accidental is a lower-case b only, and it is looked for after the letter, so "Bb2" is B
    // flat while "B2" goes straight to its octave. The size test above makes reading s[1] valid.
    if (s[i] == '#') {
        ++semi;
        ++i;
    } else if (s[i] == 'b') {
        --semi;
        ++i;
    }
    bool negative = false;
    if (i < s.size() && s[i] == '-') {
        negative = true;
        ++i;
    }
    // Exactly one character must remain and it must be a digit. The length is compared first, so
    // s[i] is not read past the end for "C#", and "C10" or "C4x" is refused.
    if (i + 1 != s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    const int octave = (negative ? -1 : 1) * (s[i] - '0');
    if (octave < -1 || octave > 9) return false;
    // C4 gives 12 * 5 + 0 = 60, nine semitones below A4 at 69, hence about 261.6 Hz. Accidentals
    // may cross the octave: Cb4 gives 59, the same as B3.
    const int midi = 12 * (octave + 1) + semi;
    hz = static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
    return true;
}

// Reads one clip and collects its problems. The typed readers return true only when they stored a
// value, so false covers both an absent field and a bad one; callers that must tell these apart
// look at the problem count or call Find themselves.
class Reader {
public:
    Reader(const std::string& file, const std::string& clip, std::vector<ClipProblem>& out)
        : file_(file), clip_(clip), out_(out) {}

    int problemCount() const { return count_; }

    // Every problem has to go through here: a direct push to the list would miss the count, and
    // the broken clip would be delivered.
    void Problem(ClipProblemKind kind, std::string field, std::string expected) {
        out_.push_back(ClipProblem{kind, file_, clip_, std::move(field), std::move(expected)});
        ++count_;
    }

    bool Object(const Json& v, const std::string& field) {
        if (v.is_object()) return true;
        Problem(ClipProblemKind::WrongType, field, fmt::format("an object, got {}", TypeName(v)));
        return false;
    }

    // Reports each unknown key with the full list of accepted ones, then lets reading continue. A
    // new field must be added to the list of its object as well as read, or clips using it are
    // refused.
    void Keys(const Json& obj, const std::string& path, std::initializer_list<std::string_view> allowed) {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool known = false;
            for (std::string_view a : allowed) known = known || it.key() == a;
            if (!known) {
                std::string list;
                for (std::string_view a : allowed)
                    list += fmt::format("{}\"{}\"", list.empty() ? "" : ", ", a);
                Problem(ClipProblemKind::UnknownField, Join(path, it.key()), fmt::format("one of {}", list));
            }
        }
    }

    // Returns a pointer into the parsed tree, valid as long as the tree is. A key whose value is
    // null counts as present and then fails the type check, instead of falling back to the
    // default.
    const Json* Find(const Json& obj, std::string_view key) {
        auto it = obj.find(key);
        return it == obj.end() ? nullptr : &*it;
    }

    const Json* Require(const Json& obj, const std::string& path, std::string_view key, const char* what) {
        const Json* v = Find(obj, key);
        if (!v) Problem(ClipProblemKind::MissingField, Join(path, key), what);
        return v;
    }

    // Reads a number in [lo, hi] (or (lo, hi] when loOpen). Leaves `out` unchanged when absent or bad.
    bool Number(const Json& obj, const std::string& path, std::string_view key, float& out, float lo,
                float hi, bool required, bool loOpen = false) {
        // Built before the lookup because a missing required field is reported with the same text.
        const std::string expected = fmt::format("a number in {}{}, {}]", loOpen ? "(" : "[", lo, hi);
        const Json* v = required ? Require(obj, path, key, expected.c_str()) : Find(obj, key);
        if (!v) return false;
        return NumberValue(*v, Join(path, key), out, lo, hi, loOpen);
    }

    bool NumberValue(const Json& v, const std::string& field, float& out, float lo, float hi,
                     bool loOpen = false) {
        const std::string expected = fmt::format("a number in {}{}, {}]", loOpen ? "(" : "[", lo, hi);
        if (!v.is_number()) {
            Problem(ClipProblemKind::WrongType, field, fmt::format("{}, got {}", expected, TypeName(v)));
            return false;
        }
        const double d = v.get<double>();
        // The comparison is made on the double, before narrowing to float. With loOpen and lo = 0,
        // a value of 0 is refused and 0.001 passes.
        if (!(loOpen ? d > lo : d >= lo) || d > hi) {
            Problem(ClipProblemKind::OutOfRange, field, fmt::format("{}, got {}", expected, d));
            return false;
        }
        out = static_cast<float>(d);
        return true;
    }

    bool Bool(const Json& obj, const std::string& path, std::string_view key, bool& out) {
        const Json* v = Find(obj, key);
        if (!v) return false;
        if (!v->is_boolean()) {
            Problem(ClipProblemKind::WrongType, Join(path, key),
                    fmt::format("true or false, got {}", TypeName(*v)));
            return false;
        }
        out = v->get<bool>();
        return true;
    }

    bool String(const Json& obj, const std::string& path, std::string_view key, std::string& out,
                bool required) {
        const Json* v = required ? Require(obj, path, key, "a string") : Find(obj, key);
        if (!v) return false;
        if (!v->is_string()) {
            Problem(ClipProblemKind::WrongType, Join(path, key),
                    fmt::format("a string, got {}", TypeName(*v)));
            return false;
        }
        out = v->get<std::string>();
        return true;
    }

    template <class E>
    bool Enum(const Json& obj, const std::string& path, std::string_view key, E& out,
              std::initializer_list<std::pair<const char*, E>> names, bool required) {
        // The accepted names in the message come from the same table that is matched, so adding an
        // entry updates both. Matching is case-sensitive.
        std::string list;
        for (auto& n : names) list += fmt::format("{}\"{}\"", list.empty() ? "" : ", ", n.first);
        const std::string expected = fmt::format("one of {}", list);
        const Json* v = required ? Require(obj, path, key, expected.c_str()) : Find(obj, key);
        if (!v) return false;
        if (v->is_string()) {
            const std::string s = v->get<std::string>();
            for (auto& n : names)
                if (s == n.first) {
                    out = n.second;
                    return true;
                }
            Problem(ClipProblemKind::BadValue, Join(path, key), fmt::format("{}, got \"{}\"", expected, s));
            return false;
        }
        Problem(ClipProblemKind::WrongType, Join(path, key),
                fmt::format("{}, got {}", expected, TypeName(*v)));
        return false;
    }

    // A frequency: Hz or a note name.
    bool Freq(const Json& v, const std::string& field, float& out) {
        if (v.is_string()) {
            if (ParseNote(v.get<std::string>(), out)) return true;
            Problem(
                ClipProblemKind::BadValue, field,
                fmt::format("a note name like \"A4\", \"F#3\" or \"Bb2\", got \"{}\"", v.get<std::string>()));
            return false;
        }
        if (v.is_number()) return NumberValue(v, field, out, kMinHz, kMaxHz);
        Problem(ClipProblemKind::WrongType, field, fmt::format("Hz or a note name, got {}", TypeName(v)));
        return false;
    }

    // Each field falls back on its own: {"attack": 0.1} keeps decay 0, sustain 1 and release 0.02.
    // Without the object the whole default envelope stays.
    void Envelope(const Json& obj, const std::string& path, EnvelopeSpec& e) {
        const Json* v = Find(obj, "envelope");
        if (!v) return;
        const std::string p = Join(path, "envelope");
        if (!Object(*v, p)) return;
        Keys(*v, p, {"attack", "decay", "sustain", "release"});
        Number(*v, p, "attack", e.attack, 0, kMaxSeconds, false);
        Number(*v, p, "decay", e.decay, 0, kMaxSeconds, false);
        Number(*v, p, "sustain", e.sustain, 0, 1, false);
        Number(*v, p, "release", e.release, 0, kMaxSeconds, false);
    }

    void Filter(const Json& obj, const std::string& path, FilterSpec& f) {
        const Json* v = Find(obj, "filter");
        if (!v) return;
        const std::string p = Join(path, "filter");
        if (!Object(*v, p)) return;
        Keys(*v, p, {"type", "cutoff", "to", "q"});
        // The presence of the object is what turns the filter on; there is no separate switch.
        // Type and cutoff are then required, while "to" and "q" may be left out.
        f.enabled = true;
        Enum(*v, p, "type", f.mode,
             {{"lowpass", FilterMode::Lowpass},
              {"highpass", FilterMode::Highpass},
              {"bandpass", FilterMode::Bandpass}},
             true);
        Number(*v, p, "cutoff", f.cutoff, kMinHz, kMaxHz, true);
        Number(*v, p, "to", f.cutoffEnd, kMinHz, kMaxHz, false);
        Number(*v, p, "q", f.q, 0.1f, 30.0f, false);
    }

    void Vibrato(const Json& obj, const std::string& path, VibratoSpec& vib) {
        const Json* v = Find(obj, "vibrato");
        if (!v) return;
        const std::string p = Join(path, "vibrato");
        if (!Object(*v, p)) return;
        Keys(*v, p, {"rate", "depth"});
        // Both values are required once the object is there, since a rate without a depth, or the
        // reverse, has no audible effect.
        Number(*v, p, "rate", vib.rate, 0, 50, true);
        Number(*v, p, "depth", vib.depth, 0, 1, true);
    }

    bool Wave(const Json& obj, const std::string& path, Waveform& w) {
        return Enum(obj, path, "wave", w,
                    {{"sine", Waveform::Sine},
                     {"square", Waveform::Square},
                     {"saw", Waveform::Saw},
                     {"triangle", Waveform::Triangle}},
                    false);
    }

    // `inInstrument`: the layer belongs to a track's instrument, where tones may follow the note.
    void Layer(const Json& v, const std::string& path, bool inInstrument, LayerSpec& l) {
        if (!Object(v, path)) return;
        // Without a valid type there is no telling which keys belong to the layer, so nothing more
        // is read and a single problem is reported.
        if (!Enum(v, path, "type", l.kind,
                  {{"tone", LayerSpec::Kind::Tone},
                   {"noise", LayerSpec::Kind::Noise},
                   {"chord", LayerSpec::Kind::Chord},
                   {"voice", LayerSpec::Kind::Voice}},
                  true))
            return;

        Number(v, path, "gain", l.gain, 0, kMaxGain, false);
        Number(v, path, "start", l.start, 0, kMaxSeconds, false);
        // The lower bound is open: 0 is refused, and the default of -1, meaning "until the end",
        // can only come from leaving the field out.
        Number(v, path, "duration", l.duration, 0, kMaxSeconds, false, true);
        Envelope(v, path, l.envelope);
        Filter(v, path, l.filter);
        Vibrato(v, path, l.vibrato);

        switch (l.kind) {
            case LayerSpec::Kind::Tone: {
                Keys(v, path,
                     {"type", "gain", "start", "duration", "envelope", "filter", "vibrato", "wave", "freq",
                      "to", "ratio"});
                Wave(v, path, l.wave);
                const Json* f = Find(v, "freq");
                if (f) {
                    float hz = 0;
                    // A frequency that fails to parse leaves freqs empty, but the problem is
                    // already counted. Inside an instrument an absent "freq" is legal and means
                    // the tone follows the note.
                    if (Freq(*f, Join(path, "freq"), hz)) l.freqs = {hz};
                } else if (!inInstrument) {
                    Problem(ClipProblemKind::MissingField, Join(path, "freq"), "Hz or a note name");
                }
                if (const Json* to = Find(v, "to")) {
                    // The test is on the presence of "freq", not on its validity, so a malformed
                    // frequency does not bring a second, misleading complaint about the sweep.
                    if (!f)
                        Problem(ClipProblemKind::BadValue, Join(path, "to"),
                                "a sweep only on a tone with a fixed \"freq\"");
                    else
                        Freq(*to, Join(path, "to"), l.freqEnd);
                }
                if (Find(v, "ratio")) {
                    // The ratio scales the note's frequency, so it has no meaning for a tone with
                    // its own frequency or for one outside an instrument.
                    if (f || !inInstrument)
                        Problem(ClipProblemKind::BadValue, Join(path, "ratio"),
                                "\"ratio\" only on an instrument tone without \"freq\"");
                    else
                        Number(v, path, "ratio", l.ratio, 0.125f, 16.0f, false);
                }
                break;
            }
            case LayerSpec::Kind::Chord: {
                Keys(v, path,
                     {"type", "gain", "start", "duration", "envelope", "filter", "vibrato", "wave", "freqs",
                      "strum"});
                Wave(v, path, l.wave);
                Number(v, path, "strum", l.strum, 0, kMaxSeconds, false);
                const Json* fs = Require(v, path, "freqs", "an array of at least two frequencies");
                if (!fs) break;
                if (!fs->is_array() || fs->size() < 2) {
                    Problem(fs->is_array() ? ClipProblemKind::BadValue : ClipProblemKind::WrongType,
                            Join(path, "freqs"), "an array of at least two frequencies");
                    break;
                }
                // Each entry is checked separately, with its index in the path, so a chord with
                // two wrong notes yields two problems, such as "layers[0].freqs[1]".
                for (size_t i = 0; i < fs->size(); ++i) {
                    float hz = 0;
                    if (Freq((*fs)[i], At(Join(path, "freqs"), i), hz)) l.freqs.push_back(hz);
                }
                break;
            }
            case LayerSpec::Kind::Noise:
                Keys(v, path,
                     {"type", "gain", "start", "duration", "envelope", "filter", "vibrato", "color"});
                Enum(v, path, "color", l.color, {{"white", NoiseColor::White}, {"pink", NoiseColor::Pink}},
                     false);
                break;
            case LayerSpec::Kind::Voice: {
                Keys(v, path,
                     {"type", "gain", "start", "duration", "envelope", "filter", "vibrato", "wave", "pitch",
                      "vowels", "formantShift", "breath"});
                // Voices default to a saw, unlike the sine in LayerSpec. This must come before
                // Wave, which leaves the value alone when the key is absent.
                l.wave = Waveform::Saw;
                Wave(v, path, l.wave);
                Number(v, path, "formantShift", l.formantShift, 0.5f, 2.0f, false);
                Number(v, path, "breath", l.breath, 0, 1, false);
                if (const Json* p = Require(v, path, "pitch", "an array of Hz (the pitch contour)")) {
                    if (!p->is_array() || p->empty()) {
                        Problem(p->is_array() ? ClipProblemKind::BadValue : ClipProblemKind::WrongType,
                                Join(path, "pitch"), "a non-empty array of Hz (the pitch contour)");
                    } else {
                        for (size_t i = 0; i < p->size(); ++i) {
                            float hz = 0;
                            if (NumberValue((*p)[i], At(Join(path, "pitch"), i), hz, 40.0f, 1000.0f))
                                l.pitch.push_back(hz);
                        }
                    }
                }
                if (String(v, path, "vowels", l.vowels, true)) {
                    // The empty string has to be refused here, since the loop below finds no wrong
                    // letter in it. Upper-case vowels and spaces are refused too.
                    bool ok = !l.vowels.empty();
                    for (char c : l.vowels)
                        ok = ok && std::string_view("aeiou").find(c) != std::string_view::npos;
                    if (!ok)
                        Problem(
                            ClipProblemKind::BadValue, Join(path, "vowels"),
                            fmt::format("one or more of the letters a, e, i, o, u, got \"{}\"", l.vowels));
                }
                break;
            }
        }
    }

    void Layers(const Json& v, const std::string& path, bool inInstrument, std::vector<LayerSpec>& out) {
        if (!v.is_array() || v.empty()) {
            Problem(v.is_array() ? ClipProblemKind::BadValue : ClipProblemKind::WrongType, path,
                    "a non-empty array of layers");
            return;
        }
        // Sized up front so that out[i] is the layer at JSON index i even when some fail. Track
        // relies on this when it builds paths from its instrument's indices.
        out.resize(v.size());
        for (size_t i = 0; i < v.size(); ++i) Layer(v[i], At(path, i), inInstrument, out[i]);
    }

    // Parses a note pattern into events; returns the pattern's step count (0 after a problem).
    int Notes(const std::string& text, const std::string& field, std::vector<NoteEvent>& events,
              bool& usesHits) {
        // Tokens are separated by white space and each takes one step, apart from "|". "C4+E4 - .
        // x" gives a two-note chord at step 0 with length 2, a hit at step 3 with length 1, and a
        // count of 4.
        std::istringstream in(text);
        std::string token;
        int step = 0;
        bool open = false;  // the previous token was a note or a hold, so "-" may extend it
        while (in >> token) {
            // A bar line takes no step and leaves `open` as it was, so a note can be held across
            // it: "C4 | -" is one note of length 2.
            if (token == "|") continue;
            if (token == ".") {
                open = false;
            } else if (token == "-") {
                if (!open) {
                    Problem(ClipProblemKind::BadValue, field,
                            fmt::format("\"-\" only after a note or a hit (step {})", step + 1));
                    return 0;
                }
                // `open` is true only after an event was pushed, so events is not empty here.
                ++events.back().length;
            } else if (token == "x") {
                events.push_back(NoteEvent{step, 1, {}});
                usesHits = true;
                open = true;
            } else {
                NoteEvent ev{step, 1, {}};
                size_t pos = 0;
                // Splits the token at each "+". For "C4+E4" the parts start at 0 and 3, and pos
                // then becomes 6, past the size of 5. The <= lets a trailing "+" produce an empty
                // last part, which ParseNote refuses, so "C4+" is an error and not a plain C4.
                while (pos <= token.size()) {
                    const size_t plus = std::min(token.find('+', pos), token.size());
                    float hz = 0;
                    if (!ParseNote(std::string_view(token).substr(pos, plus - pos), hz)) {
                        Problem(ClipProblemKind::BadValue, field,
                                fmt::format(
                                    "notes like \"C4\" or \"C4+E4\", \"-\", \".\" or \"x\"; got \"{}\" at "
                                    "step {}",
                                    token, step + 1));
                        return 0;
                    }
                    ev.freqs.push_back(hz);
                    pos = plus + 1;
                }
                events.push_back(std::move(ev));
                open = true;
            }
            ++step;
        }
        // Reached by an empty text or one made of bar lines only. Rests count as steps, so a
        // pattern of "." alone is accepted.
        if (step == 0) Problem(ClipProblemKind::BadValue, field, "at least one step");
        return step;
    }

    void Track(const Json& v, const std::string& path, TrackSpec& t) {
        if (!Object(v, path)) return;
        Keys(v, path, {"name", "gain", "step", "instrument", "notes"});
        String(v, path, "name", t.name, false);
        Number(v, path, "gain", t.gain, 0, kMaxGain, false);
        Number(v, path, "step", t.stepBeats, 0, 16, false, true);
        if (const Json* inst = Require(v, path, "instrument", "a non-empty array of layers"))
            Layers(*inst, Join(path, "instrument"), true, t.instrument);
        std::string notes;
        if (!String(v, path, "notes", notes, true)) return;
        bool usesHits = false;
        t.stepCount = Notes(notes, Join(path, "notes"), t.notes, usesHits);
        if (!usesHits) return;
        // A hit carries no pitch, so a tone that follows the note would have nothing to follow.
        // Noise needs no frequency, and chords and voices have to state their own. This runs after
        // the instrument and the notes are both read, as it needs the two together.
        for (size_t i = 0; i < t.instrument.size(); ++i) {
            const LayerSpec& l = t.instrument[i];
            if (l.kind == LayerSpec::Kind::Tone && l.freqs.empty())
                Problem(ClipProblemKind::MissingField, Join(At(Join(path, "instrument"), i), "freq"),
                        "a fixed frequency, since the notes use \"x\" hits");
        }
    }

    void Sequence(const Json& v, const std::string& path, SequenceSpec& s) {
        if (!Object(v, path)) return;
        Keys(v, path, {"tempo", "beats", "tracks"});
        Number(v, path, "tempo", s.tempo, 20, 300, true);
        // False also when "beats" is present but bad. The length then falls back to the longest
        // pattern, so the pattern check below is not run against the default of 0.
        const bool beatsGiven = Number(v, path, "beats", s.beats, 0, 4096, false, true);
        const Json* tracks = Require(v, path, "tracks", "a non-empty array of tracks");
        if (!tracks) return;
        if (!tracks->is_array() || tracks->empty()) {
            Problem(tracks->is_array() ? ClipProblemKind::BadValue : ClipProblemKind::WrongType,
                    Join(path, "tracks"), "a non-empty array of tracks");
            return;
        }
        s.tracks.resize(tracks->size());
        const int before = count_;
        for (size_t i = 0; i < tracks->size(); ++i)
            Track((*tracks)[i], At(Join(path, "tracks"), i), s.tracks[i]);
        // The lengths below are valid only if every track was read without a problem: a failed
        // pattern has a step count of 0, and dividing by its length would be meaningless.
        if (count_ != before) return;

        float longest = 0;
        for (const TrackSpec& t : s.tracks)
            longest = std::max(longest, t.stepBeats * static_cast<float>(t.stepCount));
        if (!beatsGiven) s.beats = longest;
        for (size_t i = 0; i < s.tracks.size(); ++i) {
            const float len = s.tracks[i].stepBeats * static_cast<float>(s.tracks[i].stepCount);
            // Each pattern must fill the sequence a whole number of times. With 8 beats, a pattern
            // of 16 steps of 0.25 is 4 beats and passes twice; one of 3 beats would need 2.67
            // passes and is refused. The tolerance absorbs rounding from steps such as 0.1, and
            // the second test refuses a sequence so short that the passes round to 0.
            const double passes = s.beats / len;
            if (std::fabs(passes - std::round(passes)) > 1e-4 || std::round(passes) < 1) {
                Problem(ClipProblemKind::BadValue, Join(At(Join(path, "tracks"), i), "notes"),
                        fmt::format("a pattern whose length divides the sequence's {} beats, got {} beats",
                                    s.beats, len));
            }
        }
    }

    void Clip(const Json& v, ClipSpec& c) {
        if (!Object(v, "")) return;
        Keys(v, "", {"gain", "loop", "duration", "layers", "sequence"});
        Number(v, "", "gain", c.gain, 0, kMaxGain, false);
        Bool(v, "", "loop", c.loop);
        const Json* layers = Find(v, "layers");
        const Json* sequence = Find(v, "sequence");
        // True when both keys are present or both are absent; the kind of problem then tells the
        // two cases apart.
        if (!layers == !sequence) {
            Problem(layers ? ClipProblemKind::BadValue : ClipProblemKind::MissingField, "layers",
                    "either \"layers\" (with \"duration\") or \"sequence\", not both");
            return;
        }
        if (sequence) {
            c.kind = ClipSpec::Kind::Sequence;
            if (Find(v, "duration"))
                Problem(ClipProblemKind::BadValue, "duration",
                        "no \"duration\" on a sequence (its length comes from \"beats\" and \"tempo\")");
            const int before = count_;
            Sequence(*sequence, "sequence", c.sequence);
            // 16 beats at 120 per minute give 8 s. The tempo was checked to be at least 20, so the
            // division is sound, and after a problem in the sequence the duration stays 0.
            if (count_ == before) c.duration = c.sequence.beats * 60.0f / c.sequence.tempo;
            return;
        }
        c.kind = ClipSpec::Kind::Layers;
        const bool haveDuration = Number(v, "", "duration", c.duration, 0, kMaxSeconds, true, true);
        const int before = count_;
        Layers(*layers, "layers", false, c.layers);
        // The checks below compare layers with the clip's length, so they need both to be valid;
        // otherwise one bad duration would bring a complaint for every layer.
        if (count_ != before || !haveDuration) return;
        // A layer may not outlast a one-shot clip: it would be cut off mid-sound with a click. A loop folds
        // it.
        for (size_t i = 0; i < c.layers.size(); ++i) {
            const LayerSpec& l = c.layers[i];
            // A late start is refused for loops as well. In a 0.5 s one-shot, a layer with start
            // 0.2 and duration 0.3 just fits, the small margin covering float rounding, while 0.4
            // is refused. Layers without a duration hold -1 and skip the second test.
            if (l.start >= c.duration)
                Problem(ClipProblemKind::OutOfRange, At("layers", i) + ".start",
                        fmt::format("a start before the clip's end ({} s), got {}", c.duration, l.start));
            else if (!c.loop && l.duration > 0 && l.start + l.duration > c.duration + 1e-4f)
                Problem(ClipProblemKind::OutOfRange, At("layers", i) + ".duration",
                        fmt::format("start + duration within the clip's {} s, got {} s", c.duration,
                                    l.start + l.duration));
        }
    }

private:
    // References, not copies: the file name, the clip name and the problem list must outlive the
    // reader. The clip name lives inside the spec being filled, so the spec may be moved away only
    // after the reader's last use.
    const std::string& file_;
    const std::string& clip_;
    std::vector<ClipProblem>& out_;
    // Counts this reader's problems only, as the list is shared with earlier clips. Saving it
    // before a step and comparing afterwards tells whether that step failed.
    int count_ = 0;
};

}  // namespace

std::string ClipProblem::Describe() const {
    std::string where = file;
    if (!clip.empty()) where += fmt::format(": clip \"{}\"", clip);
    if (!field.empty()) where += fmt::format(", field \"{}\"", field);
    return fmt::format("{}: expected {}", where, expected);
}

void ClipSpecReader::Read(std::string_view text, const std::string& file, std::vector<ClipSpec>& clips,
                          std::vector<ClipProblem>& problems) {
    Json root;
    ContentFile::JsonError bad;
    if (!ContentFile::ParseJson(text, root, bad)) {
        problems.push_back(
            ClipProblem{ClipProblemKind::BadJson, file, "", "", fmt::format("valid JSON ({})", bad.Describe(text))});
        return;
    }
    // The lookup is made only on an object; any other root takes end() and is refused by the first
    // test of the next condition.
    auto clipsIt = root.is_object() ? root.find("clips") : root.end();
    if (!root.is_object() || clipsIt == root.end() || !clipsIt->is_object()) {
        problems.push_back(ClipProblem{ClipProblemKind::BadJson, file, "", "",
                                       "a top-level object {\"clips\": {\"<name>\": ...}}"});
        return;
    }
    // Stray top-level keys are reported without a reader, so they count against no clip and the
    // clips are still read.
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "clips")
            problems.push_back(
                ClipProblem{ClipProblemKind::UnknownField, file, "", it.key(), "only \"clips\""});

    for (auto it = clipsIt->begin(); it != clipsIt->end(); ++it) {
        ClipSpec spec;
        spec.name = it.key();
        Reader r(file, spec.name, problems);
        r.Clip(it.value(), spec);
        // Clips are appended in file order, which ordered_json keeps. One with any problem is left
        // out whole, so a partly filled spec does not reach the caller.
        if (r.problemCount() == 0) clips.push_back(std::move(spec));
    }
}

}  // namespace engine
