/*
 * Tracks each sounding voice as an entry in a list and decides by clock arithmetic when it ends;
 * the backend is told what to do and never asked. StartVoice adds an entry, pausing shifts its
 * timeline, and LateStep retires finished ones and passes on level changes. Entries are matched to
 * their source by address and to callers by id.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

// The floor keeps the division in StartVoice finite: a 1 s clip lasts 20 s at pitch 0.05 and a
// third of a second at 3.
float ClampPitch(float p) { return std::clamp(p, 0.05f, 3.0f); }

}  // namespace

AudioSystem::AudioSystem() {
    if (!Engine::Get().config().headless) backend_ = SdlMixerBackend::Open();
    // From here on backend_ is never null, and the other methods use it unchecked.
    if (!backend_) backend_ = std::make_unique<RecordingAudioBackend>();
}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Get() { return Engine::Get().GetOrAddSubsystem<AudioSystem>(); }

RecordingAudioBackend* AudioSystem::recorder() {
    return dynamic_cast<RecordingAudioBackend*>(backend_.get());
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // The old backend must hear the stops before it is replaced. Ids still held by sources then
    // match no voice and read as not alive.
    for (const Voice& v : voices_) backend_->Stop(v.id);
    voices_.clear();
    backend_ = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
}

void AudioSystem::SetMasterVolume(float v) { master_ = std::clamp(v, 0.0f, 1.0f); }

float AudioSystem::GainOf(const AudioSource& s, float volumeScale) const {
    if (s.mute) return 0.0f;
    // The outer clamp comes after the master level, so volume 1 with scale 2 at master 0.5 still
    // gives 1.
    return std::clamp(std::clamp(s.volume, 0.0f, 1.0f) * volumeScale * master_, 0.0f, 1.0f);
}

VoiceId AudioSystem::StartVoice(AudioSource& source, const AudioClip& clip, float volumeScale, bool loop,
                                bool oneShot) {
    // 0 is the id sources take as "no voice".
    if (shutDown_) return 0;
    Voice v;
    // Ids are not reused, so a stale one cannot stop a newer voice.
    v.id = nextVoice_++;
    v.source = &source;
    v.volumeScale = volumeScale;
    v.start = Time::unscaledTime();
    const float pitch = ClampPitch(source.pitch);
    v.duration = loop ? std::numeric_limits<double>::infinity() : clip.length() / pitch;
    v.gain = GainOf(source, volumeScale);
    voices_.push_back(v);

    VoiceStart start;
    start.id = v.id;
    start.gain = v.gain;
    start.volume = std::clamp(source.volume, 0.0f, 1.0f) * volumeScale;
    start.pitch = pitch;
    start.loop = loop;
    start.oneShot = oneShot;
    start.time = v.start;
    start.source = &source;
    start.sourceName = source.gameObject().name();
    backend_->Start(clip, start);
    return v.id;
}

void AudioSystem::StopVoice(VoiceId id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    if (it == voices_.end()) return;
    backend_->Stop(id);
    voices_.erase(it);
}

void AudioSystem::StopVoices(const AudioSource& source) {
    std::erase_if(voices_, [&](const Voice& v) {
        if (v.source.get() != &source) return false;
        backend_->Stop(v.id);
        return true;
    });
}

void AudioSystem::PauseVoices(const AudioSource& source, bool paused) {
    const double now = Time::unscaledTime();
    for (Voice& v : voices_) {
        // Voices already in the wanted state are skipped. A one-shot started during the pause has
        // pausedAt -1, which would corrupt its pausedTotal on resume.
        if (v.source.get() != &source || !Alive(v, now) || (v.pausedAt >= 0) == paused) continue;
        if (paused) {
            v.pausedAt = now;
        } else {
            // A 3 s clip started at 10 and paused from 11 to 15 gets pausedTotal 4 and ends at 17.
            v.pausedTotal += now - v.pausedAt;
            v.pausedAt = -1.0;
        }
        backend_->SetPaused(v.id, paused);
    }
}

const AudioSystem::Voice* AudioSystem::Find(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

bool AudioSystem::Alive(const Voice& v, double now) const {
    // While paused the elapsed time is frozen at pausedAt, so a held voice cannot run out.
    const double until = v.pausedAt >= 0 ? v.pausedAt : now;
    return until - v.start - v.pausedTotal < v.duration;
}

bool AudioSystem::IsAlive(VoiceId id) const {
    const Voice* v = Find(id);
    return v && Alive(*v, Time::unscaledTime());
}

void AudioSystem::AddTemporary(AudioSource& source) { temporaries_.push_back(&source); }

void AudioSystem::LateStep(float) {
    const double now = Time::unscaledTime();
    std::erase_if(voices_, [&](Voice& v) {
        if (!v.source) {
            // The source went away without stopping us (it always stops its voices when disabled); never
            // leave a voice sounding that nothing can reach.
            backend_->Stop(v.id);
            return true;
        }
        if (!Alive(v, now)) {
            backend_->Finished(v.id);
            return true;
        }
        const float g = GainOf(*v.source, v.volumeScale);
        // The backend hears of a level only when it changes.
        if (g != v.gain) {
            v.gain = g;
            backend_->SetGain(v.id, g);
        }
        return false;
    });
    std::erase_if(temporaries_, [](const Ref<AudioSource>& s) {
        if (!s) return true;
        if (s->isPlaying()) return false;
        if (!s->gameObject().destroyPending()) Destroy(&s->gameObject());
        return true;
    });
}

void AudioSystem::OnShutdown() {
    // The flag set below makes StartVoice refuse any later request during teardown.
    for (const Voice& v : voices_) backend_->Stop(v.id);
    voices_.clear();
    temporaries_.clear();
    shutDown_ = true;
}

}  // namespace engine
