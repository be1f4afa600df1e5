/*
 * Turns play, pause and stop requests on a component into voices of the AudioSystem. The source
 * keeps just the id of its main voice and a paused flag; one-shots are known to the system alone,
 * which finds them by their source. The id may outlive its voice, so whether it still sounds is
 * asked of the system.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {
namespace {

// The audio system if one exists; never creates it (a source torn down with the engine must not open a
// device).
AudioSystem* ExistingSystem() {
    return Engine::Exists() ? Engine::Get().GetSubsystem<AudioSystem>() : nullptr;
}

}  // namespace

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("{}: cannot play a disabled audio source on \"{}\"", kAudioLog, name());
        return;
    }
    AudioSystem& sys = AudioSystem::Get();
    // Resuming releases every held voice, one-shots included. If no main voice survived up to the
    // pause, the clip then starts from the beginning.
    if (paused_) {
        paused_ = false;
        sys.PauseVoices(*this, false);
        if (sys.IsAlive(mainVoice_)) return;
    }
    if (mainVoice_) sys.StopVoice(mainVoice_);
    // Cleared before the clip test, so Play with a null clip still ends the old voice.
    mainVoice_ = 0;
    if (!clip) return;
    mainVoice_ = sys.StartVoice(*this, *clip, 1.0f, loop, false);
}

void AudioSource::Stop() {
    paused_ = false;
    mainVoice_ = 0;
    if (AudioSystem* sys = ExistingSystem()) sys->StopVoices(*this);
}

void AudioSource::Pause() {
    // A second Pause must not hold one-shots started since the first.
    if (paused_) return;
    AudioSystem* sys = ExistingSystem();
    if (!sys) return;
    paused_ = true;
    sys->PauseVoices(*this, true);
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& oneShotClip, float volumeScale) {
    if (!oneShotClip) return;
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("{}: cannot play a disabled audio source on \"{}\"", kAudioLog, name());
        return;
    }
    // The scale has a floor but no ceiling: 2 on a source at volume 0.5 plays at full level.
    AudioSystem::Get().StartVoice(*this, *oneShotClip, std::max(0.0f, volumeScale), false, true);
}

bool AudioSource::isPlaying() const {
    if (paused_ || !mainVoice_) return false;
    AudioSystem* sys = ExistingSystem();
    return sys && sys->IsAlive(mainVoice_);
}

void AudioSource::PlayClipAtPoint(const Ref<AudioClip>& clip, Vector3 position, float volume) {
    if (!clip) return;
    GameObject* go = GameObject::Create("One shot audio");
    go->transform().SetPosition(position);
    // Plays once, now; re-enabling the object must not start it again.
    AudioSource* src = go->AddComponent<AudioSource>();
    src->playOnAwake = false;
    src->clip = clip;
    src->volume = volume;
    src->Play();
    // If no voice started, the next LateStep finds the source not playing and removes the object.
    AudioSystem::Get().AddTemporary(*src);
}

void AudioSource::Reflect(Reflector& r) {
    Super::Reflect(r);
    r("clip", clip);
    r("loop", loop);
    r("volume", volume);
    r("pitch", pitch);
    r("playOnAwake", playOnAwake);
    r("mute", mute);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::RegisterMethods(MethodTable& m) {
    m.Add("Play", &AudioSource::Play);
    m.Add("Stop", &AudioSource::Stop);
    m.Add("Pause", &AudioSource::Pause);
}

}  // namespace engine
