#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

// Where objects moved in fixed steps are drawn. Steps run at 50 Hz and the window draws at 60 Hz,
// so such an object would stand still on one frame in six; instead it is drawn between its last
// two step positions by the part of a step elapsed since the last one (a step behind at most).
// Only drawing asks here (the render list for the object and everything under it, the follow
// camera); game logic keeps reading the real transforms. Headless nothing is kept.
class DrawnMotion {
public:
    struct Track {
        Ref<Transform> Root;
        Vector3 From{0, 0, 0};  // where the last step started
        Vector3 To{0, 0, 0};    // where it ended
    };

    // Drawing follows stepped objects between steps in the window only.
    static bool Enabled();
    // A step moved `root` from `from` to `to`; `from == to` draws it where it stands.
    static void Stepped(Transform* root, const Vector3& from, const Vector3& to);
    static void Forget(const Transform* root);

    // From where `root` is to where it is drawn this frame: zero unless a step moved it and nothing
    // has set it since (a teleport is drawn at once).
    static Vector3 Offset(const Transform* root);
    static Vector3 Offset(const Track& track);
    static Vector3 DrawnPosition(const Transform* transform);
    static const std::vector<Track>& Tracks();
};

}  // namespace engine
