// LineRenderer: a polyline drawn as a flat ribbon that always faces the camera, unlit.
// Width and colour run linearly from the first point (startWidth, startColor) to the last (endWidth,
// endColor). With useWorldSpace false, positions are in the object's local space.
#pragma once

#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

class LineRenderer : public Renderer {
    BT_OBJECT(LineRenderer, Renderer)
  public:
    std::vector<Vector3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Grows with copies of the last point (or zeros), or drops the last points.
    void SetPositionCount(int count);
    // Out-of-range indices log an error and change nothing / read zero.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }

    Bounds bounds() const override;
    void Submit(const RenderView& view) override;
    void Reflect(Reflector& r) override;

  private:
    Vector3 WorldPoint(size_t i) const;
};

}  // namespace engine
