// Camera: a view of the world drawn into a rectangle of the screen.
//
// The camera looks along its transform's +Z with +Y up. Cameras draw in ascending `depth` (ties: creation
// order); each clears its viewport as `clearFlags` says and draws the renderers whose layer is in
// `cullingMask`. `rect` is the viewport in normalised screen coordinates (0..1, origin bottom-left), so a
// second camera with a higher depth and a small rect draws a radar over the main view.
//
// Screen coordinates are pixels with the origin at the bottom-left of the screen (Screen::width/height), and
// z the distance in world units in front of the camera. Viewport coordinates are 0..1 across the camera's
// rect. ScreenPointToRay and WorldToScreenPoint are inverse to each other (a point on the ray maps back to
// the screen point it came from).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

#include <vector>

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour {
    BT_OBJECT(Camera, Behaviour)
  public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in world units
    float depth = 0;
    int cullingMask = -1;  // bit n: layer n is drawn
    Rect rect = {0, 0, 1, 1};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = {0.19f, 0.30f, 0.47f, 1};

    // The first enabled camera tagged "MainCamera" on an active object, or null.
    static Camera* main();
    // Enabled cameras on active objects in drawing order.
    static std::vector<Camera*> allCameras();

    // The viewport in screen pixels.
    Rect pixelRect() const;
    float aspect() const;
    // World to camera space; camera space is right-handed looking along -Z, as OpenGL expects.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine

BT_ENUM_NAMES(engine::CameraClearFlags, {{"Skybox", 0}, {"SolidColor", 1}, {"Depth", 2}, {"Nothing", 3}})
