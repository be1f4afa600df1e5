// SceneRoad: how the story and dialogue screens leave for the next scene. Every exit goes through the loading
// screen: the destination is written to `Loading::LevelToLoad` and the scene "Loading" is opened, which then
// opens the destination behind its progress bar.
//
// A build that lacks a scene must not leave the player stuck on a screen: `road` lists the destination and the
// scenes to fall back to, in order, and the first one the build has is taken. Without a loading screen in the
// build that scene is opened directly. When the build has none of them nothing is loaded and the call returns
// false, so the screen keeps its own way on visible.
//
// Depends on engine/core and frontend/screens/Loading.
#pragma once

#include <initializer_list>
#include <string>

namespace game::road {

inline constexpr const char* kLoading = "Loading";

// Opens the first scene of `road` that the build has, through "Loading" when the build has it. Returns the
// scene chosen, or "" when the build has none of them (nothing is loaded).
std::string GoThroughLoading(std::initializer_list<const char*> road);

}  // namespace game::road
