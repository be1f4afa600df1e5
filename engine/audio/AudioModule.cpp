/*
 * Makes the audio components, the clip loader and a content check known to the engine. The check
 * hands the default clip file's text to ClipSpecReader and turns each clip problem into a content
 * problem; the parsed specs are dropped, since only the problems matter here.
 */
#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSpecReader.h"
#include "engine/data/Content.h"
#include "engine/data/ContentFile.h"
#include "engine/data/Resources.h"

#include <filesystem>

namespace engine {

void RegisterAudioModule() {
    Register<AudioSource>();
    Register<AudioListener>();
    Resources::RegisterLoader<AudioClip>(&AudioClipLibrary::Load);
    // Clips are mostly named by code, so the check reads the whole clip file.
    RegisterContentCheck("audio", [](std::vector<ContentProblem>& problems) {
        std::string file = AudioClipLibrary::DefaultFile();
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) return;  // a content folder without sound
        std::string text;
        if (!ContentFile::ReadText(file, text, problems)) return;
        std::vector<ClipSpec> clips;
        std::vector<ClipProblem> found;
        ClipSpecReader::Read(text, file, clips, found);
        for (const ClipProblem& p : found) {
            std::string where = p.clip.empty() ? std::string() : "clip \"" + p.clip + "\"";
            if (!p.field.empty()) where += (where.empty() ? "" : ", ") + std::string("field \"") + p.field + "\"";
            problems.push_back({p.kind == ClipProblemKind::BadJson ? ContentProblemKind::SyntaxError
                                                                    : ContentProblemKind::BadValue,
                                file, 0, 0, {}, {}, (where.empty() ? "" : where + ": ") + "expected " + p.expected});
        }
    });
}

}  // namespace engine
