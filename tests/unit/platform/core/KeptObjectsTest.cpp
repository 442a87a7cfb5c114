// Objects kept across scene loads: the deep-link manager lives on one from the first scene to the end.
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "platform/core/SceneManager.h"

namespace ht::test {
namespace {

using Log = std::vector<std::string>;

class KeptObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Reset();
        SceneManager::Register("First", [this](Scene& s) {
            s.CreateRoot("Kept").AddChild("Child").AddComponent<Recorder>(log, "kept");
            GameObject::DontDestroyOnLoad(*s.Find("Child"));  // a child keeps its whole root
            s.CreateRoot("Gone").AddComponent<Recorder>(log, "gone");
        });
        SceneManager::Register("Second", [](Scene& s) { s.CreateRoot("Other"); });
    }
    void TearDown() override { SceneManager::Reset(); }

    // The engine's phases for both scenes.
    static void Frame() {
        for (Scene* s : {SceneManager::GetActiveScene(), SceneManager::KeptObjects()}) {
            if (!s) continue;
            s->RunStarts();
            s->RunUpdates();
            s->RunRoutines();
            s->ProcessDestroys();
        }
    }

    Log log;
};

TEST_F(KeptObjectsTest, AKeptObjectLivesOnThroughLoadsAndEndsWithTheGame) {
    SceneManager::LoadNow("First");
    Frame();
    log.clear();
    SceneManager::LoadNow("Second");
    EXPECT_EQ(log, (Log{"gone:OnDisable", "gone:OnDestroy"})) << "the kept one hears nothing of the unload";
    ASSERT_NE(SceneManager::KeptObjects(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->Find("Kept"), nullptr);
    EXPECT_NE(SceneManager::KeptObjects()->FindPath("Kept/Child"), nullptr);
    log.clear();
    Frame();
    EXPECT_EQ(log, (Log{"kept:Update"}));
    SceneManager::LoadNow("First");  // its second copy is a new object; the first stays
    log.clear();
    SceneManager::UnloadAll();
    // The active scene's two (its own "Kept" copy first), then the one kept since the first load.
    EXPECT_EQ(log, (Log{"kept:OnDisable", "gone:OnDisable", "kept:OnDestroy", "gone:OnDestroy", "kept:OnDisable",
                        "kept:OnDestroy"}));
    EXPECT_EQ(SceneManager::KeptObjects(), nullptr);
}

TEST_F(KeptObjectsTest, AnObjectKeptBeforeItsFirstFrameStartsInTheKeptScene) {
    SceneManager::LoadNow("First");
    log.clear();
    SceneManager::LoadNow("Second");  // no frame ran: "kept" has not started yet
    Frame();
    EXPECT_EQ(log, (Log{"gone:OnDisable", "gone:OnDestroy", "kept:Start", "kept:Update"}));
}

TEST_F(KeptObjectsTest, AnObjectDestroyedBeforeTheLoadIsNotKept) {
    SceneManager::LoadNow("First");
    GameObject::Destroy(*SceneManager::GetActiveScene()->Find("Kept"));
    SceneManager::LoadNow("Second");
    EXPECT_EQ(SceneManager::KeptObjects(), nullptr);
}

}  // namespace
}  // namespace ht::test
