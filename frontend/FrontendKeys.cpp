/*
 * Builds the numbered preference keys and reads stored integers back within their valid ranges, so
 * callers can index with the results.
 */
#include "frontend/FrontendKeys.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "engine/prefs/PlayerPrefs.h"

namespace game {

const std::string& FrontendKeys::PlayerBuyed(int n) {
    // Built once: the selection screen polls these every frame.
    static const std::array<std::string, kCharacters> keys = [] {
        std::array<std::string, kCharacters> k;
        for (int i = 0; i < kCharacters; ++i) k[i] = fmt::format("Player{}Buyed", i + 1);
        return k;
    }();
    // n counts from 1 and is clamped first: 0 yields "Player1Buyed" and 12 yields "Player9Buyed",
    // so the index stays within 0..8.
    return keys[std::clamp(n, 1, kCharacters) - 1];
}

std::string FrontendKeys::UnlockVideosWatched(int n) { return fmt::format("Player{}UnlockVideosWatched", n); }

std::string FrontendKeys::FirstClearPaid(int slot) { return fmt::format("FirstClearPaid{}", slot); }

int FrontendKeys::GetClamped(const char* key, int lo, int hi, int defaultValue) {
    // The default passes through the clamp too, so an absent key also gives a value in lo..hi; lo
    // must not exceed hi.
    return std::clamp(engine::PlayerPrefs::GetInt(key, defaultValue), lo, hi);
}

// With no stored value this returns 25, while Clicked and Selected fall back to 1.
int FrontendKeys::UnlockedLevels() { return GetClamped(UnLockedLevels, kFirstSlot, kSlots, kSlots); }
int FrontendKeys::Clicked() { return GetClamped(ClickedLevel, kFirstSlot, kSlots, kFirstSlot); }
int FrontendKeys::Selected() { return GetClamped(SelectedChar, 1, kCharacters, 1); }

}  // namespace game
