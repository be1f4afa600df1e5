// AudioClipLibrary: the clips of one clips.json, by name. The file is read and checked when the library is made;
// a clip is synthesised the first time it is asked for and kept from then on, so a Ref<AudioClip> handed out
// stays valid for the life of the library.
//
// The shared libraries (one per clips.json path, normally <Application::dataPath()>/audio/clips.json) live for
// the whole process: clips are immutable content, and keeping them spares every engine in a test run the cost of
// re-synthesising the music beds. This is what Resources calls for an AudioClip: AudioClipLibrary::Load(name).
//
// Bad entries never stop the game: each problem is logged once as an error when the file is read (naming file,
// clip and field), the clip is left out, and asking for it logs an error and yields a null Ref.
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
    // The clip `name` of the shared library for the current content folder; null (with an error) if there is none.
    static Ref<AudioClip> Load(std::string_view name);
    // The shared library for the current content folder, read on first use.
    static AudioClipLibrary& Shared();
    // Path of the clip file in the current content folder.
    static std::string DefaultFile();

    // Reads `file`. A missing or unreadable file gives a library without clips and one FileUnreadable problem.
    static std::unique_ptr<AudioClipLibrary> FromFile(const std::string& file);
    // Reads clips from `text`; `file` names the source in messages.
    static std::unique_ptr<AudioClipLibrary> FromText(std::string_view text, const std::string& file);

    // Synthesises on first use. Null, with one logged error per name, for a name that is unknown or whose entry
    // has problems.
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
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
    std::set<std::string, std::less<>> broken_;    // clips left out because of problems
    std::set<std::string, std::less<>> reported_;  // names whose failed lookup was already logged
    std::vector<ClipProblem> problems_;
};

}  // namespace engine
