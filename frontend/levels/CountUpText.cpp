/*
 * Rolls the number on a Text over time: CountTo sets the range, Update writes an eased value until
 * the end is reached, and Show writes the final number directly when the text has no counter.
 */
#include "frontend/levels/CountUpText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace game {

void CountUpText::CountTo(int from, int to) {
    from_ = from;
    to_ = to;
    elapsed_ = 0;
    // A Duration of 0 or less never starts the roll, so Update cannot divide by zero.
    counting_ = Duration > 0 && from != to;
    Write(counting_ ? from : to);
}

void CountUpText::Update() {
    if (!counting_) return;
    elapsed_ += engine::Time::unscaledDeltaTime();
    // The fraction is negative during Delay, and the clamp then holds the start value. At t 0.5
    // the ease below gives 0.875, so a roll from 0 to 1500 shows 1313.
    const float t = std::clamp((elapsed_ - Delay) / Duration, 0.0f, 1.0f);
    const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
    Write(t >= 1 ? to_ : from_ + static_cast<int>(std::lround((to_ - from_) * static_cast<double>(eased))));
    if (t >= 1) counting_ = false;
}

void CountUpText::Write(int value) {
    if (value == shown_ && counting_) return;
    shown_ = value;
    if (auto* text = GetComponent<engine::Text>()) text->text = std::to_string(value);
}

void CountUpText::Show(const engine::Ref<engine::Text>& text, int from, int to) {
    if (!text) return;
    if (auto* counter = text->GetComponent<CountUpText>())
        counter->CountTo(from, to);
    else
        text->text = std::to_string(to);
}

void CountUpText::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r("Duration", Duration);
    r("Delay", Delay);
}

}  // namespace game
