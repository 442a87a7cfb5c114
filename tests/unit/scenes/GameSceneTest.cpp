// The scene "Game" as built for each night: the objects that scripts, tests and the night's components find by
// name, the monitor's map, the figures every enemy's walk needs, the jumpscares, and the content it loads.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "enemies/BobController.h"
#include "enemies/EnemyManager.h"
#include "night/CameraView.h"
#include "night/NightFixture.h"
#include "night/Phone.h"
#include "night/UniqueEventsController.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/StringTables.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/EnemyRoster.h"
#include "scenes/GameSceneParts.h"

namespace hollowtide::test {
namespace {

const char* const kNamed[] = {
    "LeveController", "EnemyManager", "CameraView", "CameraImage", "CameraText", "LightButton", "ShockButton",
    "WhiteNoise", "Enemies", "OfficeEnemies", "Bob", "Phone", "Gift", "GiftOpen", "GiftClosed", "Ghost",
    "GhostFigure", "FoolImage", "OfficeRightDoor", "CameraRightDoor", "UniqueEvents", "VentDark", "GeneratorDark",
    "OutdoorDark", "fool outdoor",
};

void CountNames(const ht::GameObject& o, std::map<std::string, int>& counts) {
    ++counts[o.name()];
    for (const auto& child : o.children()) CountNames(*child, counts);
}

class GameSceneTest : public LocalizedNightTest {
protected:
    std::map<std::string, int> Names() const {
        std::map<std::string, int> counts;
        for (const auto& root : ht::SceneManager::GetActiveScene()->roots()) CountNames(*root, counts);
        return counts;
    }
    EnemyManager& Manager() const { return *EnemyManager::Instance; }
    CameraView& View() const { return *Object("CameraView").GetComponent<CameraView>(); }
};

class EveryNight : public GameSceneTest, public ::testing::WithParamInterface<int> {};

// Everything a script or a component looks for by name is there exactly once, on every night, and loading the
// night, opening every camera and every pose of Bob and the fool asks for no asset that is missing.
TEST_P(EveryNight, BuildsEveryNamedObjectOnceAndFindsAllItsContent) {
    GameSceneOptions::enemies = true;
    Load(GetParam());
    const auto names = Names();
    for (const char* name : kNamed) EXPECT_EQ(names.count(name) ? names.at(name) : 0, 1) << name;
    // "bert main hall2" names both Bert's camera figure and the one seen through the right door: one of each
    // under its own parent.
    for (const EnemyEntry& enemy : kEnemyRoster)
        for (const char* name : enemy.officeFigures) {
            int underOffice = 0;
            for (const auto& child : Manager().OfficeEnemies->children()) underOffice += child->name() == name;
            EXPECT_EQ(underOffice, 1) << name;
            EXPECT_EQ(names.at(name), std::string(name) == "bert main hall2" ? 2 : 1) << name;
        }
    for (const char* room : kCameraRooms) EXPECT_EQ(names.count(std::string("Cam ") + room), 1u) << room;
    EXPECT_EQ(Object("LeveController").GetComponent<LeveController>()->cameraView, &View());
    EXPECT_FALSE(Object("CameraView").activeSelf());

    Click("CameraButton");
    Frames(1);
    ASSERT_TRUE(Night().IsCameraMenuOpen());
    for (const char* room : kCameraRooms) {
        Click(std::string("Cam ") + room);
        Frames(1);
        EXPECT_EQ(View().currentCam, room);
        EXPECT_NE(View().cameraText->text, room) << "no title for " << room;
    }
    if (BobController::Instance)
        for (int pose = 1; pose <= 4; ++pose) {
            BobController::Instance->Pose(pose);
            BobController::Instance->updateBobPose();
        }
    auto& events = *Object("UniqueEvents").GetComponent<UniqueEventsController>();
    for (int pose = 0; pose < 3; ++pose) events.setFoolSprite(pose);
    Frames(1);
    EXPECT_EQ(trace.warnings, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Nights, EveryNight, ::testing::Range(1, 10));

class EveryLanguage : public GameSceneTest, public ::testing::WithParamInterface<int> {};

// The phone finds its call on each story night in each language.
TEST_P(EveryLanguage, FindsTheCallOfEachStoryNight) {
    ht::StringTables::SetSelectedLocale(GetParam());
    for (int night = 1; night <= 7; ++night) {
        Load(night);
        const auto phone = Find("Phone")->GetComponent<Phone>();
        ASSERT_NE(phone, nullptr);
        ASSERT_NE(phone->callClip, nullptr) << "night " << night;
        EXPECT_NE(phone->callClip->path().find("Audio/Calls/" + ht::StringTables::SelectedLocale().code + "/"),
                  std::string::npos);
    }
    EXPECT_EQ(trace.warnings, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryLanguage, ::testing::Range(0, 5));

// Each enemy walked long enough to see every room of its graph: wherever a camera shows it, the monitor draws
// its figure; wherever it shows from the office, its office figure comes and goes.
TEST_F(GameSceneTest, EveryRoomAnEnemyReachesHasItsFigure) {
    Load(3);
    EnemyManager& m = Manager();
    const std::set<std::string> cameras(std::begin(kCameraRooms), std::end(kCameraRooms));
    struct Walker {
        const char* prefix;
        const std::string& (EnemyManager::*pos)() const;
        std::string (EnemyManager::*move)();
    };
    const Walker walkers[] = {
        {"bert ", &EnemyManager::BertPos, &EnemyManager::getBertNewPos},
        {"ronald ", &EnemyManager::RonaldPos, &EnemyManager::getRonaldNewPos},
        {"new ronald ", &EnemyManager::NewRonaldPos, &EnemyManager::getNewRonaldNewPos},
        {"new bert ", &EnemyManager::NewBertPos, &EnemyManager::getNewBertNewPos},
        {"new garry ", &EnemyManager::NewGarryPos, &EnemyManager::getNewGarryNewPos},
        {"eduard ", &EnemyManager::EduardPos, &EnemyManager::getEduardNewPos},
    };
    std::set<std::string> seenOutsideCameras;
    for (const Walker& w : walkers) {
        std::set<std::string> rooms{(m.*w.pos)()};
        for (int step = 0; step < 400; ++step) rooms.insert((m.*w.move)());
        for (const std::string& room : rooms) {
            if (!cameras.count(room)) {
                seenOutsideCameras.insert(room);
                continue;
            }
            ht::GameObject* figure = m.Enemies->Find(w.prefix + room);
            ASSERT_NE(figure, nullptr) << w.prefix << room;
            EXPECT_EQ(figure->parent(), m.Enemies) << w.prefix << room;
        }
    }
    EXPECT_EQ(seenOutsideCameras, (std::set<std::string>{"left door", "office", "vent"}));

    // Bert at "main hall2": the monitor shows him there, the office sees him through the right door.
    m.BertPos("outdoor");
    while (m.BertPos() != "main hall2") m.getBertNewPos();
    m.ShowEnemies("main hall2");
    EXPECT_TRUE(m.Enemies->Find("bert main hall2")->activeSelf());
    EXPECT_TRUE(m.OfficeEnemies->Find("bert main hall2")->activeSelf());
    m.ShowEnemies("outdoor");
    EXPECT_TRUE(m.Enemies->Find("fool outdoor")->activeSelf());
    EXPECT_FALSE(m.Enemies->Find("bert main hall2")->activeSelf());
    EXPECT_EQ(trace.warnings, std::vector<std::string>{});
}

// The fool's picture is framed in fractions of the outdoor camera's picture.
TEST_F(GameSceneTest, TheFoolIsFramedOnTheCameraPicture) {
    Load(5);
    Click("CameraButton");
    Frames(1);
    Click("Cam outdoor");
    Frames(1);
    ht::GameObject& fool = Object("FoolImage");
    ASSERT_TRUE(fool.activeInHierarchy());
    const ht::Rect picture = Object("CameraImage").GetComponent<ht::RectTransform>()->ScreenRect();
    EXPECT_EQ(fool.parent()->GetComponent<ht::RectTransform>()->ScreenRect(), picture);
    const ht::Rect shown = fool.GetComponent<ht::RectTransform>()->ScreenRect();
    const auto& events = *Object("UniqueEvents").GetComponent<UniqueEventsController>();
    EXPECT_NEAR(shown.w, picture.w * (events.foolAnchorMax[2].x - events.foolAnchorMMin[2].x), 0.5f);
    EXPECT_NEAR(shown.h, picture.h * (events.foolAnchorMax[2].y - events.foolAnchorMMin[2].y), 0.5f);
}

struct Jumpscare {
    const char* figure;
    void (EnemyManager::*run)();
    const char* scream;
};

class Jumpscares : public GameSceneTest, public ::testing::WithParamInterface<Jumpscare> {};

// Whichever enemy lands his attack, his figure fills the recentred view and screams.
TEST_P(Jumpscares, FillTheViewAndScream) {
    Load(7);
    engine->Step(1.0f / kFps, false);
    ht::GameObject& figure = Object(GetParam().figure);
    EXPECT_FALSE(figure.activeSelf());
    (Manager().*GetParam().run)();
    Frames(2);
    ASSERT_TRUE(figure.activeSelf());
    const ht::Camera& camera = *ht::Camera::main();
    const float halfH = camera.orthographicSize, halfW = halfH * 16 / 9;
    const ht::Rect drawn = figure.GetComponent<ht::SpriteRenderer>()->WorldRect();
    EXPECT_LE(drawn.x, -halfW);
    EXPECT_GE(drawn.x + drawn.w, halfW);
    EXPECT_LE(drawn.y, -halfH);
    EXPECT_GE(drawn.y + drawn.h, halfH);
    bool screamed = false;
    for (const auto& l : trace.OfType("sound")) screamed |= l["clip"] == std::string("Audio/screams/") + GetParam().scream;
    EXPECT_TRUE(screamed);
}

INSTANTIATE_TEST_SUITE_P(
    Enemies, Jumpscares,
    ::testing::Values(Jumpscare{"bert attack", &EnemyManager::RunBertJumpscares, "bert"},
                      Jumpscare{"new bert attack", &EnemyManager::RunNewBertJumpscares, "newBert"},
                      Jumpscare{"ronald attack", &EnemyManager::RunRonaldJumpscares, "ronald"},
                      Jumpscare{"new ronald attack", &EnemyManager::RunNewRonaldJumpscares, "newRonald"},
                      Jumpscare{"new garry attack", &EnemyManager::RunNewGarryJumpscares, "newGarry"},
                      Jumpscare{"bob attack", &EnemyManager::RunBobJumpscares, "bob"}));

// Ronald's escape takes his figure away when it ends, and his next visit to the door shows him as he stood.
TEST_F(GameSceneTest, RonaldEscapesAndComesBackWhole) {
    Load(3);
    ht::GameObject& ronald = Object("ronald left door");
    const ht::Vec3 stood = ronald.transform.localPosition;
    Manager().RonaldPos("coridor");
    Manager().getRonaldNewPos();
    ASSERT_TRUE(ronald.activeSelf());
    auto escape = Manager().RonaldEscape();
    Night().StartRoutine(std::move(escape));
    Seconds(0.5);
    EXPECT_TRUE(ronald.activeSelf());
    EXPECT_LT(ronald.GetComponent<ht::SpriteRenderer>()->color.a, 1);
    Seconds(0.6);
    EXPECT_FALSE(ronald.activeSelf());
    Manager().getRonaldNewPos();
    Manager().getRonaldNewPos();
    ASSERT_TRUE(ronald.activeSelf());
    EXPECT_FLOAT_EQ(ronald.GetComponent<ht::SpriteRenderer>()->color.a, 1);
    EXPECT_FLOAT_EQ(ronald.transform.localPosition.x, stood.x);
}

// Without enemies the walkers are not made and Bob stays a picture on the wall; with them he creeps from pose 1.
TEST_F(GameSceneTest, EnemiesOffLeavesBobAPicture) {
    GameSceneOptions::enemies = false;
    Load(3);
    EXPECT_FALSE(Night().enemies);
    EXPECT_EQ(Object("Bob").GetComponent<BobController>(), nullptr);
    EXPECT_NE(Object("Bob").GetComponent<ht::SpriteRenderer>(), nullptr);

    GameSceneOptions::enemies = true;
    Load(3);
    EXPECT_TRUE(Night().enemies);
    auto* bob = Object("Bob").GetComponent<BobController>();
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(bob->Pose(), 1);
    EXPECT_FLOAT_EQ(Object("Bob").transform.localPosition.y, bob->posY[0]);
}

// The ghost of night 7: tapped, it calls its figure out; the right door's light sends it off, and the end of its
// leave takes its place with it.
TEST_F(GameSceneTest, TheGhostLeavesOnTheRightDoorsLight) {
    Load(7);
    ASSERT_TRUE(Object("Ghost").activeSelf());
    Tap("Ghost");
    ASSERT_TRUE(Object("GhostFigure").activeSelf());
    Press("right door");
    Release("right door");
    Seconds(1.5);
    EXPECT_EQ(Find("GhostPlace"), nullptr);
    EXPECT_EQ(Find("GhostFigure"), nullptr);
    // It came and it went, both reported.
    EXPECT_EQ(Events("Ghost").size(), 2u);
}

// The gift of night 6 opens on the press, once; on other nights it is not there.
TEST_F(GameSceneTest, TheGiftOpensOnNightSix) {
    Load(5);
    EXPECT_FALSE(Object("Gift").activeSelf());
    Load(6);
    ASSERT_TRUE(Object("Gift").activeSelf());
    EXPECT_TRUE(Object("GiftClosed").activeSelf());
    // A real finger, through the hit testing, where the gift shows on the screen.
    auto finger = [this](bool down) {
        const ht::Vec2 at = *ht::PointerRouter::ScreenCenter(Object("Gift"));
        down ? ht::Input::FingerDown(0, at) : ht::Input::FingerUp(0, at);
        Frames(1);
    };
    finger(true);
    EXPECT_TRUE(Object("GiftOpen").activeSelf());
    EXPECT_FALSE(Object("GiftClosed").activeSelf());
    EXPECT_EQ(Events("GiftOpen").size(), 1u);
    finger(false);
    finger(true);
    finger(false);
    EXPECT_EQ(Events("GiftOpen").size(), 1u);
}

}  // namespace
}  // namespace hollowtide::test
