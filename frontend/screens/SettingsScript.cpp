/*
 * Switches music and sound effects and stores both choices as preferences. A button's name reaches
 * SettingsButtonAction, which runs the matching table row; a toggle flips its stored key, locks
 * itself, arms the timer that unlocks it and calls ShowKeys to move the knobs. The members
 * MusicBool and SoundBool are these locks, not the settings, which live in the keys of the same
 * names.
 */
#include "frontend/screens/SettingsScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/ButtonActionTable.h"
#include "engine/ui/Image.h"
#include "frontend/FrontendKeys.h"
#include "frontend/ScreenUtil.h"

namespace game {

using engine::PlayerPrefs;

namespace {

void PlaceKnob(const engine::Ref<engine::Image>& knob, float x) {
    if (!knob) return;
    engine::Transform& t = knob->transform();
    const engine::Vector3 p(x, SettingsScript::kKnobY, 0);
    if (t.localPosition() != p) t.SetLocalPosition(p);
}

// Gives null both for a missing object and for one without an audio source, so callers need one
// test.
engine::AudioSource* MusicSource(const engine::Ref<engine::GameObject>& obj) {
    return obj ? obj->GetComponent<engine::AudioSource>() : nullptr;
}

}  // namespace

const engine::ButtonActionTable<SettingsScript>& SettingsScript::Actions() {
    static const engine::ButtonActionTable<SettingsScript> table{
        {"MusicBtn", &SettingsScript::ToggleMusic},
        {"SoundBtn", &SettingsScript::ToggleSound},
        {"BackBtn", &SettingsScript::Back},
    };
    return table;
}

void SettingsScript::Start() {
    screen::BeginScreen();
    ShowKeys();
}

void SettingsScript::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::SceneManager::LoadScene("Menu");
    if (!musicOff_) return;
    // Clearing the clip makes this test fail from the next frame on, so the source is stopped
    // once, and again only if it is given a new clip.
    if (engine::AudioSource* src = MusicSource(SoundObj); src && src->clip) {
        src->Stop();
        src->clip = {};
    }
}

void SettingsScript::ShowKeys() {
    // A value other than 0 or 1 (a hand-edited file) leaves its knob where it is.
    const int sound = PlayerPrefs::GetInt(FrontendKeys::SoundBool);
    if (sound == 1) PlaceKnob(SoundBtn, kSoundOnX);
    if (sound == 0) PlaceKnob(SoundBtn, kSoundOffX);
    const int music = PlayerPrefs::GetInt(FrontendKeys::MusicBool);
    if (music == 1) PlaceKnob(MusicBtn, kMusicOnX);
    if (music == 0) PlaceKnob(MusicBtn, kMusicOffX);
    musicOff_ = music == 0;
}

void SettingsScript::Click() {
    if (PlayerPrefs::GetInt(FrontendKeys::MusicBool) == 1) screen::PlayClick();
}

void SettingsScript::SettingsButtonAction(std::string Button) { Actions().Run(*this, Button); }

void SettingsScript::ToggleMusic() {
    // Comes before the key changes, so the click is judged by the old setting; a press the lock
    // rejects can click too.
    Click();
    const int music = PlayerPrefs::GetInt(FrontendKeys::MusicBool);
    if (music == 0 && MusicBool) {
        if (engine::AudioSource* src = MusicSource(SoundObj)) {
            src->clip = BgSound;
            src->Play();
        }
        // The key must be written before ShowKeys, which reads it again. Otherwise musicOff_ would
        // stay true and the next Update would take away the clip just started.
        PlayerPrefs::SetInt(FrontendKeys::MusicBool, 1);
        MusicBool = false;
        Invoke(&SettingsScript::MakeMusicTrue, 0.5f);
        ShowKeys();
    } else if (music == 1 && MusicBool) {
        // The source is not stopped here: ShowKeys sets musicOff_ and the next Update does it.
        PlayerPrefs::SetInt(FrontendKeys::MusicBool, 0);
        MusicBool = false;
        Invoke(&SettingsScript::MakeMusicTrue, 0.5f);
        ShowKeys();
    }
}

void SettingsScript::ToggleSound() {
    Click();
    const int sound = PlayerPrefs::GetInt(FrontendKeys::SoundBool);
    // The key is read once, so a press flips it one way only. After a press at 0 s, one at 0.3 s
    // changes nothing and one at 0.6 s switches back.
    if (sound == 0 && SoundBool) {
        PlayerPrefs::SetInt(FrontendKeys::SoundBool, 1);
        SoundBool = false;
        Invoke(&SettingsScript::MakeSoundTrue, 0.5f);
        ShowKeys();
    } else if (sound == 1 && SoundBool) {
        PlayerPrefs::SetInt(FrontendKeys::SoundBool, 0);
        SoundBool = false;
        Invoke(&SettingsScript::MakeSoundTrue, 0.5f);
        ShowKeys();
    }
}

void SettingsScript::Back() {
    Click();
    engine::SceneManager::LoadScene("Menu");
}

void SettingsScript::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("MusicBtn", MusicBtn);
    r("SoundBtn", SoundBtn);
    r("SoundObj", SoundObj);
    r("BgSound", BgSound);
}

void SettingsScript::RegisterMethods(engine::MethodTable& m) {
    Actions().Register(m, "SettingsButtonAction", &SettingsScript::SettingsButtonAction);
    m.Add("MakeMusicTrue", &SettingsScript::MakeMusicTrue);
    m.Add("MakeSoundTrue", &SettingsScript::MakeSoundTrue);
}

}  // namespace game
