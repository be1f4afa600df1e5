// CountUpText: shows a number counting up on its object's Text: `CountTo(from, to)` rolls the shown value
// from `from` to `to` over `Duration` seconds of unscaled time (ease-out), ending exactly on `to`. Results
// screens use it for the reward and the balance; the stored value is set at once, only the display rolls.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class CountUpText : public engine::Behaviour {
    BT_OBJECT(CountUpText, engine::Behaviour)
  public:
    float Duration = 1.2f;
    float Delay = 0;

    void CountTo(int from, int to);
    void Update() override;
    void Reflect(engine::Reflector& r) override;

    int shown() const { return shown_; }
    bool counting() const { return counting_; }

    // Sets `text` to `to`, counting up when the text's object has a CountUpText.
    static void Show(const engine::Ref<engine::Text>& text, int from, int to);

  private:
    int from_ = 0, to_ = 0, shown_ = 0;
    float elapsed_ = 0;
    bool counting_ = false;
    void Write(int value);
};

}  // namespace game
