#include "engine/audio/AudioClipLibrary.h"

#include "engine/audio/AudioLog.h"
#include "engine/audio/ClipSpecReader.h"
#include "engine/audio/ClipSynthesizer.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"

#include <fstream>
#include <sstream>
#include <utility>

namespace engine {

Ref<AudioClip> AudioClipLibrary::Load(std::string_view name) { return Shared().Get(name); }

AudioClipLibrary& AudioClipLibrary::Shared() {
    // Keyed by path so a test that points the content folder elsewhere gets that folder's clips, while clips
    // already handed out from the old folder stay alive.
    static std::map<std::string, std::unique_ptr<AudioClipLibrary>, std::less<>> libraries;
    const std::string file = DefaultFile();
    auto it = libraries.find(file);
    if (it == libraries.end()) it = libraries.emplace(file, FromFile(file)).first;
    return *it->second;
}

std::string AudioClipLibrary::DefaultFile() { return Application::dataPath() + "/audio/clips.json"; }

std::unique_ptr<AudioClipLibrary> AudioClipLibrary::FromFile(const std::string& file) {
    std::unique_ptr<AudioClipLibrary> lib(new AudioClipLibrary());
    lib->file_ = file;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        lib->problems_.push_back(ClipProblem{ClipProblemKind::FileUnreadable, file, "", "", "a readable clip file"});
        Debug::LogError("{}: {}", kAudioLog, lib->problems_.back().Describe());
        return lib;
    }
    std::ostringstream text;
    text << in.rdbuf();
    lib->Parse(text.str());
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
        std::string name = s.name;
        specs_.emplace(std::move(name), std::move(s));
    }
    for (const ClipProblem& p : problems_) {
        if (!p.clip.empty()) broken_.insert(p.clip);
        Debug::LogError("{}: {}", kAudioLog, p.Describe());
    }
}

Ref<AudioClip> AudioClipLibrary::Get(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
    auto spec = specs_.find(name);
    if (spec == specs_.end()) {
        if (reported_.insert(std::string(name)).second) {
            if (broken_.count(name))
                Debug::LogError("{}: clip \"{}\" in {} has errors (listed when the file was read) and plays nothing",
                                kAudioLog, name, file_);
            else
                Debug::LogError("{}: no clip named \"{}\" in {}", kAudioLog, name, file_);
        }
        return nullptr;
    }
    auto clip = std::make_unique<AudioClip>(spec->first, ClipSynthesizer::Render(spec->second),
                                            ClipSynthesizer::kSampleRate);
    AudioClip* raw = clip.get();
    clips_.emplace(spec->first, std::move(clip));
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
    return it == specs_.end() ? nullptr : &it->second;
}

}  // namespace engine
