/*
 * Turns named sound calls into playback on the audio sources of the controller's own object. Awake
 * publishes the controller, collects the sources and starts the music. The named effect methods,
 * most of them one-liners in the header, funnel into PlayEffect, which checks the player's sound
 * setting and the clip, and both PlayEffect and PlayBg get their source through Source. Because
 * the settings are read at each call, a change in the preferences takes effect on the next sound
 * without telling the controller.
 */
#include "gameplay/audio/SoundController.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/player/PlayerKeys.h"
#include "gameplay/player/CharacterTable.h"

namespace game {

namespace {
// Held by the engine's per-type state rather than in a C++ static, so a second Engine starts with
// its own empty handle.
struct SoundState {
    engine::Ref<SoundController> Static;
};
}  // namespace

// Returns a reference to the stored handle, not a copy, which is what lets Awake assign through
// it. Callers must expect it to be null before a controller has woken.
engine::Ref<SoundController>& SoundController::Static() { return engine::Engine::Get().State<SoundState>().Static; }

void SoundController::Awake() {
    // The controller that wakes last replaces any earlier one here.
    Static() = this;
    // The list is rebuilt from the object's components, and their order decides the roles: the
    // first source found becomes the music, the second the effects. This has to come before any
    // sound below, since Source finds nothing in an empty list.
    audioSources.clear();
    for (engine::AudioSource* s : GetComponents<engine::AudioSource>()) audioSources.emplace_back(s);
    // The opening sound goes through PlayEffect and so obeys the sound setting, while the music
    // obeys its own. With sound off and music on, the level still waits out the second in silence
    // before the music starts. The return keeps PlayBg from also running at once.
    if (IsAsstLevel) {
        PlayActionSound();
        Invoke(&SoundController::PlayBg, 1.0f);
        return;
    }
    PlayBg();
}

// Any setting other than 1 means no music. The check runs when this is called, so in the delayed
// case a change made during the wait still counts.
void SoundController::PlayBg() {
    if (engine::PlayerPrefs::GetInt(PlayerKeys::MusicBool) != 1 || !BgSound) return;
    engine::AudioSource* music = Source(kMusicSource);
    if (!music) return;
    // The clip must be on the source before Play, which plays whatever clip the source holds at
    // that moment.
    music->clip = BgSound;
    music->Play();
}

// Silent too when no character is selected, because the facts pointer is then null. The
// character's entry only decides whether to play; the clip itself is the scene's JumpSound1.
void SoundController::PlayJumpSound() {
    const CharacterFacts* c = CharacterTable::Selected();
    if (c && c->jumpSound) PlayEffect(JumpSound1);
}

// Leaves the effects source's own clip alone: PlayOneShot takes the clip as an argument, so one
// source can serve all the effects.
void SoundController::PlayEffect(const engine::Ref<engine::AudioClip>& clip) {
    if (engine::PlayerPrefs::GetInt(PlayerKeys::SoundBool) != 1 || !clip) return;
    if (engine::AudioSource* fx = Source(kEffectsSource)) fx->PlayOneShot(clip);
}

// The bounds check covers objects with fewer sources than expected. With a single source, index 0
// returns it and index 1 returns null, so the music plays and the effects stay silent.
engine::AudioSource* SoundController::Source(size_t index) const {
    return index < audioSources.size() ? audioSources[index].get() : nullptr;
}

// The keys repeat the field names letter for letter, odd spellings included, so renaming a field
// here means deciding separately whether its key may change. The source list is absent because
// Awake fills it.
void SoundController::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("IsAsstLevel", IsAsstLevel);
    r("BgSound", BgSound);
    r("ActionSound", ActionSound);
    r("clickSound", clickSound);
    r("CarExplosionSound", CarExplosionSound);
    r("CarHitSound", CarHitSound);
    r("DestEnabledSoun", DestEnabledSoun);
    r("HealthCollectedSoundd", HealthCollectedSoundd);
    r("keyAppearSound", keyAppearSound);
    r("KeyollectedSound", KeyollectedSound);
    r("PunchSound", PunchSound);
    r("EnemyDie", EnemyDie);
    r("MalePlayerHitSound", MalePlayerHitSound);
    r("FeMalePlayerHitSound", FeMalePlayerHitSound);
    r("RoboPlayerHitSound", RoboPlayerHitSound);
    r("WeaponSwing", WeaponSwing);
    r("JumpSound", JumpSound);
    r("JumpSound1", JumpSound1);
    r("Star1", Star1);
    r("Star2", Star2);
    r("Star3", Star3);
    r("FinalLC", FinalLC);
    r("CharSelCamMove", CharSelCamMove);
    r("MenuHitSound", MenuHitSound);
    r("BossPopUp1", BossPopUp1);
    r("BossPopUp2", BossPopUp2);
    r("BossPopUp3", BossPopUp3);
    r("BigMAnMsg1", BigMAnMsg1);
    r("BigMAnMsg2", BigMAnMsg2);
    r("BigMAnMsg3", BigMAnMsg3);
    r("BigMAnMsg4", BigMAnMsg4);
    r("FirstAssistantPopup1", FirstAssistantPopup1);
    r("FirstAssistantPopup2", FirstAssistantPopup2);
    r("SecondAssistantPopup1", SecondAssistantPopup1);
    r("ThirdAssistantPopup1", ThirdAssistantPopup1);
    r("FourthAssistantPopup1", FourthAssistantPopup1);
    r("Kidnap1", Kidnap1);
    r("kidnap2", kidnap2);
    r("CarCatchFireSound", CarCatchFireSound);
    r("KickSound", KickSound);
    r("RunSound", RunSound);
    r("EnemyHurt", EnemyHurt);
}

// These names are the methods' own spellings, which often differ from the clip keys above: the
// method "WeaponSwig" plays the clip "WeaponSwing". A method added to the class cannot be found
// through this table until it has a line here.
void SoundController::RegisterMethods(engine::MethodTable& m) {
    m.Add("PlayBg", &SoundController::PlayBg);
    m.Add("PlayJumpSound", &SoundController::PlayJumpSound);
    m.Add("PlayClickSound", &SoundController::PlayClickSound);
    m.Add("PlayActionSound", &SoundController::PlayActionSound);
    m.Add("PlayCarExplosionSound", &SoundController::PlayCarExplosionSound);
    m.Add("PlayCarHitSound", &SoundController::PlayCarHitSound);
    m.Add("PlayDestEnabledSound", &SoundController::PlayDestEnabledSound);
    m.Add("PlayHealthCollectedSound", &SoundController::PlayHealthCollectedSound);
    m.Add("PlaykeyAppearSound", &SoundController::PlaykeyAppearSound);
    m.Add("PlayKeyollectedSound", &SoundController::PlayKeyollectedSound);
    m.Add("PlayPunchSound", &SoundController::PlayPunchSound);
    m.Add("PlayEnemyDieSund", &SoundController::PlayEnemyDieSund);
    m.Add("MalePlayerHitSund", &SoundController::MalePlayerHitSund);
    m.Add("FeMalePlayerHitSund", &SoundController::FeMalePlayerHitSund);
    m.Add("RoboPlayerHitSund", &SoundController::RoboPlayerHitSund);
    m.Add("WeaponSwig", &SoundController::WeaponSwig);
    m.Add("PlayStar1", &SoundController::PlayStar1);
    m.Add("PlayStar2", &SoundController::PlayStar2);
    m.Add("PlayStar3", &SoundController::PlayStar3);
    m.Add("PlayFinalLc", &SoundController::PlayFinalLc);
    m.Add("CharSelCam", &SoundController::CharSelCam);
    m.Add("PlaymenuHitSund", &SoundController::PlaymenuHitSund);
    m.Add("BossPopUp1Sound", &SoundController::BossPopUp1Sound);
    m.Add("BossPopUp2Sound", &SoundController::BossPopUp2Sound);
    m.Add("BossPopUp3Sound", &SoundController::BossPopUp3Sound);
    m.Add("BigMAnMsg1Sound", &SoundController::BigMAnMsg1Sound);
    m.Add("BigMAnMsg2Sound", &SoundController::BigMAnMsg2Sound);
    m.Add("BigMAnMsg3Sound", &SoundController::BigMAnMsg3Sound);
    m.Add("BigMAnMsg4Sound", &SoundController::BigMAnMsg4Sound);
    m.Add("FirstAsstMsg1Sound", &SoundController::FirstAsstMsg1Sound);
    m.Add("FirstAsstMsg2Sound", &SoundController::FirstAsstMsg2Sound);
    m.Add("SecondAsstMsg1Sound", &SoundController::SecondAsstMsg1Sound);
    m.Add("ThirdAsstMsg1Sound", &SoundController::ThirdAsstMsg1Sound);
    m.Add("FourthAsstMsg1Sound", &SoundController::FourthAsstMsg1Sound);
    m.Add("Kidnap1Sound", &SoundController::Kidnap1Sound);
    m.Add("Kidnap2Sound", &SoundController::Kidnap2Sound);
    m.Add("PlayCarCatchFireSound", &SoundController::PlayCarCatchFireSound);
    m.Add("PlayKickSound", &SoundController::PlayKickSound);
    m.Add("PlayRunSound", &SoundController::PlayRunSound);
    m.Add("PlayEnemyHurtSund", &SoundController::PlayEnemyHurtSund);
}

}  // namespace game
