#include <gtest/gtest.h>

#include "platform/core/SceneManager.h"
#include "RenderFixture.h"

namespace ht::test {
namespace {

void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

struct ScreenWorld {
    Vec3 cameraAt;
    float size;
    Vec2 screen;
    Vec2 world;
};

TEST(Camera, ConvertsBetweenLayoutPixelsAndTheWorld) {
    const ScreenWorld cases[] = {
        {{0, 0, -10}, 5.4f, {960, 540}, {0, 0}},         // the centre of the screen is the camera
        {{0, 0, -10}, 5.4f, {0, 0}, {-9.6f, 5.4f}},      // top-left corner: 100 pixels a unit, y up
        {{0, 0, -10}, 5.4f, {1920, 1080}, {9.6f, -5.4f}},
        {{0, 0, -10}, 5.4f, {1060, 440}, {1, 1}},
        {{3, -2, -10}, 5.4f, {960, 540}, {3, -2}},       // a moved camera moves the view
        {{3, -2, -10}, 5.4f, {860, 640}, {2, -3}},
        {{0, 0, -10}, 2.7f, {1160, 540}, {1, 0}},        // half the size: 200 pixels a unit
    };
    for (const auto& c : cases) {
        Scene scene("Camera");
        Camera& camera = Camera::CreateMain(scene);
        camera.gameObject().transform.localPosition = c.cameraAt;
        camera.orthographicSize = c.size;
        const Vec3 w = camera.ScreenToWorldPoint(c.screen);
        ExpectNear({w.x, w.y}, c.world);
        EXPECT_EQ(w.z, 0);
        ExpectNear(camera.WorldToScreenPoint({c.world.x, c.world.y, 7}), c.screen);
    }
}

TEST(Camera, FollowsItsParent) {
    Scene scene("Camera");
    GameObject& rig = scene.CreateRoot("Rig");
    rig.transform.localPosition = {5, 1, 0};
    auto& camera = rig.AddChild("Eye").AddComponent<Camera>();
    ExpectNear(camera.WorldToScreenPoint({5, 1, 0}), {960, 540});
}

class CameraMain : public ::testing::Test {
protected:
    void TearDown() override { SceneManager::Reset(); }
};

TEST_F(CameraMain, PrefersTheMainCameraOfTheActiveScene) {
    SceneManager::Register("Cameras", [](Scene& scene) {
        scene.CreateRoot("Other").AddComponent<Camera>().orthographicSize = 1;
        Camera::CreateMain(scene);
    });
    EXPECT_EQ(Camera::main(), nullptr);  // no scene yet
    ASSERT_TRUE(SceneManager::LoadNow("Cameras"));
    Scene* scene = SceneManager::GetActiveScene();
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(&Camera::main()->gameObject(), scene->Find("MainCamera"));

    // Without an active main camera, the first active one in the hierarchy shows the world.
    scene->Find("MainCamera")->SetActive(false);
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(&Camera::main()->gameObject(), scene->Find("Other"));
    scene->Find("Other")->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace ht::test
