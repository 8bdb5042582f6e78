#pragma once
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/FigurePose.h"
#include "engine/render/FigureRig.h"

namespace engine {

class Animator;
class MeshRenderer;
class Transform;

// Poses the figures of the scene for drawing only: every mesh under an object with an Animator is
// drawn with its figure's arms, legs, head and body turned by the animator's current state and
// by how fast the figure really moves. Transforms are never changed, so game logic, physics and
// headless runs see the rest pose. Limbs are found by name under the animator's object:
// "ArmL", "ArmR", "LegL", "LegR", "Head"; the body is the child "Body" when it holds parts,
// otherwise the whole figure. The figure's FigureRig (beside the animator) says what each
// animator state does and shows, which child is the disguise that waddles while the figure
// walks, which eyes blink and which mouth goes with which expression.
class FigurePoser {
public:
    // Once per drawn frame, before the render list is built (a second call in one game frame
    // keeps the measured motion).
    void Update();
    // Where the renderer's mesh is drawn this frame (its plain world matrix when no figure holds it).
    Matrix4x4 ModelMatrix(const MeshRenderer& renderer) const;
    // The pose a figure got in the last Update (nullptr when the animator is not posed).
    const FigurePose* PoseOf(const Animator& animator) const;
    // The expression it shows and whether its eyes are shut this frame (Calm and open when not posed).
    FigureFace FaceOf(const Animator& animator) const;
    bool EyesShut(const Animator& animator) const;
    size_t FigureCount() const { return _figures.size(); }
    void Clear();

private:
    struct Figure {
        Ref<Animator> Anim;
        Ref<FigureRig> Rig;
        Ref<Transform> Root, Body, ArmL, ArmR, LegL, LegR, Head, Disguise;
        std::vector<Ref<Transform>> Eyes;
        std::vector<std::pair<FigureFace, Ref<Transform>>> Mouths;
        FigureFace Face = FigureFace::Calm;
        bool EyesShut = false;
        float Clock = 0;  // seconds posed, for the blinks
        Vector3 LastPosition{0.f};
        bool HasLast = false;
        float Speed = 0, Phase = 0;
        FigurePose Pose;
        int SeenFrame = -1;
    };
    struct Joint {
        Matrix4x4 Pre{1.f};   // in the parent's space (limbs about their pivots)
        Matrix4x4 Post{1.f};  // in the node's own space (the body about the feet)
    };

    void BuildRig(Figure& figure);
    void Measure(Figure& figure, float deltaTime, bool newFrame);
    void AddJoints(const Figure& figure);
    Matrix4x4 PosedWorld(const Transform* t, const Transform* root) const;

    std::unordered_map<uint64_t, Figure> _figures;           // by animator instance id
    std::unordered_map<uint64_t, uint64_t> _rendererFigure;  // renderer id -> animator id (0: none)
    std::unordered_map<const Transform*, Joint> _joints;
    mutable std::unordered_map<const Transform*, Matrix4x4> _worlds;  // this frame's, as asked for
    int _frame = -1;
    int _updates = 0;
};

}  // namespace engine
