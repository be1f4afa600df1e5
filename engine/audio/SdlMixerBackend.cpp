#include "engine/audio/SdlMixerBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/ClipSynthesizer.h"
#include "engine/core/Debug.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Enough for the music bed, a burst of overlapping hits and a dialogue line; a voice that finds every channel
// busy is dropped (silent) with a warning rather than cutting another one off.
constexpr int kChannels = 32;

struct Chunk {
    std::vector<int16_t> pcm;  // Mix_QuickLoad_RAW does not copy: the chunk points into this buffer
    Mix_Chunk* chunk = nullptr;
};

// Float samples to 16-bit, resampled by linear interpolation when the pitch is not 1.
std::vector<int16_t> Convert(const std::vector<float>& in, float pitch) {
    std::vector<int16_t> out;
    if (in.empty()) return out;
    const size_t n = pitch == 1.0f ? in.size() : static_cast<size_t>(std::ceil(in.size() / double(pitch)));
    out.resize(std::max<size_t>(n, 1));
    for (size_t i = 0; i < out.size(); ++i) {
        float s;
        if (pitch == 1.0f) {
            s = in[i];
        } else {
            const double pos = i * double(pitch);
            const size_t k = std::min(static_cast<size_t>(pos), in.size() - 1);
            const double frac = pos - double(k);
            const float next = k + 1 < in.size() ? in[k + 1] : 0.0f;
            s = static_cast<float>(in[k] + (next - in[k]) * frac);
        }
        out[i] = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    }
    return out;
}

int MixerVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

struct SdlMixerBackend::Impl {
    // Keyed by clip instance id (never reused) and pitch in hundredths.
    std::map<std::pair<uint64_t, int>, Chunk> chunks;
    std::vector<VoiceId> channelVoice = std::vector<VoiceId>(kChannels, 0);
    std::map<VoiceId, int> voiceChannel;
    bool warnedFull = false;

    Mix_Chunk* GetChunk(const AudioClip& clip, float pitch) {
        const auto key = std::make_pair(clip.GetInstanceID(), static_cast<int>(std::lround(pitch * 100.0f)));
        auto it = chunks.find(key);
        if (it != chunks.end()) return it->second.chunk;
        Chunk c;
        c.pcm = Convert(clip.data(), pitch);
        if (c.pcm.empty()) return nullptr;
        c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()),
                                    static_cast<Uint32>(c.pcm.size() * sizeof(int16_t)));
        if (!c.chunk) {
            Debug::LogWarning("{}: the mixer refused clip \"{}\": {}", kAudioLog, clip.name(),
                              Mix_GetError());
            return nullptr;
        }
        // The vector's heap buffer does not move when the Chunk is moved into the map.
        return chunks.emplace(key, std::move(c)).first->second.chunk;
    }

    // The mixer channel of a voice, or -1 once the channel went to another voice or the voice is gone.
    int ChannelOf(VoiceId id) const {
        auto it = voiceChannel.find(id);
        if (it == voiceChannel.end()) return -1;
        return channelVoice[static_cast<size_t>(it->second)] == id ? it->second : -1;
    }
};

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning("{}: no audio device ({}); playing silently", kAudioLog, SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudioDevice(ClipSynthesizer::kSampleRate, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
        Debug::LogWarning("{}: could not open the audio device ({}); playing silently", kAudioLog,
                          Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(std::make_unique<Impl>()));
}

SdlMixerBackend::SdlMixerBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlMixerBackend::~SdlMixerBackend() {
    Mix_HaltChannel(-1);
    // Chunks go before their buffers (the Chunk destructor frees only the vector).
    for (auto& [key, c] : impl_->chunks) Mix_FreeChunk(c.chunk);
    impl_->chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerBackend::Start(const AudioClip& clip, const VoiceStart& v) {
    Mix_Chunk* chunk = impl_->GetChunk(clip, v.pitch);
    if (!chunk) return;
    const int ch = Mix_GroupAvailable(-1);
    if (ch < 0 || ch >= kChannels) {
        if (!impl_->warnedFull)
            Debug::LogWarning(
                "{}: all {} mixer channels busy; \"{}\" and later overflowing sounds are dropped", kAudioLog,
                kChannels, clip.name());
        impl_->warnedFull = true;
        return;
    }
    // Level first, so the voice never sounds for a buffer at the channel's previous volume.
    Mix_Volume(ch, MixerVolume(v.gain));
    if (Mix_PlayChannel(ch, chunk, v.loop ? -1 : 0) < 0) {
        Debug::LogWarning("{}: could not play \"{}\": {}", kAudioLog, clip.name(), Mix_GetError());
        return;
    }
    impl_->channelVoice[static_cast<size_t>(ch)] = v.id;
    impl_->voiceChannel[v.id] = ch;
}

void SdlMixerBackend::Stop(VoiceId id) {
    const int ch = impl_->ChannelOf(id);
    if (ch >= 0) {
        Mix_HaltChannel(ch);
        impl_->channelVoice[static_cast<size_t>(ch)] = 0;
    }
    impl_->voiceChannel.erase(id);
}

void SdlMixerBackend::Finished(VoiceId id) {
    const int ch = impl_->ChannelOf(id);
    if (ch >= 0) impl_->channelVoice[static_cast<size_t>(ch)] = 0;
    impl_->voiceChannel.erase(id);
}

void SdlMixerBackend::SetPaused(VoiceId id, bool paused) {
    const int ch = impl_->ChannelOf(id);
    if (ch < 0) return;
    if (paused)
        Mix_Pause(ch);
    else
        Mix_Resume(ch);
}

void SdlMixerBackend::SetGain(VoiceId id, float gain) {
    const int ch = impl_->ChannelOf(id);
    if (ch >= 0) Mix_Volume(ch, MixerVolume(gain));
}

}  // namespace engine
