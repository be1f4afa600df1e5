/*
 * Turns one clip file into a table of recipes and hands out clips whose samples are rendered on
 * first read. Parse fills the recipes, the problems and the names of broken clips once, when the
 * library is made. Sample lookups then go through LazySamples, which caches one shared sample
 * object per name; Load wraps it in a new clip for the caller, Get in a clip the library keeps.
 */
#include "engine/audio/AudioClipLibrary.h"

#include "engine/audio/AudioLog.h"
#include "engine/audio/ClipSpecReader.h"
#include "engine/audio/ClipSynthesizer.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FileText.h"

#include <fmt/format.h>

#include <utility>

namespace engine {

std::unique_ptr<AudioClip> AudioClipLibrary::Load(const std::string& name, std::string& error) {
    auto samples = Shared().LazySamples(name, error);
    if (!samples) return nullptr;
    return std::make_unique<AudioClip>(name, std::move(samples), ClipSynthesizer::kSampleRate);
}

AudioClipLibrary& AudioClipLibrary::Shared() {
    // Keyed by path so a test that points the content folder elsewhere gets that folder's clips, while clips
    // already handed out from the old folder stay alive.
    static std::map<std::string, std::unique_ptr<AudioClipLibrary>, std::less<>> libraries;
    const std::string file = DefaultFile();
    auto it = libraries.find(file);
    // A library whose file could not be read is stored too, so later calls neither read the file
    // nor log its error again. Entries are not removed, which keeps the returned reference valid.
    if (it == libraries.end()) it = libraries.emplace(file, FromFile(file)).first;
    return *it->second;
}

std::string AudioClipLibrary::DefaultFile() { return Application::dataPath() + "/audio/clips.json"; }

std::unique_ptr<AudioClipLibrary> AudioClipLibrary::FromFile(const std::string& file) {
    // make_unique cannot reach the private constructor, so new is used directly.
    std::unique_ptr<AudioClipLibrary> lib(new AudioClipLibrary());
    lib->file_ = file;
    std::string text, why;
    if (ReadFileText(file, text, why) != FileTextStatus::Ok) {
        lib->problems_.push_back(ClipProblem{ClipProblemKind::FileUnreadable, file, "", "",
                                             fmt::format("a readable clip file ({})", why)});
        Debug::LogError("{}: {}", kAudioLog, lib->problems_.back().Describe());
        return lib;
    }
    lib->Parse(text);
    return lib;
}

std::unique_ptr<AudioClipLibrary> AudioClipLibrary::FromText(std::string_view text, const std::string& file) {
    std::unique_ptr<AudioClipLibrary> lib(new AudioClipLibrary());
    lib->file_ = file;
    lib->Parse(text);
    return lib;
}

void AudioClipLibrary::Parse(std::string_view text) {
    std::vector<ClipSpec> specs;
    ClipSpecReader::Read(text, file_, specs, problems_);
    for (ClipSpec& s : specs) {
        // The key is copied first because moving s takes its name along. emplace keeps the first
        // recipe if a name comes twice.
        std::string name = s.name;
        specs_.emplace(std::move(name), std::move(s));
    }
    for (const ClipProblem& p : problems_) {
        // These names let LazySamples tell a clip with errors from one that is not in the file. A
        // problem without a clip name belongs to no entry and is only logged.
        if (!p.clip.empty()) broken_.insert(p.clip);
        Debug::LogError("{}: {}", kAudioLog, p.Describe());
    }
}

std::shared_ptr<const std::vector<float>> AudioClipLibrary::Samples(std::string_view name,
                                                                    std::string& error) {
    auto lazy = LazySamples(name, error);
    return lazy ? lazy->shared() : nullptr;
}

std::shared_ptr<ClipSamples> AudioClipLibrary::LazySamples(std::string_view name, std::string& error) {
    // A cached entry is returned whether or not it has been rendered yet, and error is left as it
    // was on success.
    if (auto it = samples_.find(name); it != samples_.end()) return it->second;
    auto spec = specs_.find(name);
    if (spec == specs_.end()) {
        error = broken_.count(name)
                    ? fmt::format("clip \"{}\" in {} has errors (listed when the file was read)", name, file_)
                    : fmt::format("no clip named \"{}\" in {}", name, file_);
        return nullptr;
    }
    // The recipe is copied so the samples stay makeable whatever happens to this library.
    auto samples = std::make_shared<ClipSamples>([recipe = spec->second] { return ClipSynthesizer::Render(recipe); },
                                                 ClipSynthesizer::RenderedLength(spec->second));
    samples_.emplace(spec->first, samples);
    return samples;
}

Ref<AudioClip> AudioClipLibrary::Get(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
    std::string error;
    auto samples = LazySamples(name, error);
    if (!samples) {
        // insert reports true only for a name not yet in the set, so a clip asked for again and
        // again logs one error.
        if (reported_.insert(std::string(name)).second)
            Debug::LogError("{}: {}; it plays nothing", kAudioLog, error);
        return nullptr;
    }
    auto clip =
        std::make_unique<AudioClip>(std::string(name), std::move(samples), ClipSynthesizer::kSampleRate);
    // Taken before the move, which leaves clip null; the map then owns the object that the
    // returned Ref refers to.
    AudioClip* raw = clip.get();
    clips_.emplace(std::string(name), std::move(clip));
    return raw;
}

bool AudioClipLibrary::Contains(std::string_view name) const { return specs_.find(name) != specs_.end(); }

std::vector<std::string> AudioClipLibrary::names() const {
    std::vector<std::string> out;
    out.reserve(specs_.size());
    for (auto& [n, s] : specs_) out.push_back(n);
    return out;
}

const ClipSpec* AudioClipLibrary::FindSpec(std::string_view name) const {
    auto it = specs_.find(name);
    // Map nodes do not move and specs_ is filled only by Parse, so the pointer lasts as long as
    // the library.
    return it == specs_.end() ? nullptr : &it->second;
}

}  // namespace engine
