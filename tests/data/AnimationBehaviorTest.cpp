/*
 * Checks a component that writes one animator parameter when a chosen state is entered or left.
 * The fixture builds a figure with two layers and one parameter of each type, and attaches the
 * component, set to write 5 to Speed for Run on layer 0. The tests change those fields between
 * Play calls and read the parameter back, so the component has to use its current field values at
 * each state change.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "framework/AnimationBehavior.h"
#include "support/EngineFixture.h"

using namespace engine;
using Behaviour = AnimationBehavior;

namespace {

class AnimationBehaviorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* go = GameObject::Create("Figure");
        Anim = go->AddComponent<Animator>();
        // Run exists on both layers, so that a test can tell a match by name from a match by name
        // and layer.
        Anim->AddState("Idle").AddState("Run").AddState("Run", 1).AddState("Wave", 1);
        Anim->AddParameter("Speed", AnimatorParameterType::Int)
            .AddParameter("Blend", AnimatorParameterType::Float)
            .AddParameter("IsRun", AnimatorParameterType::Bool)
            .AddParameter("Jump", AnimatorParameterType::Trigger);
        // Done before the component is added, so the entry into the default states cannot reach it
        // and change a parameter.
        Anim->Tick(0);  // default states announced
        Behave = go->AddComponent<Behaviour>();
        Behave->stateName = "Run";
        Behave->layer = 0;
        Behave->parameterName = "Speed";
        Behave->intValue = 5;
    }

    Animator* Anim = nullptr;
    Behaviour* Behave = nullptr;
};

TEST_F(AnimationBehaviorTest, SetsTheParameterOnEnterExitOrBoth) {
    struct Case {
        Behaviour::SetType When;
        bool OnEnter, OnExit;
    };
    for (Case c : {Case{Behaviour::SetType::OnEnter, true, false},
                   {Behaviour::SetType::OnExit, false, true},
                   {Behaviour::SetType::Both, true, true}}) {
        Behave->setType = c.When;
        // -1 differs from the 5 that the component writes, so an untouched parameter can be told
        // from a written one. It is set again before leaving Run, or the value from the entry
        // would hide a missing write on exit.
        Anim->SetInteger("Speed", -1);
        Anim->Play("Run");
        EXPECT_EQ(Anim->GetInteger("Speed"), c.OnEnter ? 5 : -1) << static_cast<int>(c.When);
        Anim->SetInteger("Speed", -1);
        Anim->Play("Idle");
        EXPECT_EQ(Anim->GetInteger("Speed"), c.OnExit ? 5 : -1) << static_cast<int>(c.When);
    }
}

TEST_F(AnimationBehaviorTest, EachParameterTypeGetsItsValue) {
    Behave->parameterType = Behaviour::ParameterType::Float;
    Behave->parameterName = "Blend";
    Behave->floatValue = 0.75f;
    Anim->Play("Run");
    EXPECT_FLOAT_EQ(Anim->GetFloat("Blend"), 0.75f);

    // Going back to Idle makes the next Play("Run") a fresh entry; the fields are changed in
    // between.
    Anim->Play("Idle");
    Behave->parameterType = Behaviour::ParameterType::Bool;
    Behave->parameterName = "IsRun";
    Behave->boolValue = true;
    Anim->Play("Run");
    EXPECT_TRUE(Anim->GetBool("IsRun"));

    Anim->Play("Idle");
    Behave->parameterType = Behaviour::ParameterType::Trigger;
    Behave->parameterName = "Jump";
    Anim->Play("Run");
    EXPECT_TRUE(Anim->GetTrigger("Jump"));

    Anim->Play("Idle");
    // Jump is still set from the step before, so a false result here can come only from the reset.
    Behave->resetTrigger = true;
    Anim->Play("Run");
    EXPECT_FALSE(Anim->GetTrigger("Jump")) << "reset instead of set";
}

TEST_F(AnimationBehaviorTest, OtherStatesLayersAndEmptyNamesChangeNothing) {
    Anim->SetInteger("Speed", -1);
    // Leaves Run on layer 1 first, so that the next call really enters it.
    Anim->Play("Wave", 1);
    Anim->Play("Run", 1);  // the same name on another layer
    EXPECT_EQ(Anim->GetInteger("Speed"), -1);

    // A layer of -1 matches on any layer, so the same moves that left Speed at -1 now write 5.
    Behave->layer = -1;
    Anim->Play("Wave", 1);
    Anim->Play("Run", 1);
    EXPECT_EQ(Anim->GetInteger("Speed"), 5) << "any layer";

    Anim->SetInteger("Speed", -1);
    Anim->Play("Idle");
    // With no parameter name the matching state is entered but nothing is written.
    Behave->parameterName.clear();
    Anim->Play("Run");
    EXPECT_EQ(Anim->GetInteger("Speed"), -1);
}

TEST_F(AnimationBehaviorTest, DisabledBehaviourDoesNotListen) {
    Behave->SetEnabled(false);
    Anim->SetInteger("Speed", -1);
    Anim->Play("Run");
    EXPECT_EQ(Anim->GetInteger("Speed"), -1);

    // Enabling alone does not make up for the missed entry; Run is left and entered again.
    Anim->Play("Idle");
    Behave->SetEnabled(true);
    Anim->Play("Run");
    EXPECT_EQ(Anim->GetInteger("Speed"), 5);
}

TEST_F(AnimationBehaviorTest, BehaviourOnAChildUsesTheParentsAnimatorUntilDestroyed) {
    GameObject* child = GameObject::Create("Hand");
    child->transform()->SetParent(Anim->transform());
    // The child has no Animator of its own, so the component must find the one on its parent. The
    // fixture's component writes Speed, not IsRun, and cannot affect this check.
    Behaviour* onChild = child->AddComponent<Behaviour>();
    onChild->stateName = "Wave";
    onChild->parameterName = "IsRun";
    onChild->parameterType = Behaviour::ParameterType::Bool;
    onChild->boolValue = true;
    Anim->Play("Wave", 1);
    EXPECT_TRUE(Anim->GetBool("IsRun"));

    Anim->Play("Run", 1);
    // Clears the flag before the child is destroyed, so a listener left behind on the animator
    // would show by setting it again.
    Anim->SetBool("IsRun", false);
    DestroyImmediate(child);
    Anim->Play("Wave", 1);
    EXPECT_FALSE(Anim->GetBool("IsRun"));
}

}  // namespace
