/*
 * Start gathers the mesh renderers under Body, and ActiveInvisible later walks that list to make
 * them see-through, shows the UI and effect, and sets the flag that IsInvisible reports. A
 * coroutine then hides the effect alone; the flag, the UI and the transparency stay on.
 */
#include "game/player/P_Invisible.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(P_Invisible, [](auto& f) {
    f.Field("Body", &P_Invisible::Body);
    f.Field("InvisibleUi", &P_Invisible::InvisibleUi);
    f.Field("Effect", &P_Invisible::Effect);
});

void P_Invisible::Start() {
    _meshList.clear();
    engine::GameObject* body = Body.Get();
    // Without a Body the list stays empty, and activation still sets the flag and shows the UI.
    if (!body) return;
    std::vector<engine::MeshRenderer*> renderers;
    body->GetComponentsInChildren<engine::MeshRenderer>(renderers, true);
    for (engine::MeshRenderer* r : renderers) _meshList.emplace_back(r);
}

void P_Invisible::ActiveInvisible() {
    _isInvisible = true;
    if (engine::GameObject* ui = InvisibleUi.Get()) ui->SetActive(true);
    if (engine::GameObject* effect = Effect.Get()) effect->SetActive(true);
    // The renderer's see-through look: blended, queue 3000, 0.3 opacity.
    for (auto& mesh : _meshList) {
        if (engine::MeshRenderer* r = mesh.Get()) {
            r->SetTransparent(0.3f);
        }
    }
    // Stopping the earlier timer first gives a repeated activation its full two seconds of effect.
    StopCoroutine("HideEffectRoutine");
    StartCoroutine("HideEffectRoutine", HideEffectRoutine());
}

engine::Routine P_Invisible::HideEffectRoutine() {
    co_await engine::WaitForSeconds{2.f};
    if (engine::GameObject* effect = Effect.Get()) effect->SetActive(false);
}
