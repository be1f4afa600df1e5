/*
 * Turns controller JSON text into an AnimatorController, or into a list of problems when something
 * in it is wrong. FromFile reads the text and hands it to FromText, which parses it, lets
 * BaseResolver fold in the chain of base controllers if the root has a "base", and runs
 * AnimatorControllerReader over the result. Both helpers append to the caller's problem list, and
 * FromText compares its size with the size at entry to choose between a controller and null.
 * Parameters are read before layers and state names before transitions, because the later data
 * stores indices into the earlier.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/data/ContentFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace engine {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

// Reads one controller file, collecting every problem with the path of the field it concerns.
class AnimatorControllerReader {
  public:
    // Both arguments are kept as references, so the file name and the problem list must outlive
    // the reader.
    AnimatorControllerReader(const std::string& file, std::vector<ContentProblem>& problems)
        : file_(file), problems_(problems) {}

    // Fills c in place and signals failure only through the problem list. After a problem c may be
    // half filled, so the caller has to drop it, as FromText does.
    void Read(const json& root, AnimatorController& c) {
        if (!root.is_object())
            return Problem(ContentProblemKind::WrongType, "", "the file must hold a JSON object");
        CheckKeys(root, "", {"parameters", "layers"});
        // Parameters are optional but must come before the layers: ParameterIndex searches
        // c.parameters_, so a blend or condition read earlier would find no names there.
        if (auto it = root.find("parameters"); it != root.end()) ReadParameters(*it, c);
        auto layers = root.find("layers");
        if (layers == root.end())
            return Problem(ContentProblemKind::MissingField, "layers", "a controller needs layers");
        if (!layers->is_array() || layers->empty())
            return Problem(ContentProblemKind::WrongType, "layers", "expected a non-empty array of layers");
        for (size_t i = 0; i < layers->size(); ++i) ReadLayer((*layers)[i], fmt::format("layers[{}]", i), c);
        // Layer names must be unique so that "<Layer>.<State>" paths are.
        for (size_t i = 0; i < c.layers_.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (c.layers_[i].name == c.layers_[j].name)
                    Problem(ContentProblemKind::BadValue, fmt::format("layers[{}].name", i),
                            fmt::format("layer name \"{}\" is used twice", c.layers_[i].name));
        // One entry per layer, in layer order: the largest motion count among its states, never
        // below 1. States with 1, 3 and 2 motions give 3, and a layer that holds no states gives
        // 1.
        c.maxMotions_.clear();
        for (auto& l : c.layers_) {
            size_t m = 1;
            for (auto& s : l.states) m = std::max(m, s.motions.size());
            c.maxMotions_.push_back(static_cast<int>(m));
        }
    }

  private:
    // Returns void so that the void readers can report and leave in one statement, "return
    // Problem(...)".
    void Problem(ContentProblemKind kind, const std::string& field, std::string message) {
        ContentProblem p;
        p.kind = kind;
        p.file = file_;
        p.field = field;
        p.message = std::move(message);
        problems_.push_back(std::move(p));
    }

    // An empty base stands for the root and gets no leading dot: Join("", "layers") gives
    // "layers", while Join("layers[0]", "name") gives "layers[0].name".
    static std::string Join(const std::string& base, const char* key) {
        return base.empty() ? std::string(key) : base + "." + key;
    }

    // Reports each key outside the allowed list, so a misspelled optional key shows up instead of
    // quietly leaving the default in place. The iterator's key() works on objects only, so callers
    // test is_object() first.
    void CheckKeys(const json& obj, const std::string& field, std::initializer_list<const char*> allowed) {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool ok = false;
            for (const char* a : allowed) ok |= it.key() == a;
            if (!ok) {
                std::string list;
                for (const char* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
                Problem(ContentProblemKind::UnknownField, Join(field, it.key().c_str()),
                        fmt::format("unknown key \"{}\" (expected one of: {})", it.key(), list));
            }
        }
    }

    // Writes out only on success, so a field keeps its default after a failure. A missing optional
    // key returns false without a problem; an empty string is reported like a value of the wrong
    // type.
    bool String(const json& obj, const char* key, const std::string& field, std::string& out, bool required) {
        auto it = obj.find(key);
        if (it == obj.end()) {
            if (required) Problem(ContentProblemKind::MissingField, Join(field, key), "required");
            return false;
        }
        if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
            Problem(ContentProblemKind::WrongType, Join(field, key), "expected a non-empty string");
            return false;
        }
        out = it->get<std::string>();
        return true;
    }

    // The range test includes both bounds and runs on the double before it is narrowed. With 0 to
    // 1, a value of 1 passes, while 1.5 is reported and out keeps what it held. As in String, a
    // missing optional key is a silent false.
    bool Number(const json& obj, const char* key, const std::string& field, float& out, bool required,
                float lo = -INFINITY, float hi = INFINITY) {
        auto it = obj.find(key);
        if (it == obj.end()) {
            if (required) Problem(ContentProblemKind::MissingField, Join(field, key), "required");
            return false;
        }
        if (!it->is_number()) {
            Problem(ContentProblemKind::WrongType, Join(field, key), "expected a number");
            return false;
        }
        double v = it->get<double>();
        if (!std::isfinite(v) || v < lo || v > hi) {
            // Without an upper limit the message names only the lower one, so that it does not
            // print "inf" as a bound.
            Problem(ContentProblemKind::BadValue, Join(field, key),
                    hi == INFINITY ? fmt::format("{} is out of range (at least {})", v, lo)
                                   : fmt::format("{} is out of range ({} to {})", v, lo, hi));
            return false;
        }
        out = static_cast<float>(v);
        return true;
    }

    // Takes only JSON true and false; 0 or 1 is reported. The key is treated as optional, so its
    // absence returns false with no problem.
    bool Bool(const json& obj, const char* key, const std::string& field, bool& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return false;
        if (!it->is_boolean()) {
            Problem(ContentProblemKind::WrongType, Join(field, key), "expected true or false");
            return false;
        }
        out = it->get<bool>();
        return true;
    }

    // N comes from the caller's array, and the JSON array must have exactly that length. A missing
    // key is a silent false, so a caller that needs the key has to test for it itself, as
    // ReadBlend does with "position".
    template <size_t N>
    bool Vector(const json& obj, const char* key, const std::string& field, float (&out)[N]) {
        auto it = obj.find(key);
        if (it == obj.end()) return false;
        bool ok = it->is_array() && it->size() == N;
        // Having ok in the loop condition keeps the element access away from a value that is not
        // an array or is too short. The elements are all checked before the copy below, so out is
        // never left half written.
        for (size_t i = 0; ok && i < N; ++i)
            ok = (*it)[i].is_number() && std::isfinite((*it)[i].get<double>());
        if (!ok) {
            Problem(ContentProblemKind::WrongType, Join(field, key),
                    fmt::format("expected an array of {} numbers", N));
            return false;
        }
        for (size_t i = 0; i < N; ++i) out[i] = (*it)[i].get<float>();
        return true;
    }

    // An entry with a bad name or type is reported and not stored, so a blend or condition that
    // names it is then reported as unresolved too. A bad default alone still lets the parameter
    // in, but the recorded problem fails the load.
    void ReadParameters(const json& arr, AnimatorController& c) {
        if (!arr.is_array()) return Problem(ContentProblemKind::WrongType, "parameters", "expected an array");
        for (size_t i = 0; i < arr.size(); ++i) {
            const json& p = arr[i];
            std::string field = fmt::format("parameters[{}]", i);
            if (!p.is_object()) {
                Problem(ContentProblemKind::WrongType, field, "expected an object");
                continue;
            }
            CheckKeys(p, field, {"name", "type", "default"});
            AnimatorController::Parameter par;
            std::string type;
            bool ok = String(p, "name", field, par.name, true);
            if (String(p, "type", field, type, true)) {
                // Type names match exactly, including case: "float" is reported as unknown.
                static const std::pair<const char*, AnimatorControllerParameterType> kTypes[] = {
                    {"Float", AnimatorControllerParameterType::Float},
                    {"Int", AnimatorControllerParameterType::Int},
                    {"Bool", AnimatorControllerParameterType::Bool},
                    {"Trigger", AnimatorControllerParameterType::Trigger}};
                bool found = false;
                for (auto& [n, t] : kTypes)
                    if (type == n) par.type = t, found = true;
                if (!found) {
                    Problem(ContentProblemKind::BadValue, field + ".type",
                            fmt::format("unknown type \"{}\" (expected Float, Int, Bool or Trigger)", type));
                    ok = false;
                }
            } else {
                ok = false;
            }
            // The default is looked at only once name and type are good, because the JSON kind it
            // must have depends on the type.
            if (auto d = p.find("default"); d != p.end() && ok) {
                using T = AnimatorControllerParameterType;
                // Float takes any number, so both 3 and 3.5 pass. Int takes 3 but not 3.0, which
                // the JSON library parses as a floating-point value. Trigger matches none of the
                // branches, so any default given for it is reported.
                if (par.type == T::Float && d->is_number()) {
                    par.defaultFloat = d->get<float>();
                } else if (par.type == T::Int && d->is_number_integer()) {
                    par.defaultInt = d->get<int>();
                } else if (par.type == T::Bool && d->is_boolean()) {
                    par.defaultBool = d->get<bool>();
                } else {
                    Problem(ContentProblemKind::WrongType, field + ".default",
                            par.type == T::Trigger ? "a trigger has no default (it starts reset)"
                            : par.type == T::Float ? "expected a number"
                            : par.type == T::Int   ? "expected a whole number"
                                                   : "expected true or false");
                }
            }
            if (!ok) continue;
            par.nameHash = AnimatorController::Hash(par.name);
            bool clash = false;
            // FindParameter looks up by hash alone, so two parameters with one hash could not be
            // told apart. Equal names have equal hashes, so this single test catches both a
            // repeated name and a chance collision; the message says which it was.
            for (auto& other : c.parameters_)
                if (other.nameHash == par.nameHash) {
                    Problem(ContentProblemKind::BadValue, field + ".name",
                            other.name == par.name
                                ? fmt::format("parameter \"{}\" is declared twice", par.name)
                                : fmt::format("parameter \"{}\" has the same hash as \"{}\"; rename one",
                                              par.name, other.name));
                    clash = true;
                }
            if (!clash) c.parameters_.push_back(std::move(par));
        }
    }

    // The result is a position in c.parameters_, and blends and conditions store it, so that
    // vector must not be reordered once layers are read. Returns -1 for an unknown name.
    int ParameterIndex(const AnimatorController& c, const std::string& name) const {
        for (size_t i = 0; i < c.parameters_.size(); ++i)
            if (c.parameters_[i].name == name) return static_cast<int>(i);
        return -1;
    }

    // Builds the layer in a local and moves it into c at the end. Something that is not an object
    // adds no layer at all.
    void ReadLayer(const json& l, const std::string& field, AnimatorController& c) {
        if (!l.is_object()) return Problem(ContentProblemKind::WrongType, field, "expected an object");
        CheckKeys(l, field, {"name", "weight", "defaultState", "states", "anyState"});
        AnimatorController::Layer layer;
        String(l, "name", field, layer.name, true);
        Number(l, "weight", field, layer.defaultWeight, false, 0, 1);
        // This comes after Number so that the first layer's weight is still range-checked even
        // though its value is replaced: 0.3 becomes 1.
        if (c.layers_.empty()) layer.defaultWeight = 1;  // the base layer always counts fully
        auto states = l.find("states");
        if (states == l.end() || !states->is_array() || states->empty()) {
            Problem(states == l.end() ? ContentProblemKind::MissingField : ContentProblemKind::WrongType,
                    field + ".states", "expected a non-empty array of states");
            // The layer is stored even without states, so its name still takes part in the
            // duplicate check in Read and the layer after it is not mistaken for the base layer.
            c.layers_.push_back(std::move(layer));
            return;
        }
        // First pass: names, so that transitions may point forward.
        for (size_t i = 0; i < states->size(); ++i) {
            // An entry is added for each element, even a malformed one, so that layer.states[i]
            // and (*states)[i] stay paired in the second pass.
            AnimatorController::State s;
            const json& sj = (*states)[i];
            std::string sf = fmt::format("{}.states[{}]", field, i);
            if (!sj.is_object()) {
                Problem(ContentProblemKind::WrongType, sf, "expected an object");
            } else if (String(sj, "name", sf, s.name, true)) {
                for (auto& other : layer.states)
                    if (other.name == s.name)
                        Problem(ContentProblemKind::BadValue, sf + ".name",
                                fmt::format("state \"{}\" is declared twice in layer \"{}\"", s.name,
                                            layer.name));
            }
            s.nameHash = AnimatorController::Hash(s.name);
            // The state can be looked up by its own name or by its path: "Punch1" in "Base Layer"
            // is also hashed as "Base Layer.Punch1".
            s.fullPathHash = AnimatorController::Hash(layer.name + "." + s.name);
            layer.states.push_back(std::move(s));
        }
        // Second pass: the states are filled in while transitions look up names in the same layer.
        // ReadState holds a reference into layer.states, so nothing may add to that vector from
        // here on.
        for (size_t i = 0; i < states->size(); ++i) {
            if (!(*states)[i].is_object()) continue;
            ReadState((*states)[i], fmt::format("{}.states[{}]", field, i), c, layer, layer.states[i]);
        }
        std::string def;
        // The key is optional, and an unknown name is reported without storing the -1, so
        // layer.defaultState then keeps its initial value.
        if (String(l, "defaultState", field, def, false)) {
            int idx = StateIndex(layer, def);
            if (idx < 0)
                Problem(ContentProblemKind::UnresolvedReference, field + ".defaultState",
                        fmt::format("no state \"{}\" in layer \"{}\"", def, layer.name));
            else
                layer.defaultState = idx;
        }
        if (auto any = l.find("anyState"); any != l.end()) {
            if (!any->is_array()) {
                Problem(ContentProblemKind::WrongType, field + ".anyState",
                        "expected an array of transitions");
            } else {
                for (size_t i = 0; i < any->size(); ++i) {
                    AnimatorController::Transition t;
                    // Only a transition that read completely is kept, so a stored one has a
                    // destination inside this layer's states.
                    if (ReadTransition((*any)[i], fmt::format("{}.anyState[{}]", field, i), c, layer, true,
                                       t))
                        layer.anyStateTransitions.push_back(std::move(t));
                }
            }
        }
        c.layers_.push_back(std::move(layer));
    }

    // Returns the first state with this name, or -1. Callers turn -1 into an unresolved-reference
    // problem rather than storing it as a usable index.
    static int StateIndex(const AnimatorController::Layer& layer, const std::string& name) {
        for (size_t i = 0; i < layer.states.size(); ++i)
            if (layer.states[i].name == name) return static_cast<int>(i);
        return -1;
    }

    // m is the state object itself for a plain state and an entry of "motions" for a blend. The
    // caller has already checked its keys, since the allowed set differs between the two. Only
    // "length" is required, and its lower bound keeps it above zero.
    bool ReadMotion(const json& m, const std::string& field, AnimatorController::Motion& out) {
        bool ok = Number(m, "length", field, out.length, true, 0.001f);
        float v[3];
        // v has no initial value and Vector leaves it alone on failure, so it may be read only
        // under this test.
        if (Vector(m, "velocity", field, v)) out.velocity = {v[0], v[1], v[2]};
        Number(m, "angularVelocity", field, out.angularVelocity, false);
        return ok;
    }

    // s already has its name and hashes from the first pass in ReadLayer; this adds the rest. The
    // layer is needed to resolve transition targets and c to resolve parameter names.
    void ReadState(const json& sj, const std::string& field, const AnimatorController& c,
                   const AnimatorController::Layer& layer, AnimatorController::State& s) {
        // The presence of "blend" decides which keys are legal. In a blend state the length and
        // velocities belong to the motions, so a "length" beside "blend" is reported as unknown.
        bool blend = sj.contains("blend");
        if (blend)
            CheckKeys(sj, field, {"name", "loop", "speed", "blend", "events", "transitions"});
        else
            CheckKeys(
                sj, field,
                {"name", "length", "loop", "speed", "velocity", "angularVelocity", "events", "transitions"});
        Bool(sj, "loop", field, s.loop);
        Number(sj, "speed", field, s.speed, false);
        if (!blend) {
            // A plain state is stored as a single motion, so length and velocity are found in
            // s.motions for both kinds of state.
            AnimatorController::Motion m;
            ReadMotion(sj, field, m);
            s.motions.push_back(m);
        } else {
            ReadBlend(sj["blend"], field + ".blend", c, s);
        }
        if (auto ev = sj.find("events"); ev != sj.end()) {
            if (!ev->is_array()) {
                Problem(ContentProblemKind::WrongType, field + ".events", "expected an array of events");
            } else {
                for (size_t i = 0; i < ev->size(); ++i)
                    ReadEvent((*ev)[i], fmt::format("{}.events[{}]", field, i), s);
                // Events end up in time order whatever their order in the file, and events at the
                // same time keep their file order. A at 0.5, B at 0.2 and C at 0.5 become B, A, C.
                std::stable_sort(s.events.begin(), s.events.end(),
                                 [](const auto& a, const auto& b) { return a.time < b.time; });
            }
        }
        if (auto tr = sj.find("transitions"); tr != sj.end()) {
            if (!tr->is_array()) {
                Problem(ContentProblemKind::WrongType, field + ".transitions",
                        "expected an array of transitions");
            } else {
                for (size_t i = 0; i < tr->size(); ++i) {
                    AnimatorController::Transition t;
                    if (ReadTransition((*tr)[i], fmt::format("{}.transitions[{}]", field, i), c, layer, false,
                                       t))
                        s.transitions.push_back(std::move(t));
                }
            }
        }
    }

    // Reads the blend parameters first, because their count decides whether the motions are placed
    // by "threshold" (one parameter) or by "position" (two).
    void ReadBlend(const json& b, const std::string& field, const AnimatorController& c,
                   AnimatorController::State& s) {
        using T = AnimatorControllerParameterType;
        if (!b.is_object()) return Problem(ContentProblemKind::WrongType, field, "expected an object");
        CheckKeys(b, field, {"parameters", "motions"});
        auto params = b.find("parameters");
        if (params == b.end() || !params->is_array() || params->empty() || params->size() > 2) {
            Problem(params == b.end() ? ContentProblemKind::MissingField : ContentProblemKind::WrongType,
                    field + ".parameters", "expected one or two Float parameter names");
        } else {
            for (size_t i = 0; i < params->size(); ++i) {
                std::string pf = fmt::format("{}.parameters[{}]", field, i);
                const json& pj = (*params)[i];
                // A value that is not a string gets -1 and is caught by the first branch below, so
                // the name is extracted only from strings, and idx is used as an index only after
                // the test for a negative value.
                int idx = pj.is_string() ? ParameterIndex(c, pj.get<std::string>()) : -1;
                if (!pj.is_string()) {
                    Problem(ContentProblemKind::WrongType, pf, "expected a parameter name");
                } else if (idx < 0) {
                    Problem(ContentProblemKind::UnresolvedReference, pf,
                            fmt::format("no parameter \"{}\"", pj.get<std::string>()));
                } else if (c.parameters_[static_cast<size_t>(idx)].type != T::Float) {
                    Problem(ContentProblemKind::BadValue, pf,
                            fmt::format("blend parameter \"{}\" must be a Float", pj.get<std::string>()));
                } else {
                    (i == 0 ? s.blendParameterX : s.blendParameterY) = idx;
                }
            }
            // Set from the count even when a name above failed to resolve, so that the motions are
            // still checked against the right set of keys and their own problems are reported in
            // the same run.
            s.blend = params->size() == 1 ? AnimatorController::Blend::OneD : AnimatorController::Blend::TwoD;
        }
        auto motions = b.find("motions");
        if (motions == b.end() || !motions->is_array() || motions->empty()) {
            Problem(motions == b.end() ? ContentProblemKind::MissingField : ContentProblemKind::WrongType,
                    field + ".motions", "expected a non-empty array of motions");
            // Leaves the state with one default motion instead of an empty list.
            s.motions.push_back({});
            return;
        }
        bool twoD = s.blend == AnimatorController::Blend::TwoD;
        for (size_t i = 0; i < motions->size(); ++i) {
            const json& mj = (*motions)[i];
            std::string mf = fmt::format("{}.motions[{}]", field, i);
            AnimatorController::Motion m;
            if (!mj.is_object()) {
                Problem(ContentProblemKind::WrongType, mf, "expected an object");
                continue;
            }
            if (twoD) {
                CheckKeys(mj, mf, {"position", "length", "velocity", "angularVelocity"});
                float p[2];
                if (!Vector(mj, "position", mf, p)) {
                    // Vector says nothing about a missing key, so it is reported here. When the
                    // key is present, Vector has already reported its bad shape, and this test
                    // avoids a second message.
                    if (!mj.contains("position"))
                        Problem(ContentProblemKind::MissingField, mf + ".position", "required");
                } else {
                    m.position = {p[0], p[1]};
                    // Two motions at one position have no direction between them, which the band
                    // computation below depends on.
                    for (auto& o : s.motions)
                        if (o.position == m.position)
                            Problem(ContentProblemKind::BadValue, mf + ".position",
                                    fmt::format("two motions sit at ({}, {})", p[0], p[1]));
                }
            } else {
                CheckKeys(mj, mf, {"threshold", "length", "velocity", "angularVelocity"});
                // Compared with the last stored motion, so thresholds must strictly rise: 0, 1, 1
                // is reported at the third motion. If Number fails, the comparison is skipped and
                // only its own problem is recorded.
                if (Number(mj, "threshold", mf, m.threshold, true) && !s.motions.empty() &&
                    m.threshold <= s.motions.back().threshold)
                    Problem(ContentProblemKind::BadValue, mf + ".threshold",
                            "thresholds must increase from one motion to the next");
            }
            ReadMotion(mj, mf, m);
            s.motions.push_back(m);
        }
        if (twoD) {
            // Counted from s.motions and not from the JSON array, because entries that are not
            // objects were skipped above.
            const size_t n = s.motions.size();
            // An n by n table stored row by row: the entry for the pair (i, j) is at i * n + j, so
            // with three motions the pair (1, 2) is at 5.
            s.bands.assign(n * n, Vector2());
            for (size_t i = 0; i < n; ++i)
                for (size_t j = 0; j < n; ++j) {
                    Vector2 e = s.motions[j].position - s.motions[i].position;
                    float len2 = e.sqrMagnitude();
                    // The offset from i to j divided by its squared length. Its dot product with a
                    // point's offset from i is 0 at i and 1 at j: for i at (0, 0) and j at (2, 0)
                    // the entry is (0.5, 0), and 2 * 0.5 = 1. The test keeps the diagonal and
                    // coincident motions out of a division by zero; they stay at Vector2().
                    if (i != j && len2 > 0) s.bands[i * n + j] = e / len2;
                }
        }
    }

    // Adds the event to s only if all of it is valid. The order of s.events is settled afterwards
    // by the sort in ReadState.
    void ReadEvent(const json& e, const std::string& field, AnimatorController::State& s) {
        if (!e.is_object()) return Problem(ContentProblemKind::WrongType, field, "expected an object");
        CheckKeys(e, field, {"time", "function", "string", "int", "float"});
        AnimatorController::Event ev;
        bool ok = Number(e, "time", field, ev.time, true, 0, 1);
        // &= does not short-circuit, so a bad time and a bad function name are both reported in
        // one run.
        ok &= String(e, "function", field, ev.function, true);
        // Counts the argument keys that are present, including those with a value of the wrong
        // type. None at all is fine and leaves ev.argument as it was constructed.
        int args = 0;
        if (auto a = e.find("string"); a != e.end()) {
            ++args;
            if (a->is_string())
                ev.argument = a->get<std::string>();
            else
                Problem(ContentProblemKind::WrongType, field + ".string", "expected a string"), ok = false;
        }
        if (auto a = e.find("int"); a != e.end()) {
            ++args;
            if (a->is_number_integer())
                ev.argument = a->get<int>();
            else
                Problem(ContentProblemKind::WrongType, field + ".int", "expected a whole number"), ok = false;
        }
        if (auto a = e.find("float"); a != e.end()) {
            ++args;
            if (a->is_number())
                ev.argument = a->get<float>();
            else
                Problem(ContentProblemKind::WrongType, field + ".float", "expected a number"), ok = false;
        }
        // ev.argument holds a single value, so with two keys the later one in the code would have
        // replaced the earlier; the event is refused instead.
        if (args > 1) {
            Problem(ContentProblemKind::BadValue, field,
                    "an event takes at most one of \"string\", \"int\", \"float\"");
            ok = false;
        }
        if (ok) s.events.push_back(std::move(ev));
    }

    // Returns whether the transition may be stored. A bad "duration", "offset" or
    // "canTransitionToSelf" does not change the result, but the problem it records still makes
    // FromText return null.
    bool ReadTransition(const json& t, const std::string& field, const AnimatorController& c,
                        const AnimatorController::Layer& layer, bool anyState,
                        AnimatorController::Transition& out) {
        using T = AnimatorControllerParameterType;
        using M = AnimatorConditionMode;
        if (!t.is_object()) {
            Problem(ContentProblemKind::WrongType, field, "expected an object");
            return false;
        }
        if (anyState)
            CheckKeys(t, field,
                      {"to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"});
        else
            CheckKeys(t, field, {"to", "conditions", "exitTime", "duration", "offset"});
        bool ok = true;
        std::string to;
        if (String(t, "to", field, to, true)) {
            // The name is looked up in the same layer only, so a transition cannot lead into
            // another layer. All state names are already present here, thanks to the first pass in
            // ReadLayer.
            out.destination = StateIndex(layer, to);
            if (out.destination < 0) {
                Problem(ContentProblemKind::UnresolvedReference, field + ".to",
                        fmt::format("no state \"{}\" in layer \"{}\"", to, layer.name));
                ok = false;
            }
        } else {
            ok = false;
        }
        // hasExitTime becomes true only if the key is there and its value is valid. There is no
        // upper limit, so 1.5 is accepted, unlike "offset", which must lie between 0 and 1.
        if (t.contains("exitTime")) out.hasExitTime = Number(t, "exitTime", field, out.exitTime, true, 0);
        Number(t, "duration", field, out.duration, false, 0);
        Number(t, "offset", field, out.offset, false, 0, 1);
        if (anyState) Bool(t, "canTransitionToSelf", field, out.canTransitionToSelf);
        if (auto conds = t.find("conditions"); conds != t.end()) {
            if (!conds->is_array()) {
                Problem(ContentProblemKind::WrongType, field + ".conditions",
                        "expected an array of conditions");
                ok = false;
            } else {
                for (size_t i = 0; i < conds->size(); ++i) {
                    const json& cj = (*conds)[i];
                    std::string cf = fmt::format("{}.conditions[{}]", field, i);
                    if (!cj.is_object()) {
                        Problem(ContentProblemKind::WrongType, cf, "expected an object");
                        ok = false;
                        continue;
                    }
                    CheckKeys(cj, cf, {"parameter", "mode", "threshold"});
                    AnimatorController::Condition cond;
                    std::string pname, mode;
                    // The || stops at the first failure, so a bad "parameter" hides a bad "mode"
                    // until the first is corrected.
                    if (!String(cj, "parameter", cf, pname, true) || !String(cj, "mode", cf, mode, true)) {
                        ok = false;
                        continue;
                    }
                    cond.parameter = ParameterIndex(c, pname);
                    if (cond.parameter < 0) {
                        Problem(ContentProblemKind::UnresolvedReference, cf + ".parameter",
                                fmt::format("no parameter \"{}\"", pname));
                        ok = false;
                        continue;
                    }
                    static const std::pair<const char*, M> kModes[] = {
                        {"If", M::If},     {"IfNot", M::IfNot},   {"Greater", M::Greater},
                        {"Less", M::Less}, {"Equals", M::Equals}, {"NotEqual", M::NotEqual}};
                    bool known = false;
                    for (auto& [n, m] : kModes)
                        if (mode == n) cond.mode = m, known = true;
                    if (!known) {
                        Problem(
                            ContentProblemKind::BadValue, cf + ".mode",
                            fmt::format("unknown mode \"{}\" (expected If, IfNot, Greater, Less, Equals or "
                                        "NotEqual)",
                                        mode));
                        ok = false;
                        continue;
                    }
                    // Reached only with a resolved parameter, so the index is valid. The type
                    // decides both which modes are allowed and whether a threshold is expected.
                    T type = c.parameters_[static_cast<size_t>(cond.parameter)].type;
                    bool boolish = type == T::Bool || type == T::Trigger;
                    // If and IfNot need a Bool or Trigger, Greater and Less need a Float or Int,
                    // and Equals and NotEqual need an Int. Equals on a Float is therefore
                    // reported.
                    bool fits = (cond.mode == M::If || cond.mode == M::IfNot)       ? boolish
                                : (cond.mode == M::Greater || cond.mode == M::Less) ? !boolish
                                                                                    : type == T::Int;
                    if (!fits) {
                        Problem(ContentProblemKind::BadValue, cf + ".mode",
                                fmt::format("mode {} does not apply to parameter \"{}\" of its type", mode,
                                            pname));
                        ok = false;
                        continue;
                    }
                    if (!boolish) {
                        if (!Number(cj, "threshold", cf, cond.threshold, true)) {
                            ok = false;
                            continue;
                        }
                        // The threshold is stored as a float for both numeric types. For an Int, 2
                        // and 2.0 pass and 2.5 is reported.
                        if (type == T::Int && cond.threshold != std::floor(cond.threshold)) {
                            Problem(ContentProblemKind::BadValue, cf + ".threshold",
                                    "an Int parameter compares with a whole number");
                            ok = false;
                            continue;
                        }
                    } else if (cj.contains("threshold")) {
                        // The condition is still added after this, since the threshold has no
                        // effect on it; the recorded problem is what fails the load.
                        Problem(ContentProblemKind::UnknownField, cf + ".threshold",
                                fmt::format("mode {} takes no threshold", mode));
                    }
                    out.conditions.push_back(cond);
                }
            }
        }
        // The test on ok avoids a misleading follow-up: if the only condition was dropped as
        // invalid, the list is empty but the real cause has already been reported.
        if (!out.hasExitTime && out.conditions.empty() && ok) {
            Problem(ContentProblemKind::BadValue, field,
                    "a transition needs an \"exitTime\" or at least one condition (it would never be taken)");
            ok = false;
        }
        return ok;
    }

    // Both members refer to objects owned by the caller of the constructor.
    const std::string& file_;
    std::vector<ContentProblem>& problems_;
};

namespace {

// Turns a file that names a "base" into the full controller JSON it stands for: the base's own JSON (its
// base resolved first) with the file's patches applied. Problems name the file that holds the patch, with the
// path of the offending key in it ("layers.Base Layer.states.Punch1"). Keys keep their file order, so new
// states are added in the order the patch lists them.
class BaseResolver {
  public:
    // Keeps a reference to the caller's list, so Resolve can tell by its size whether anything
    // went wrong.
    explicit BaseResolver(std::vector<ContentProblem>& problems) : problems_(problems) {}

    // `chain` holds the names of the controllers being resolved, outermost first, to find cycles.
    bool Resolve(ojson& root, const std::string& file, std::vector<std::string>& chain) {
        // This also ends the recursion: a controller without a "base" is complete as it stands and
        // is left untouched.
        if (!root.is_object() || !root.contains("base")) return true;
        // The list may already hold entries, so success is judged by growth since this point.
        size_t before = problems_.size();
        const ojson& baseValue = root["base"];
        if (!baseValue.is_string() || baseValue.get_ref<const std::string&>().empty()) {
            Problem(ContentProblemKind::WrongType, file, "base", "expected the name of a controller");
            return false;
        }
        std::string base = baseValue.get<std::string>();
        // The name is checked before PathOf builds a file path from it.
        if (!ContentFile::IsSafeName(base)) {
            Problem(ContentProblemKind::BadBase, file, "base",
                    fmt::format("not a usable controller name: \"{}\"", base));
            return false;
        }
        // Tested before the base is read, so a cycle ends here instead of recursing forever. If C
        // builds on A, A on B and B on A, the chain is C, A, B when A comes up again. The text
        // starts at the first A and reads "A -> B -> A", leaving C out because it is not part of
        // the loop.
        if (std::find(chain.begin(), chain.end(), base) != chain.end()) {
            std::string loop;
            for (auto it = std::find(chain.begin(), chain.end(), base); it != chain.end(); ++it)
                loop += *it + " -> ";
            Problem(ContentProblemKind::BadBase, file, "base",
                    fmt::format("controllers are built on each other in a cycle: {}{}", loop, base));
            return false;
        }
        std::string baseFile = AnimatorController::PathOf(base);
        std::string text;
        // Collects ReadText's own report and is then dropped: the problem worth showing is the
        // "base" key in the file that names the controller.
        std::vector<ContentProblem> missing;
        if (!ContentFile::ReadText(baseFile, text, missing)) {
            Problem(ContentProblemKind::BadBase, file, "base",
                    fmt::format("there is no controller \"{}\" (expected {})", base, baseFile));
            return false;
        }
        // Parsed twice: once for the position of a syntax error, once keeping the keys in file order.
        json check;
        if (!ContentFile::Parse(text, baseFile, check, problems_)) return false;
        // ojson::parse throws on a syntax error, so it must follow the Parse above, which reports
        // errors as problems.
        ojson full = ojson::parse(text);
        if (!full.is_object()) {
            Problem(ContentProblemKind::WrongType, baseFile, "", "the file must hold a JSON object");
            return false;
        }
        // The name is on the chain only while its own base is resolved, and it is popped before
        // the result is tested, so the caller gets the chain back unchanged after a failure as
        // well.
        chain.push_back(base);
        bool ok = Resolve(full, baseFile, chain);
        chain.pop_back();
        if (!ok) return false;

        // Only this file's own keys are checked here. The keys inside the merged result are left
        // to AnimatorControllerReader.
        for (auto it = root.begin(); it != root.end(); ++it)
            if (it.key() != "base" && it.key() != "parameters" && it.key() != "layers")
                Problem(
                    ContentProblemKind::UnknownField, file, it.key(),
                    fmt::format("unknown key \"{}\" (a controller over a base has base, parameters, layers)",
                                it.key()));
        if (auto p = root.find("parameters"); p != root.end()) PatchParameters(full, *p, file);
        if (auto l = root.find("layers"); l != root.end()) PatchLayers(full, *l, file, base);
        // Patches were applied to full, so after any problem root is still what the caller passed
        // in.
        if (problems_.size() != before) return false;
        // full has no "base" key: either it never had one, or the inner call replaced it with a
        // result that has none. The reader depends on this, since it accepts only "parameters" and
        // "layers" at the root.
        root = std::move(full);
        return true;
    }

  private:
    void Problem(ContentProblemKind kind, const std::string& file, std::string field, std::string message) {
        ContentProblem p;
        p.kind = kind;
        p.file = file;
        p.field = std::move(field);
        p.message = std::move(message);
        problems_.push_back(std::move(p));
    }

    // The element of `array` whose "name" is `name`, or end.
    static ojson::iterator Named(ojson& array, const std::string& name) {
        // Elements that are not objects or have no string "name" are passed over. The iterator is
        // good only until the array gains or loses an element.
        return std::find_if(array.begin(), array.end(), [&](const ojson& e) {
            auto n = e.is_object() ? e.find("name") : e.end();
            return n != e.end() && n->is_string() && n->get_ref<const std::string&>() == name;
        });
    }

    // Each entry replaces the base's parameter of its name, in place, or is added at the end.
    void PatchParameters(ojson& full, const ojson& patch, const std::string& file) {
        if (!patch.is_array())
            return Problem(ContentProblemKind::WrongType, file, "parameters", "expected an array");
        // operator[] adds a null member when the key is missing, and the next line turns that into
        // an empty array, so a base without parameters can still gain some.
        ojson& params = full["parameters"];
        if (!params.is_array()) params = ojson::array();
        for (size_t i = 0; i < patch.size(); ++i) {
            const ojson& p = patch[i];
            auto name = p.is_object() ? p.find("name") : p.end();
            if (name == p.end() || !name->is_string()) {
                Problem(ContentProblemKind::WrongType, file, fmt::format("parameters[{}]", i),
                        "expected a parameter with a \"name\"");
                continue;
            }
            auto it = Named(params, name->get<std::string>());
            // The whole entry is replaced, not merged: if the base gives a "default" and the patch
            // entry omits it, the default is gone. Its position in the array stays the same.
            if (it != params.end())
                *it = p;
            else
                params.push_back(p);
        }
    }

    // "layers": {"<layer>": {"weight", "defaultState", "anyState" (replace), "states": {"<state>": patch}}}.
    void PatchLayers(ojson& full, const ojson& patch, const std::string& file, const std::string& base) {
        // Patches existing layers only. A layer name that the base lacks is an error, whereas an
        // unknown state name in PatchStates adds a state.
        if (!patch.is_object())
            return Problem(ContentProblemKind::WrongType, file, "layers",
                           "expected an object of layer patches keyed by layer name");
        ojson& layers = full["layers"];
        if (!layers.is_array()) layers = ojson::array();
        for (auto lp = patch.begin(); lp != patch.end(); ++lp) {
            std::string field = "layers." + lp.key();
            auto layer = Named(layers, lp.key());
            if (layer == layers.end()) {
                Problem(ContentProblemKind::UnresolvedReference, file, field,
                        fmt::format("no layer \"{}\" in the base \"{}\"", lp.key(), base));
                continue;
            }
            if (!lp->is_object()) {
                Problem(ContentProblemKind::WrongType, file, field, "expected an object");
                continue;
            }
            for (auto k = lp->begin(); k != lp->end(); ++k) {
                const std::string& key = k.key();
                if (key == "weight" || key == "defaultState" || key == "anyState") {
                    // null removes the key, so the reader falls back to its default. Any other
                    // value replaces the old one whole, so an "anyState" list must repeat the base
                    // transitions it wants to keep.
                    if (k->is_null())
                        layer->erase(key);
                    else
                        (*layer)[key] = *k;
                } else if (key == "states") {
                    PatchStates(*layer, *k, file, field + ".states");
                } else {
                    Problem(
                        ContentProblemKind::UnknownField, file, field + "." + key,
                        fmt::format("unknown key \"{}\" (a layer patch has weight, defaultState, anyState, "
                                    "states)",
                                    key));
                }
            }
        }
    }

    // Each value is merged into the state of its name (objects merge, arrays and scalars replace, null
    // removes a key); null removes the state; a name the layer lacks adds a state at the end.
    void PatchStates(ojson& layer, const ojson& patch, const std::string& file, const std::string& field) {
        // Edits the layer's "states" array in place. A problem with one entry skips only that
        // entry, so the others are still checked.
        if (!patch.is_object())
            return Problem(ContentProblemKind::WrongType, file, field,
                           "expected an object of state patches keyed by state name");
        ojson& states = layer["states"];
        if (!states.is_array()) states = ojson::array();
        for (auto sp = patch.begin(); sp != patch.end(); ++sp) {
            std::string sf = field + "." + sp.key();
            // Looked up afresh for each entry, because the erase and push_back below invalidate
            // iterators into the array.
            auto state = Named(states, sp.key());
            if (sp->is_null()) {
                if (state == states.end())
                    Problem(ContentProblemKind::UnresolvedReference, file, sf,
                            fmt::format("no state \"{}\" to remove", sp.key()));
                else
                    states.erase(state);
                continue;
            }
            if (!sp->is_object()) {
                Problem(ContentProblemKind::WrongType, file, sf,
                        "expected an object of the state's keys, or null");
                continue;
            }
            // Merging a "name" would rename the state and break the transitions and the default
            // state that refer to it by its old name.
            if (sp->contains("name")) {
                Problem(ContentProblemKind::UnknownField, file, sf + ".name",
                        "a state patch is named by its key; it has no \"name\"");
                continue;
            }
            if (state == states.end()) {
                // A new state starts with just its name, so the patch has to supply the rest, such
                // as "length"; the reader reports whatever is missing. push_back invalidated the
                // old iterator, so it is set again to the last element.
                states.push_back(ojson{{"name", sp.key()}});
                state = states.end() - 1;
            }
            // Patching {"length": 1, "speed": 2} with {"length": 0.5, "speed": null} leaves
            // {"length": 0.5}. Arrays are not joined, so a patch with "transitions" must list all
            // those the state should have.
            state->merge_patch(*sp);
        }
    }

    std::vector<ContentProblem>& problems_;
};

// Problems found in a controller built over a base point into the combined JSON ("layers[0].states[3]");
// name layers and states instead, as the patch files do ("layers.Base Layer.states.Punch1").
void NameLayersAndStates(const json& full, ContentProblem& p) {
    // Matches the prefix at pos, reads the number after it and moves pos past the closing bracket.
    // On a mismatch pos and out stay as they were, so the caller can go on from the same place.
    auto index = [](const std::string& s, size_t& pos, const char* prefix, size_t& out) {
        size_t n = std::strlen(prefix);
        if (s.compare(pos, n, prefix) != 0) return false;
        size_t close = s.find(']', pos + n);
        if (close == std::string::npos) return false;
        out = std::strtoul(s.c_str() + pos + n, nullptr, 10);
        pos = close + 1;
        return true;
    };
    size_t pos = 0, li = 0, si = 0;
    const json* layers = full.is_object() && full.contains("layers") ? &full["layers"] : nullptr;
    // Paths outside the layers, such as "parameters[2].name", do not match and are left alone, as
    // is a layer whose name cannot be read below.
    if (!layers || !layers->is_array() || !index(p.field, pos, "layers[", li) || li >= layers->size()) return;
    const json& layer = (*layers)[li];
    if (!layer.is_object() || !layer.contains("name") || !layer["name"].is_string()) return;
    std::string named = "layers." + layer["name"].get<std::string>();
    // index may move pos past the state part and a later test may still fail. Going back to this
    // position keeps ".states[3]" in the path instead of losing it.
    size_t afterLayer = pos;
    const json* states = layer.contains("states") ? &layer["states"] : nullptr;
    if (states && states->is_array() && index(p.field, pos, ".states[", si) && si < states->size() &&
        (*states)[si].is_object() && (*states)[si].contains("name") && (*states)[si]["name"].is_string())
        named += ".states." + (*states)[si]["name"].get<std::string>();
    else
        pos = afterLayer;
    // Replaces the part already parsed and keeps the rest: "layers[0].states[3].speed" becomes
    // "layers.Base Layer.states.Punch1.speed" when those are the names at these indices.
    p.field = named + p.field.substr(pos);
}

}  // namespace

std::string AnimatorController::PathOf(const std::string& name) {
    return ContentFile::PathOf("animators", name, ".json");
}

// 32-bit FNV-1a: each byte is mixed in by xor first and then multiplied, with the unsigned product
// wrapping. The result depends on case and on every byte, so callers must hash the exact spelling
// used in the file.
int AnimatorController::Hash(std::string_view s) {
    uint32_t h = 2166136261u;
    // Going through unsigned char keeps bytes above 127 from being sign-extended, which would make
    // the hash depend on whether char is signed on the platform.
    for (unsigned char ch : s) {
        h ^= ch;
        h *= 16777619u;
    }
    // The bits are kept and only the sign reading changes, so negative hashes are normal: "a"
    // hashes to 3826002220, which comes out as -468965076.
    return static_cast<int>(h);
}

// Returns an index into parameters_, or -1. At most one entry can match, because ReadParameters
// refuses a second parameter with the same hash.
int AnimatorController::FindParameter(int nameHash) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

// Accepts the hash of the bare state name or of "<Layer>.<State>" and returns the index of the
// first match within that layer. An out-of-range layer gives -1, the same as an unknown state.
int AnimatorController::FindState(int layer, int hash) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
    const auto& states = layers_[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

// Returns a controller only if this call added no problem. Entries already in the list from
// earlier loads do not count against it.
std::unique_ptr<AnimatorController> AnimatorController::FromText(std::string_view text,
                                                                 const std::string& file, std::string name,
                                                                 std::vector<ContentProblem>& problems) {
    size_t before = problems.size();
    json root;
    if (!ContentFile::Parse(text, file, root, problems)) return nullptr;
    bool based = root.is_object() && root.contains("base");
    if (based) {
        // The default json type sorts object keys, which would lose the order in which a patch
        // lists new states, so the text is parsed again into the ordered type.
        ojson full = ojson::parse(text.begin(), text.end());
        // The chain starts with this controller's own name, so a controller that names itself as
        // its base is reported as a cycle. The name is copied here, before it is moved into the
        // controller below.
        std::vector<std::string> chain{name};
        if (!BaseResolver(problems).Resolve(full, file, chain)) return nullptr;
        // The reader takes the sorted json type. Sorting the keys does no harm now, because
        // parameters, layers and states are in arrays, which keep their order.
        root = json::parse(full.dump());
    }
    std::unique_ptr<AnimatorController> c(new AnimatorController());
    c->name_ = std::move(name);
    AnimatorControllerReader(file, problems).Read(root, *c);
    // Resolver problems never get this far, as a failed Resolve returned above, so the new entries
    // all come from the reader. Their indices refer to the combined JSON, so root must still be
    // the value that was read.
    if (based)
        for (size_t i = before; i < problems.size(); ++i) NameLayersAndStates(root, problems[i]);
    if (problems.size() != before) return nullptr;
    return c;
}

// An unreadable file gives null with the problems that ReadText recorded. Otherwise the result is
// that of FromText, with file used as the name shown in its problems.
std::unique_ptr<AnimatorController> AnimatorController::FromFile(const std::string& file, std::string name,
                                                                 std::vector<ContentProblem>& problems) {
    std::string text;
    if (!ContentFile::ReadText(file, text, problems)) return nullptr;
    return FromText(text, file, std::move(name), problems);
}

}  // namespace engine
