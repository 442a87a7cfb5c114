// A small night of our own, built by hand: the night controller without its walking enemies, an enemy manager with
// a few camera figures, the camera monitor with its overlays, the phone, the scripted events with the gift and the
// ghost, a camera for real touches; tiny pictures and sounds in a temporary asset folder and the string tables in a
// temporary l10n folder. Stepped headless at 60 frames a second with the trace caught.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "enemies/BobController.h"
#include "enemies/EnemyManager.h"
#include "enemies/NightEnemies.h"
#include "night/CameraDark.h"
#include "night/CameraView.h"
#include "night/Ghost.h"
#include "night/GhostImage.h"
#include "night/Gift.h"
#include "night/LeveController.h"
#include "night/OfficeDark.h"
#include "night/OutdoorCameraDark.h"
#include "progress/Parameters.h"
#include "night/Phone.h"
#include "night/UniqueEventsController.h"
#include "night/WhiteNoise.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Assets.h"
#include "platform/assets/TraceCatcher.h"
#include "platform/assets/WavWriter.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/render/Backend.h"
#include "platform/render/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/PointerRouter.h"
#include "platform/sdk/AnalyticsSink.h"
#include "platform/sdk/GameServiceSdk.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/StringTables.h"
#include "platform/services/UserData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/HeadlessEngineTest.h"
#include "support/TestSupport.h"

namespace hollowtide::test {

// Each test gets a hand-made scene whose parts it can reach directly. SetUp prepares the engine,
// the files and the string tables and only registers the builder; Load then runs Build, which
// creates the objects and fills the pointers below. Tests set withBob and phoneRings first, call
// Load, act through helpers such as ToggleMonitor, Show and Tap, which step frames themselves, and
// then read the pointers or the caught trace. The pointers own nothing: the objects belong to the
// scene, so they are null before Load and must not be used once the scene is gone.
class MonitorTest : public ht::test::HeadlessEngineTest {
public:
    // The length of the generated ring clip, so a test can wait relative to it: 2.5 seconds are
    // 150 frames at 60 a second.
    static constexpr float kRingSeconds = 2.5f;
    // The camera figures the enemy manager shows; the enemies start in "storage" and "scene", the fool outdoors.
    static inline const char* const kFigures[] = {"bert storage", "bert coridor", "ronald storage", "fool outdoor",
                                                  "eduard main hall1"};

protected:
    // The files are written before the asset root and the string tables are pointed at them, so
    // whatever is loaded from there finds them. The registered builder captures this fixture, so
    // it may only run while the fixture lives; the next test's SetUp registers its own.
    void SetUp() override {
        StartEngine(user.path());
        WriteContent();
        ht::Assets::SetRoot(content.File("assets"));
        ht::StringTables::Initialize(content.File("l10n"));
        ht::StringTables::Tick();
        ht::SceneManager::Register("Monitor", [this](ht::Scene& scene) { Build(scene); });
    }

    // The engine stops here, while the temporary folders and the trace still exist: members are
    // destroyed only after TearDown.
    void TearDown() override {
        StopEngine();
    }

    /// Loads the scene for `night` and runs its first frame (the start work).
    void Load(int night) {
        // Set before the load, so whatever reads the night while the scene is built or in its
        // first frame already sees the right one.
        Parameters::CurrentNight = night;
        ht::SceneManager::LoadNow("Monitor");
        Frames(1);
    }
    /// Opens or closes the monitor as the camera control does.
    void ToggleMonitor() {
        // One call serves both directions, so the test must keep track of the state itself. Build
        // leaves the panel inactive.
        night->openCameraMenu();
        Frames(1);
    }
    // Switches the camera only and does not raise the monitor. The pictures available are the
    // seven that WriteContent makes.
    void Show(const std::string& cam) {
        view->OpenCam(cam);
        Frames(1);
    }
    // Calls the button directly with no finger involved, so it proves nothing about whether a
    // player could reach it. Tap goes through a real touch.
    void Click(ht::Button* button) {
        button->Click();
        Frames(1);
    }

    /// A finger down on the object where a player could touch it, then up again; each delivered in its own frame.
    void Tap(const ht::GameObject& object) {
        const int finger = FingerDown(object);
        Frames(1);
        FingerUp(finger);
        Frames(1);
    }
    /// Holds the flashlight on an office zone for some frames, then lets go.
    void Light(const std::string& zone, int frames) {
        // The zone must be a name Build creates, "left door" or "right door", because the result
        // of Find is dereferenced at once. Holding for 60 frames is one second of light.
        const int finger = FingerDown(*ht::SceneManager::GetActiveScene()->Find(zone));
        Frames(frames);
        FingerUp(finger);
        Frames(1);
    }

    // The clip name is matched as given, with no folder put in front of it.
    std::vector<ht::Json> Sounds(const std::string& clip) const { return trace.Where("sound", "clip", clip); }
    std::vector<ht::Json> Events(const std::string& name) const { return trace.Where("analytics", "event", name); }
    std::vector<ht::Json> GameServices(const std::string& call) const {
        return trace.Where("gameservices", "call", call);
    }
    /// The camera figures shown, in the order of kFigures.
    std::vector<std::string> ShownFigures() const {
        std::vector<std::string> shown;
        // Looks at the figure's own flag, so one counts as shown even if a parent is inactive.
        // With "fool outdoor" and "bert storage" switched on, the result is "bert storage", "fool
        // outdoor", whichever came first.
        for (const char* name : kFigures)
            if (figures->Find(name)->activeSelf()) shown.push_back(name);
        return shown;
    }

    // What the builder made.
    LeveController* night = nullptr;
    EnemyManager* enemies = nullptr;
    // The parent of the kFigures objects, also handed to the enemy manager as its Enemies.
    ht::GameObject* figures = nullptr;
    CameraView* view = nullptr;
    ht::GameObject* panel = nullptr;
    Phone* phone = nullptr;
    UniqueEventsController* events = nullptr;
    // The yard picture on the canvas that the scripted events use, not the "fool outdoor" camera
    // figure.
    ht::Image* fool = nullptr;
    Gift* gift = nullptr;
    Ghost* ghost = nullptr;
    ht::GameObject* ghostParent = nullptr;
    ht::GameObject* ghostFigure = nullptr;
    // The door object given to the scripted events. The monitor has a separate one,
    // view->officeRightDoor.
    ht::GameObject* officeRightDoor = nullptr;
    /// Set before Load: a Bob on the office wall.
    bool withBob = false;
    /// Set before Load: the phone's ring clip (null: a phone without one).
    bool phoneRings = true;

    ht::test::TempDir user;
    ht::test::TempDir content;
    ht::test::TraceCatcher trace;

private:
    static void WriteText(const std::string& file, const std::string& text) {
        // An output stream does not create missing folders, so they are made first.
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::ofstream(file) << text;
    }
    // Writes silence, since only the length matters: 0.5 seconds at 8000 samples a second are 4000
    // zero samples in one channel. A failed assertion marks the test as failed but leaves only
    // this helper, so WriteContent goes on.
    void WriteSound(const std::string& path, float seconds) {
        const int rate = 8000;
        const std::vector<int16_t> samples(static_cast<size_t>(seconds * rate), 0);
        ASSERT_TRUE(ht::WriteBinaryFile(content.File("assets/" + path + ".wav"), ht::EncodeWav16(samples, rate, 1)));
    }
    void WritePicture(const std::string& path) {
        const std::string file = content.File("assets/" + path + ".png");
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
        SDL_FreeSurface(s);
    }
    void WriteContent() {
        // These spellings are identifiers and also the keys of the English Cameras.json below; a
        // camera added or renamed here needs the same change there.
        for (const char* cam : {"main hall1", "main hall2", "vent2", "generator", "outdoor", "coridor", "kichen"})
            WritePicture(std::string("Images/cameras/") + cam);
        for (int pose = 0; pose < 3; ++pose) WritePicture("Images/events/fool" + std::to_string(pose));
        WriteSound("Audio/phone/ring", kRingSeconds);
        // Call 1 exists in English only and call 3 in both languages, so a test can meet a call
        // with or without a Russian recording.
        WriteSound("Audio/Calls/en/1", 20);
        WriteSound("Audio/Calls/en/3", 20);
        WriteSound("Audio/Calls/ru/3", 20);
        WriteSound("Audio/event/2 night", 3);
        WriteSound("Audio/event/6 night", 3);
        for (const char* s : {"step", "hiss", "light", "switch", "shock", "gift"}) WriteSound(std::string("Audio/test/") + s, 0.5f);
        WriteText(content.File("l10n/en/Cameras.json"),
                  R"({"main hall1":"Main hall","main hall2":"Main hall, right","vent2":"Vent 2","generator":"Generator",)"
                  R"("outdoor":"Yard","coridor":"Corridor","kichen":"Kitchen"})");
        // Only one title is translated, which leaves the other six cameras without a Russian
        // entry.
        WriteText(content.File("l10n/ru/Cameras.json"), R"({"main hall1":"Главный зал"})");
        WriteText(content.File("l10n/en/MainMenu.json"), R"({"langCode":"en"})");
        WriteText(content.File("l10n/ru/MainMenu.json"), R"({"langCode":"ru"})");
    }

    static ht::AudioSource& Source(ht::GameObject& object, ht::AudioClipPtr clip = nullptr) {
        auto& source = object.AddComponent<ht::AudioSource>();
        source.clip = std::move(clip);
        // Tests source.clip and not the parameter, which has been moved from by now. A source with
        // a clip therefore starts by itself and one without stays quiet; the returned reference
        // lets a caller override that, as the gift does.
        source.playOnAwake = source.clip != nullptr;
        return source;
    }
    static ht::GameObject& Ui(ht::GameObject& parent, const std::string& name) {
        ht::GameObject& o = parent.AddChild(name);
        o.AddComponent<ht::RectTransform>().Stretch();
        return o;
    }
    // The one by one box is what a finger hits. The positions in Build keep such boxes at least
    // three units apart on one axis, so a touch meets only one; keep that distance when adding an
    // object.
    static ht::GameObject& World(ht::Scene& scene, const std::string& name, ht::Vec3 at) {
        ht::GameObject& o = scene.CreateRoot(name);
        o.transform.localPosition = at;
        o.AddComponent<ht::BoxCollider2D>(ht::Vec2{1, 1});
        return o;
    }

    void Build(ht::Scene& scene) {
        ht::Camera::CreateMain(scene);
        auto clip = [](const char* name) { return ht::Assets::LoadClip(std::string("Audio/test/") + name); };

        ht::GameObject& nightObject = scene.CreateRoot("Night");
        Source(nightObject);
        night = &nightObject.AddComponent<LeveController>();
        night->enemies = false;
        // With a single clip in the list, the footstep that sounds is known whichever entry is
        // picked.
        night->moveNoise = {clip("step")};

        for (const char* zone : {"left door", "right door"}) {
            // The first letter chooses the side: "left door" goes to x = -6, "right door" to x =
            // 6.
            ht::GameObject& o = World(scene, zone, {zone[0] == 'l' ? -6.0f : 6.0f, 3, 0});
            o.AddComponent<OfficeDark>().darkName = zone;
        }

        ht::GameObject& manager = scene.CreateRoot("EnemyManager");
        enemies = &manager.AddComponent<EnemyManager>();
        figures = &manager.AddChild("Enemies");
        // The figures start hidden, so what ShownFigures reports was switched on by the night's
        // own code.
        for (const char* name : kFigures) figures->AddChild(name).SetActive(false);
        enemies->Enemies = figures;

        if (withBob) {
            ht::GameObject& bob = scene.CreateRoot("Bob");
            bob.AddComponent<BobController>();
        }

        ht::GameObject& canvas = scene.CreateRoot("Canvas");
        canvas.AddComponent<ht::Canvas>();
        canvas.AddComponent<ht::RectTransform>().Stretch();
        panel = &Ui(canvas, "Monitor");
        Source(*panel);
        view = &panel->AddComponent<CameraView>();
        night->cameraView = view;
        NightEnemies::WatchMonitor(*view);
        view->cameraImage = &Ui(*panel, "CameraImage").AddComponent<ht::Image>();
        view->officeRightDoor = &Ui(*panel, "RightDoor");
        ht::GameObject& outdoorDark = Ui(*panel, "OutdoorDark");
        outdoorDark.AddComponent<ht::Image>().color = ht::Color{0.1f, 0.2f, 0.3f, 1};
        view->outdoorCameraDark = &outdoorDark.AddComponent<OutdoorCameraDark>();
        // Both overlays are built alike; the conditional at the end selects the view's field to
        // fill, cameraDark for "VentDark" and generatorDark for "GeneratorDark".
        for (const char* name : {"VentDark", "GeneratorDark"}) {
            ht::GameObject& o = Ui(*panel, name);
            auto& image = o.AddComponent<ht::Image>();
            image.color = ht::Color{0.05f, 0.05f, 0.1f, 1};
            auto& dark = o.AddComponent<CameraDark>();
            dark.image = &image;
            (std::string(name) == "VentDark" ? view->cameraDark : view->generatorDark) = &dark;
        }
        view->lightButton = &Ui(*panel, "LightButton").AddComponent<ht::Button>();
        view->shockButton = &Ui(*panel, "ShockButton").AddComponent<ht::Button>();
        view->cameraText = &Ui(*panel, "CameraText").AddComponent<ht::Text>();
        view->cameraLightAudio = clip("light");
        view->cameraSwitchAudio = clip("switch");
        view->shockAudio = clip("shock");
        ht::GameObject& noise = Ui(*panel, "WhiteNoise");
        noise.AddComponent<WhiteNoise>();
        Source(noise, clip("hiss"));
        view->whiteNoise = &noise;
        // Switched off only after its children and the view's fields are in place, so the night
        // begins with the monitor down.
        panel->SetActive(false);

        ht::GameObject& phoneObject = World(scene, "Phone", {0, -3, 0});
        Source(phoneObject, phoneRings ? ht::Assets::LoadClip("Audio/phone/ring") : nullptr);
        phone = &phoneObject.AddComponent<Phone>();

        ht::GameObject& eventsObject = scene.CreateRoot("UniqueEvents");
        Source(eventsObject);
        events = &eventsObject.AddComponent<UniqueEventsController>();
        ht::GameObject& foolParent = Ui(canvas, "Outdoor");
        fool = &Ui(foolParent, "Fool").AddComponent<ht::Image>();
        fool->raycastTarget = false;  // the yard picture must not take the touches meant for the office
        events->foolImage = fool;
        officeRightDoor = &scene.CreateRoot("OfficeRightDoor");
        events->officeRightDoor = officeRightDoor;

        ht::GameObject& giftObject = World(scene, "Gift", {3, 0, 0});
        gift = &giftObject.AddComponent<Gift>();
        // The helper turned playOnAwake on because there is a clip; it is turned off again so that
        // the gift does not sound merely by appearing.
        Source(giftObject, clip("gift")).playOnAwake = false;
        gift->open = &giftObject.AddChild("Open");
        gift->open->SetActive(false);
        gift->close = &giftObject.AddChild("Close");
        giftObject.SetActive(false);
        events->gift = gift;

        ht::GameObject& trigger = World(scene, "GhostTrigger", {-3, 0, 0});
        ghost = &trigger.AddComponent<Ghost>();
        trigger.SetActive(false);
        events->ghost = ghost;
        // The ghost's figure hangs under a root of its own and not under the trigger, so either
        // can be switched on or off without the other.
        ghostParent = &scene.CreateRoot("GhostParent");
        ghostFigure = &ghostParent->AddChild("GhostFigure");
        ghostFigure->transform.localPosition = {0, 3, 0};
        ghostFigure->AddComponent<ht::BoxCollider2D>(ht::Vec2{1, 1});
        ghostFigure->AddComponent<GhostImage>();
        auto& animator = ghostFigure->AddComponent<ht::Animator>();
        // The clip lasts half a second, 30 frames, and its event sits at the very end, so
        // OnDisapear comes when the leaving is over, not when it starts.
        auto leave = std::make_shared<ht::AnimationClip>("Leave", 0.5f);
        leave->AddEvent(0.5f, [](ht::GameObject& animated) {
            if (auto* figure = animated.GetComponent<GhostImage>()) figure->OnDisapear();
        });
        animator.AddState("Present", nullptr);
        animator.AddState("Leave", leave);
        // Leaves the state "Present" when the parameter of the same name becomes false. The
        // parameter starts true, so the figure stays until something clears it.
        animator.AddTransition("Present", "Present", false, "Leave");
        animator.AddParameter("Present", true);
        ghostFigure->SetActive(false);
        ghost->ghost = ghostFigure;
    }
};

}  // namespace hollowtide::test
