// SettingsScript: the settings screen's two switches, music ("MusicBool") and sound effects ("SoundBool"),
// and its way back to the menu. The knobs show the stored keys when the screen opens and after each toggle
// (only this screen writes them while it is open, so they are not read from the store every frame); a toggle
// locks its switch for 0.5 s, so one press toggles at most once. While the music is off the screen's music
// source is kept stopped.
//
// The click of these buttons is requested only while the music is on (the sound controller then plays it only
// while sound effects are on): turning the music off clicks, turning it on does not.
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/ui/ButtonActionTable.h"

namespace engine {
class Image;
}

namespace game {

class SettingsScript : public engine::Behaviour {
    BT_OBJECT(SettingsScript, engine::Behaviour)
  public:
    engine::Ref<engine::Image> MusicBtn, SoundBtn;
    bool MusicBool = true;
    bool SoundBool = true;
    engine::Ref<engine::GameObject> SoundObj;
    engine::Ref<engine::AudioClip> BgSound;

    // Knob positions in the switch's parent.
    static constexpr float kSoundOnX = -198, kSoundOffX = -138.4f;
    static constexpr float kMusicOnX = 187.7f, kMusicOffX = 245.7f;
    static constexpr float kKnobY = -173;

    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;
    static void RegisterMethods(engine::MethodTable& m);
    static const engine::ButtonActionTable<SettingsScript>& Actions();

    void SettingsButtonAction(std::string Button);
    void MakeMusicTrue() { MusicBool = true; }
    void MakeSoundTrue() { SoundBool = true; }

    void ToggleMusic();
    void ToggleSound();
    void Back();

  private:
    void Click();
    // Places both knobs by the stored keys and notes whether the music is off.
    void ShowKeys();

    bool musicOff_ = false;
};

}  // namespace game
