// AudioSource: plays clips from its object.
//
// Timing is kept on the engine's unscaled clock (Time::unscaledTime), not by asking the sound device, so
// headless runs and tests see exactly what a player would: a 1 s clip started in the frame at t = 2 is
// playing in every frame with t < 3 and stopped from the frame with t >= 3. The time scale does not slow or
// stop sound (a paused game keeps its music); `pitch` speeds playback up (and so shortens it).
//
// Behaviour:
// - Play starts `clip` from the beginning as the source's main voice, replacing a main voice already playing;
//   after Pause it resumes instead. One-shots keep sounding across Play.
// - PlayOneShot(clip, volumeScale) starts an extra voice that overlaps everything else on the source; any
//   number may run at once. It never loops and does not count towards isPlaying.
// - Stop silences the main voice and every one-shot. Pause holds every voice sounding at that moment where it
//   is (a one-shot started later plays at once); the next Play resumes them.
// - isPlaying: the main voice is running (not paused, not ended). A looping clip plays until stopped.
// - volume (0..1) and mute apply at once to every voice of the source, including ones already playing;
//   pitch (clamped to 0.05..3; reverse playback is not supported) is taken when a voice starts.
// - With playOnAwake the clip starts each time the source becomes enabled and active. Disabling the source,
//   deactivating or destroying its object stops its voices. A disabled source plays nothing (with a warning).
// - A null clip plays nothing, silently.
// - PlayClipAtPoint makes an object "One shot audio" at `position` with a source playing `clip` once; the
//   object is destroyed in the frame the clip ends. Sound is not positional: the position only places the
//   object (the game's sounds are all heard at full level wherever they play).
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

class AudioSource : public Behaviour {
    BT_OBJECT(AudioSource, Behaviour)
public:
    Ref<AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool playOnAwake = true;
    bool mute = false;

    void Play();
    void Stop();
    void Pause();
    void PlayOneShot(const Ref<AudioClip>& oneShotClip, float volumeScale = 1.0f);
    bool isPlaying() const;

    static void PlayClipAtPoint(const Ref<AudioClip>& clip, Vector3 position, float volume = 1.0f);

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

    static void RegisterMethods(MethodTable& m);

private:
    uint64_t mainVoice_ = 0;  // 0: none
    bool paused_ = false;
};

}  // namespace engine
