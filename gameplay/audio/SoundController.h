// SoundController: the one sound player of a scene. Its object carries two audio sources: element 0 of
// `audioSources` plays the music, element 1 the effects. Callers reach the current scene's controller through
// `Static` and test it first.
//
// - Effects play only while "SoundBool" is 1 at the moment of the call, once, overlapping whatever the effects
//   source already plays; nothing is queued.
// - The music starts when the controller wakes (1 s later after the opening sting of an `IsAsstLevel` scene),
//   and only if "MusicBool" is 1 then; nothing here stops it later.
// - `Static` is a handle: it reads null once its controller is gone, so a scene without a controller leaves the
//   callers silent instead of pointing at the last scene's dead object.
// - A clip that is not set, or a missing source, plays nothing.
//
// Depends on engine/core, engine/prefs and engine/audio only.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

#include <vector>

namespace game {

class SoundController : public engine::Behaviour {
    BT_OBJECT(SoundController, engine::Behaviour)
public:
    // Kept in the running game's state (one per Engine).
    static engine::Ref<SoundController>& Static();

    std::vector<engine::Ref<engine::AudioSource>> audioSources;
    bool IsAsstLevel = false;

    engine::Ref<engine::AudioClip> BgSound, ActionSound;
    engine::Ref<engine::AudioClip> clickSound, CarExplosionSound, CarHitSound, DestEnabledSoun, HealthCollectedSoundd,
        keyAppearSound, KeyollectedSound, PunchSound, EnemyDie, MalePlayerHitSound, FeMalePlayerHitSound,
        RoboPlayerHitSound, WeaponSwing, JumpSound, JumpSound1, Star1, Star2, Star3, FinalLC, CharSelCamMove,
        MenuHitSound, BossPopUp1, BossPopUp2, BossPopUp3, BigMAnMsg1, BigMAnMsg2, BigMAnMsg3, BigMAnMsg4,
        FirstAssistantPopup1, FirstAssistantPopup2, SecondAssistantPopup1, ThirdAssistantPopup1,
        FourthAssistantPopup1, Kidnap1, kidnap2, CarCatchFireSound, KickSound, RunSound, EnemyHurt;

    void Awake() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);

    void PlayBg();
    // Plays JumpSound1 for the selected character when its `jumpSound` (content/characters.json) is set; the
    // others jump silently.
    void PlayJumpSound();

    void PlayClickSound() { PlayEffect(clickSound); }
    void PlayActionSound() { PlayEffect(ActionSound); }
    void PlayCarExplosionSound() { PlayEffect(CarExplosionSound); }
    void PlayCarHitSound() { PlayEffect(CarHitSound); }
    void PlayDestEnabledSound() { PlayEffect(DestEnabledSoun); }
    void PlayHealthCollectedSound() { PlayEffect(HealthCollectedSoundd); }
    void PlaykeyAppearSound() { PlayEffect(keyAppearSound); }
    void PlayKeyollectedSound() { PlayEffect(KeyollectedSound); }
    void PlayPunchSound() { PlayEffect(PunchSound); }
    void PlayEnemyDieSund() { PlayEffect(EnemyDie); }
    void MalePlayerHitSund() { PlayEffect(MalePlayerHitSound); }
    void FeMalePlayerHitSund() { PlayEffect(FeMalePlayerHitSound); }
    void RoboPlayerHitSund() { PlayEffect(RoboPlayerHitSound); }
    void WeaponSwig() { PlayEffect(WeaponSwing); }
    void PlayStar1() { PlayEffect(Star1); }
    void PlayStar2() { PlayEffect(Star2); }
    void PlayStar3() { PlayEffect(Star3); }
    void PlayFinalLc() { PlayEffect(FinalLC); }
    void CharSelCam() { PlayEffect(CharSelCamMove); }
    void PlaymenuHitSund() { PlayEffect(MenuHitSound); }
    void BossPopUp1Sound() { PlayEffect(BossPopUp1); }
    void BossPopUp2Sound() { PlayEffect(BossPopUp2); }
    void BossPopUp3Sound() { PlayEffect(BossPopUp3); }
    void BigMAnMsg1Sound() { PlayEffect(BigMAnMsg1); }
    void BigMAnMsg2Sound() { PlayEffect(BigMAnMsg2); }
    void BigMAnMsg3Sound() { PlayEffect(BigMAnMsg3); }
    void BigMAnMsg4Sound() { PlayEffect(BigMAnMsg4); }
    void FirstAsstMsg1Sound() { PlayEffect(FirstAssistantPopup1); }
    void FirstAsstMsg2Sound() { PlayEffect(FirstAssistantPopup2); }
    void SecondAsstMsg1Sound() { PlayEffect(SecondAssistantPopup1); }
    void ThirdAsstMsg1Sound() { PlayEffect(ThirdAssistantPopup1); }
    void FourthAsstMsg1Sound() { PlayEffect(FourthAssistantPopup1); }
    void Kidnap1Sound() { PlayEffect(Kidnap1); }
    void Kidnap2Sound() { PlayEffect(kidnap2); }
    void PlayCarCatchFireSound() { PlayEffect(CarCatchFireSound); }
    void PlayKickSound() { PlayEffect(KickSound); }
    void PlayRunSound() { PlayEffect(RunSound); }
    void PlayEnemyHurtSund() { PlayEffect(EnemyHurt); }

private:
    static constexpr size_t kMusicSource = 0;
    static constexpr size_t kEffectsSource = 1;

    void PlayEffect(const engine::Ref<engine::AudioClip>& clip);
    engine::AudioSource* Source(size_t index) const;
};

}  // namespace game
