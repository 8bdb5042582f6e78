#include <set>
#include <string>

#include "content/ContentFixture.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/render/FigureRig.h"
#include "engine/scene/SceneSerializer.h"

namespace {

using FigureRigContentTest = ContentFixture;

// The poser only knows what a figure's rig tells it: every animated figure has a rig, every state
// but the standing ones ("Idle…") is named by it (else the figure would stand through it), and
// every child it names is there (else the face or the box would not change).
TEST_F(FigureRigContentTest, EveryFigureHasARigNamingItsStatesAndParts) {
    int figures = 0;
    for (const std::string& name : content::TemplatePaths()) {
        auto roots = engine::SceneSerializer::LoadFile(content::AssetsDir() + "/Resources/" + name + ".json");
        for (engine::GameObject* root : roots) {
            for (engine::GameObject* go : content::Tree(root)) {
                auto* anim = go->GetComponent<engine::Animator>();
                if (!anim) continue;
                ++figures;
                const std::string where = name + ": " + content::ObjectPath(go);
                auto* rig = go->GetComponent<engine::FigureRig>();
                if (!rig) {
                    ADD_FAILURE() << where << " has an animator and no FigureRig";
                    continue;
                }
                for (const engine::AnimatorLayer& layer : anim->Layers)
                    for (const engine::AnimatorState& state : layer.States)
                        if (state.Name.rfind("Idle", 0) != 0)
                            EXPECT_NE(rig->Find(state.Name), nullptr) << where << ": state " << state.Name;
                std::set<std::string> children;
                for (engine::GameObject* c : content::Tree(go)) children.insert(c->Name());
                std::vector<std::string> named = rig->Eyes;
                for (const engine::FigureMouth& m : rig->Mouths) named.push_back(m.Child);
                if (!rig->Disguise.empty()) named.push_back(rig->Disguise);
                for (const std::string& n : named) EXPECT_TRUE(children.count(n)) << where << " names a missing " << n;
                if (!rig->GroundedParameter.empty())
                    EXPECT_TRUE(anim->HasParameter(rig->GroundedParameter)) << where << ": " << rig->GroundedParameter;
            }
        }
        for (engine::GameObject* root : roots) engine::World::Get().DestroyImmediate(root);
    }
    EXPECT_GT(figures, 20);
}

}  // namespace
