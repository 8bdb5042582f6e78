#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A perspective camera looking along its transform's forward (+Z), up along its up.
// The window draws through one camera: the enabled camera of an active object with the highest
// Depth; on a tie the one tagged "MainCamera", then the one enabled last.
class Camera : public Component {
public:
    float FieldOfView = 60.f;  // vertical, degrees
    float Near = 0.3f;
    float Far = 1000.f;
    engine::Color ClearColor{0.19f, 0.30f, 0.47f, 1.f};
    float Depth = 0.f;

    Matrix4x4 ViewMatrix() const;
    Matrix4x4 ProjectionMatrix(float aspect) const;
    Matrix4x4 ViewProjection(float aspect) const { return ProjectionMatrix(aspect) * ViewMatrix(); }
    // (0,0) bottom left to (1,1) top right; z is the distance in front of the camera (negative behind).
    Vector3 WorldToViewportPoint(const Vector3& world, float aspect) const;
    // Pixels from the top-left corner of a screen of `screenSize`; z as above.
    Vector3 WorldToScreenPoint(const Vector3& world, const Vector2& screenSize) const;

    // The camera the window draws through (nullptr if there is none).
    static Camera* Current();
    // The first enabled camera tagged "MainCamera" (nullptr if none).
    static Camera* Main();
    static const std::vector<Camera*>& AllEnabled();

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;
};

}  // namespace engine
