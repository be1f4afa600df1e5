// AudioClipLibrary: the clips of one clips.json, by name. The file is read and checked when the library is
// made; a clip's samples are synthesised the first time they are read (see AudioClip.h: handing out a clip
// does not render it) and shared from then on.
//
// The game reaches clips through Resources (RegisterAudioModule installs AudioClipLibrary::Load as the loader
// of AudioClip): each engine session owns its clip objects, all sharing the samples of the shared library of
// <Application::dataPath()>/audio/clips.json. That library lives for the whole process (one per clip file
// path): clips are immutable content, and keeping the samples spares every engine of a test run the cost of
// re-synthesising the music beds.
//
// Bad entries never stop the game: each problem is logged once as an error when the file is read (naming
// file, clip and field), the clip is left out, and asking for it yields null with the reason.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipProblem.h"
#include "engine/audio/ClipSpec.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClipLibrary {
public:
    // The Resources loader of AudioClip: a new clip `name` from the shared library. Null, with the reason in
    // `error`, when the name is unknown or its entry has problems.
    static std::unique_ptr<AudioClip> Load(const std::string& name, std::string& error);
    // The shared library for the current content folder, read on first use.
    static AudioClipLibrary& Shared();
    // Path of the clip file in the current content folder.
    static std::string DefaultFile();

    // Reads `file`. A missing or unreadable file gives a library without clips and one FileUnreadable
    // problem.
    static std::unique_ptr<AudioClipLibrary> FromFile(const std::string& file);
    // Reads clips from `text`; `file` names the source in messages.
    static std::unique_ptr<AudioClipLibrary> FromText(std::string_view text, const std::string& file);

    // The samples of `name`, synthesised now if they were not yet. Null, with the reason in `error`, when
    // the name is unknown or its entry has problems.
    std::shared_ptr<const std::vector<float>> Samples(std::string_view name, std::string& error);
    // The shared, not yet synthesised samples of `name` (made when first read). Null, with the reason in
    // `error`, as Samples.
    std::shared_ptr<ClipSamples> LazySamples(std::string_view name, std::string& error);
    // A clip owned by this library and valid as long as it (tools and tests; the game goes through
    // Resources). Null, with one logged error per name, when there is no usable clip of that name.
    Ref<AudioClip> Get(std::string_view name);
    bool Contains(std::string_view name) const;
    // Valid clips, in name order.
    std::vector<std::string> names() const;
    const ClipSpec* FindSpec(std::string_view name) const;
    // Every problem found in the file (for --check-content and tests).
    const std::vector<ClipProblem>& problems() const { return problems_; }
    const std::string& file() const { return file_; }

private:
    AudioClipLibrary() = default;
    void Parse(std::string_view text);

    std::string file_;
    std::map<std::string, ClipSpec, std::less<>> specs_;
    std::map<std::string, std::shared_ptr<ClipSamples>, std::less<>> samples_;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
    std::set<std::string, std::less<>> broken_;    // clips left out because of problems
    std::set<std::string, std::less<>> reported_;  // names whose failed lookup was already logged
    std::vector<ClipProblem> problems_;
};

}  // namespace engine
