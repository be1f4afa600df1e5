// SceneRoad: how the story and dialogue screens leave for the next scene. Every exit goes through the loading
// screen: the destination is handed to it and the scene "Loading" is opened, which then opens the destination
// behind its progress bar.
//
// A build that lacks a scene must not leave the player stuck on a screen: `road` lists the destination and the
// scenes to fall back to, in order, and the first one the build has is taken. Without a loading screen in the
// build that scene is opened directly. When the build has none of them nothing is loaded and the call returns
// false, so the screen keeps its own way on visible.
//
// Depends on engine/core only.
#pragma once

#include <initializer_list>
#include <string>

namespace game::road {

inline constexpr const char* kLoading = "Loading";

// The scene the last exit handed to the loading screen ("" before any). The loading screen's own destination
// field takes this role once it is part of the build.
const std::string& HandedToLoading();

// Opens the first scene of `road` that the build has, through "Loading" when the build has it. Returns the
// scene chosen, or "" when the build has none of them (nothing is loaded).
std::string GoThroughLoading(std::initializer_list<const char*> road);

}  // namespace game::road
