// AnimatorStateInfo: a snapshot of one playing state of an animator layer, as returned by
// Animator::GetCurrentAnimatorStateInfo / GetNextAnimatorStateInfo. Empty (no name, zero times) when the
// layer has no such state.
#pragma once

#include <string>
#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    std::string name;       // the state's name within its layer
    int shortNameHash = 0;  // Animator::StringToHash(name)
    int fullPathHash = 0;   // Animator::StringToHash("<Layer>.<State>")
    // Counts loops: 2.25 is a quarter into the third pass. A state that does not loop keeps counting past 1
    // while it holds its last pose.
    float normalizedTime = 0;
    float length = 0;  // seconds at speed 1; for a blend state, the weighted length of its motions
    float speed = 1;   // the state's own speed (the animator's speed multiplies it)
    bool loop = false;

    // True for the state's name or its "<Layer>.<State>" path.
    bool IsName(std::string_view n) const;
};

}  // namespace engine
