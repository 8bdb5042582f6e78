#pragma once
#include "engine/core/Math.h"
#include "engine/render/PrimitiveType.h"
#include "engine/render/SurfacePattern.h"

namespace engine {

// One mesh to draw this frame, with everything the GL side needs (no component pointers).
struct DrawItem {
    PrimitiveType Primitive = PrimitiveType::Cube;
    Matrix4x4 Model{1.f};
    Vector4 Color{1, 1, 1, 1};  // alpha already multiplied by the renderer's Alpha
    SurfacePattern Pattern = SurfacePattern::None;
    bool Transparent = false;
    bool Mirrored = false;  // negative scale: triangles wind the other way
    int Queue = 2000;
    float Distance = 0;       // from the camera to the bounds' centre
    float BatchDistance = 0;  // opaque: the nearest Distance of the meshes drawn in one draw with it
    bool Outlined = false;
    Vector4 OutlineColor{1, 1, 1, 1};
    float OutlineWidth = 0;
    bool OutlineSeeThrough = false;
};

// A soft dark disc on the ground under a shadow-casting object; under a box, a soft rectangle
// a little wider than its footprint (where furniture and walls meet the floor).
struct ShadowBlob {
    Vector3 Center{0, 0, 0};  // on the ground
    float Radius = 0.5f;
    float Strength = 0.5f;   // 0..1 darkening at the centre
    Vector2 HalfSize{0, 0};  // the rectangle's half extents along X and Z (zero: a disc of Radius)
    float Margin = 0;        // metres the rectangle's soft edge reaches past HalfSize
    bool IsBox() const { return HalfSize.x > 0 && HalfSize.y > 0; }
};

// Camera, light, sky and fog of the frame.
struct ViewSettings {
    Matrix4x4 View{1.f};
    Matrix4x4 Projection{1.f};
    Matrix4x4 ViewProjection{1.f};
    Vector3 CameraPosition{0, 0, 0};
    Vector4 ClearColor{0, 0, 0, 1};
    bool Sky = false;
    Vector3 SkyColor{0, 0, 0};
    Vector3 HorizonColor{0, 0, 0};
    bool Fog = false;
    float FogStart = 0, FogEnd = 0;
    Vector3 FogColor{0, 0, 0};
    Vector3 LightDirection{0, -1, 0};
    Vector3 LightColor{1, 1, 1};              // colour times intensity
    Vector3 Ambient{0.4f, 0.4f, 0.4f};        // light from the sky on faces turned up
    Vector3 GroundAmbient{0.3f, 0.3f, 0.3f};  // light bounced from the ground on faces turned down
    Vector3 RimColor{0, 0, 0};                // colour times intensity of the rim on silhouettes
};

}  // namespace engine
