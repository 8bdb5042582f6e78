/*
 * Gives content tests the same starting state each time. SetUp clears engine state before it
 * points Resources at the assets and opens a new VexSave, and TearDown clears it again so nothing
 * leaks into the next test.
 */
#pragma once
#include <gtest/gtest.h>

#include "data/VexSave.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavMesh.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "engine/ui/SpriteAtlas.h"
#include "content/ContentSupport.h"

// The shipped assets folder, a clean world, an in-memory preference store and a fresh record.
class ContentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        engine::Resources::SetAssetsRoot(content::AssetsDir());
        engine::PlayerPrefs::Close();
        VexSave::Init();
        // A fixed seed makes random choices repeat from run to run, so a failure can be
        // reproduced.
        engine::Random::InitState(4321);
    }
    void TearDown() override {
        Reset();
        engine::Resources::UnloadAll();
        engine::PlayerPrefs::Close();
    }

private:
    static void Reset() {
        engine::PlayerLoop::ResetForTests();
        engine::Input::ResetForTests();
        engine::EventSystem::ResetForTests();
        engine::Screen::ResetForTests();
        engine::SpriteAtlas::UnloadAll();
        engine::AudioClips::UnloadAll();
        engine::NavMesh::Clear();
    }
};
