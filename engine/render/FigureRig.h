#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/FieldType.h"

namespace engine {

// What a figure's body does in an animator state. Scene files store the number.
enum class FigureAction : int32_t {
    Stand = 0,        // breathes in place; walks or runs when it moves
    FallOver = 1,     // falls onto its back over most of the state and stays there
    LieStill = 2,     // lies on its back from the start
    GetUp = 3,        // from lying back onto its feet over the state
    Reach = 4,        // both hands out to grab, then back
    Dance = 5,        // sways and turns, arms up
    Cheer = 6,        // hops with both arms up
    Sob = 7,          // head down, hands at the face
    RunInPlace = 8,   // the run, also when it does not move (and runs when it moves)
    WalkInPlace = 9,  // the walk, also when it does not move
};

// The expression a figure's face shows.
enum class FigureFace : int32_t { Calm = 0,
                                  Happy = 1,
                                  Sad = 2,
                                  Surprised = 3 };

// One animator state (or every state whose name starts with State, with Prefix) and what the
// figure does and shows in it.
struct FigureStatePose {
    std::string State;
    bool Prefix = false;
    FigureAction Action = FigureAction::Stand;
    FigureFace Face = FigureFace::Calm;

    static void Reflect(StructFields<FigureStatePose>& f) {
        f.Field("State", &FigureStatePose::State)
            .Field("Prefix", &FigureStatePose::Prefix)
            .Field("Action", &FigureStatePose::Action)
            .Field("Face", &FigureStatePose::Face);
    }
};

// The child that draws one expression's mouth.
struct FigureMouth {
    FigureFace Face = FigureFace::Calm;
    std::string Child;

    static void Reflect(StructFields<FigureMouth>& f) { f.Field("Face", &FigureMouth::Face).Field("Child", &FigureMouth::Child); }
};

// How the figure poser reads a figure built from primitives: put beside its Animator, it names
// the animator states and what each one looks like, the disguise that waddles while the figure
// walks, the bool parameter that says the figure stands on the ground, the eyes that blink and
// the mouths of its expressions. Children are found by name below the animator's object.
// Without a rig a figure only stands, walks and runs.
class FigureRig : public Component {
public:
    std::vector<FigureStatePose> States;  // the first match wins
    std::string Disguise;                 // child that waddles while the figure walks ("" none)
    std::string GroundedParameter;        // bool parameter, false while in the air ("" never airborne)
    std::vector<std::string> Eyes;        // children squashed shut for a blink
    std::vector<FigureMouth> Mouths;      // one shows, the others hide; Calm stands in for a missing face
    float BlinkEvery = 3.2f;              // seconds between blinks (figures keep their own rhythm)

    // What the state does; nullptr when the rig does not name it.
    const FigureStatePose* Find(std::string_view state) const;
};

}  // namespace engine
