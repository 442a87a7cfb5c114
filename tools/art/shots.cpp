// The pictures in place, for looking at them: screenshots of the night as the game draws it (headless, 1920 x
// 1080) of the office, every camera empty and with every figure the cast can put there, the doorways and the vent
// lit empty and with each enemy that stands there, Bob's poses, the ghost, the gift, the yard as its darkness thins
// through the night (empty and with each of the fool's poses), each jumpscare's frames, and
// every newspaper in English and Russian. Figures are put in place by hand here, as no player could: this is a
// tool for the eye, not a test.
//   cmake --build build --target ht_art_shots && build/bin/ht_art_shots OUT_DIR
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "night/CameraView.h"
#include "night/LeveController.h"
#include "night/OfficeDark.h"
#include "night/UniqueEventsController.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/Backend.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/StringTables.h"
#include "platform/services/UserData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "progress/EnemyRoster.h"
#include "progress/Parameters.h"
#include "scenes/GameScene.h"

namespace {

using namespace ht;

std::string g_out;
int g_count = 0;

void Frames(Engine& engine, int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60, false);
}

void Shot(Engine& engine, const std::string& name) {
    const std::string file = g_out + "/" + name + ".png";
    if (engine.backend().SaveScreenshot(SceneManager::GetActiveScene(), file)) {
        std::printf("%s\n", file.c_str());
        std::fflush(stdout);
        ++g_count;
    }
}

GameObject* Find(const std::string& path) { return SceneManager::GetActiveScene()->FindPath(path); }

void SetActive(const std::string& path, bool active) {
    if (GameObject* o = Find(path)) o->SetActive(active);
    else std::fprintf(stderr, "no object %s\n", path.c_str());
}

std::string Slug(std::string s) {
    for (char& c : s)
        if (c == ' ' || c == '/') c = '-';
    return s;
}

// The office's view looks at this x (world units).
void Look(float x) {
    if (auto* camera = Camera::InScene(SceneManager::GetActiveScene()))
        camera->gameObject().transform.localPosition.x = x;
}

// Night 3 and on: the right door stands open.
void LoadNight(Engine& engine, int night = 3) {
    PrefsStore::SetString("Difficulty", "Normal");
    hollowtide::Parameters::CurrentNight = night;
    hollowtide::GameSceneOptions::enemies = false;
    SceneManager::LoadNow("Game");
    Frames(engine, 2);
}

void Office(Engine& engine) {
    LoadNight(engine);
    for (float x : {0.0f, -4.8f, 4.8f}) {
        Look(x);
        Frames(engine, 1);
        Shot(engine, "office" + std::string(x < 0 ? "-left" : x > 0 ? "-right" : "-middle"));
    }
}

// Holding a door's zone lights it, as a finger would; the figures standing there are shown by hand.
void Doors(Engine& engine) {
    struct Door {
        const char* zone;
        float look;
        std::vector<const char*> figures;
    };
    const Door doors[] = {{"left door", -4.8f, {"bert left door", "new bert left door", "ronald left door"}},
                          {"right door", 4.8f, {"bert main hall2"}}};
    for (const Door& door : doors) {
        for (size_t i = 0; i <= door.figures.size(); ++i) {
            LoadNight(engine);
            Look(door.look);
            const std::string who = i == 0 ? "empty" : Slug(door.figures[i - 1]);
            if (i > 0) SetActive(std::string("OfficeEnemies/") + door.figures[i - 1], true);
            Frames(engine, 1);
            Shot(engine, "door-" + Slug(door.zone) + "-dark-" + who);
            if (GameObject* zone = Find(std::string("Office/") + door.zone))
                if (auto* dark = zone->GetComponent<hollowtide::OfficeDark>()) dark->SwitchOnLight();
            Frames(engine, 20);
            Shot(engine, "door-" + Slug(door.zone) + "-lit-" + who);
        }
    }
    LoadNight(engine);
    SetActive("OfficeEnemies/new ronald vent", true);
    Look(-4.8f);
    Frames(engine, 1);
    Shot(engine, "vent-new-ronald");
    LoadNight(engine);
    SetActive("OfficeEnemies/bert office", true);
    Frames(engine, 1);
    Shot(engine, "office-bert-inside");
    LoadNight(engine, 1);  // the first nights' right door is shut
    Look(4.8f);
    Frames(engine, 1);
    Shot(engine, "office-right-door-closed");
}

void Events(Engine& engine) {
    LoadNight(engine);
    SetActive("Gift", true);
    Frames(engine, 1);
    Shot(engine, "gift-closed");
    SetActive("Gift/GiftClosed", false);
    SetActive("Gift/GiftOpen", true);
    Frames(engine, 1);
    Shot(engine, "gift-open");
    LoadNight(engine);
    SetActive("Ghost", true);
    SetActive("GhostPlace/GhostFigure", true);
    Look(4.8f);
    Frames(engine, 70);  // she has faded in
    Shot(engine, "ghost");
    Look(2.0f);
    Frames(engine, 1);
    Shot(engine, "ghost-face");
    for (int pose = 1; pose <= 4; ++pose) {
        LoadNight(engine);
        if (GameObject* bob = Find("Bob"))
            if (auto* renderer = bob->GetComponent<SpriteRenderer>())
                renderer->sprite = Assets::LoadSprite("Images/charapters/bob/bob" + std::to_string(pose));
        Look(-4.8f);
        Frames(engine, 1);
        Shot(engine, "bob-pose" + std::to_string(pose));
    }
}

// A fresh night, the monitor opened by its button as a tap would, on that room's camera, past the switch's static.
hollowtide::CameraView& Watch(Engine& engine, const std::string& room) {
    LoadNight(engine);
    if (GameObject* o = Find("CameraButton"))
        if (auto* button = o->GetComponent<Button>()) button->onClick.Raise();
    Frames(engine, 1);
    hollowtide::CameraView::Instance->OpenCam(room);
    Frames(engine, 30);
    return *hollowtide::CameraView::Instance;
}

// The vents and the generator stay dark until lit: a shot before and after the light.
void ShotLitToo(Engine& engine, hollowtide::CameraView& view, const std::string& room, const std::string& name) {
    Frames(engine, 1);
    Shot(engine, name);
    if (room.starts_with("vent") || room == "generator") {
        view.lightOn();
        Frames(engine, 20);
        Shot(engine, name + "-lit");
    }
}

void Cameras(Engine& engine) {
    std::vector<std::string> rooms = {"main hall1", "main hall2", "scene",   "storage", "coridor",
                                      "kichen",     "toilet1",    "toilet2", "outdoor", "generator",
                                      "vent1",      "vent2",      "vent3"};
    for (const std::string& room : rooms) {
        hollowtide::CameraView& view = Watch(engine, room);
        std::vector<std::string> here;
        for (const auto& enemy : hollowtide::kEnemyRoster)
            for (const char* r : hollowtide::CameraRoomsOf(enemy))
                if (room == r) here.push_back(std::string(enemy.prefix) + room);
        for (const auto& figure : here) SetActive("Enemies/" + figure, false);
        ShotLitToo(engine, view, room, "camera-" + Slug(room) + "-empty");
        if (here.empty()) continue;
        // A fresh start, so that the light is off again before the figures are shown.
        hollowtide::CameraView& again = Watch(engine, room);
        for (const auto& figure : here) SetActive("Enemies/" + figure, true);
        ShotLitToo(engine, again, room, "camera-" + Slug(room) + "-everyone");
    }
}

// The clock of the running night, in minutes past midnight.
int NightMinutes() {
    const auto* night = hollowtide::LeveController::Instance;
    return night ? night->Hour() * 60 + night->Min() : 0;
}

// The yard under its darkness as the night goes on: empty and with each of the fool's three poses, at midnight
// (the dark at its strongest until a quarter to one), at two and at half past four.
void Yard(Engine& engine) {
    for (int pose = -1; pose < 3; ++pose) {
        Watch(engine, "outdoor");
        const std::string who = pose < 0 ? "empty" : "fool" + std::to_string(pose);
        SetActive("Enemies/fool outdoor", pose >= 0);
        if (pose >= 0)
            if (GameObject* events = Find("UniqueEvents"))
                if (auto* controller = events->GetComponent<hollowtide::UniqueEventsController>())
                    controller->setFoolSprite(pose);
        Frames(engine, 30);  // past the static of his move
        Shot(engine, "camera-outdoor-" + who);
        for (int minute : {120, 270}) {
            while (NightMinutes() < minute && !hollowtide::LeveController::NightIsOver()) Frames(engine, 60);
            Frames(engine, 2);  // the dark reads the clock in the frame after its tick
            char at[16];
            std::snprintf(at, sizeof at, "%02d%02d", minute / 60, minute % 60);
            Shot(engine, "camera-outdoor-" + who + "-" + at);
        }
    }
}

void Jumpscares(Engine& engine) {
    for (const char* attack :
         {"bert attack", "new bert attack", "ronald attack", "new ronald attack", "new garry attack", "bob attack"}) {
        LoadNight(engine);
        SetActive(std::string("OfficeEnemies/") + attack, true);
        // The burst's frames come at 0, 0.07, 0.14 and 0.24 s.
        int at = 0;
        for (int frame : {1, 5, 9, 15, 30}) {
            Frames(engine, frame - at);
            at = frame;
            Shot(engine, "jumpscare-" + Slug(attack) + "-" + std::to_string(frame));
        }
    }
}

void Newspapers(Engine& engine) {
    for (const char* code : {"en", "ru"}) {
        for (const char* name : {"1", "2", "3", "4", "5", "6", "7", "final1", "final3", "gameOver1", "gameOver2"}) {
            SceneManager::LoadNow("StartScene");
            Frames(engine, 2);
            // The menu takes the player's language when it loads; the page is shown in this one.
            const auto& locales = StringTables::Locales();
            for (size_t i = 0; i < locales.size(); ++i)
                if (locales[i].code == code) StringTables::SetSelectedLocale(static_cast<int>(i));
            GameObject* paper = Find("newspaper");
            if (!paper) return;
            GameObject* page = Assets::Instantiate(std::string("Newspapers/") + name, *paper);
            if (page) page->SetAsFirstSibling();
            paper->SetActive(true);
            Frames(engine, 2);
            Shot(engine, std::string("newspaper-") + name + "-" + code);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ht_art_shots OUT_DIR\n");
        return 2;
    }
    g_out = argv[1];
    std::filesystem::create_directories(g_out);
    Log::SetQuiet(true);
    const std::string data = (std::filesystem::temp_directory_path() / "hollowtide-art-shots").string();
    std::filesystem::create_directories(data);
    UserData::SetRoot(data);
    Assets::SetRoot(Assets::DefaultRoot());
    StringTables::Initialize(Assets::Root() + "/l10n");
    while (!StringTables::IsDone()) StringTables::Tick();
    hollowtide::RegisterGame();
    Engine engine(MakeHeadlessBackend());
    engine.AddFrameHook(StringTables::Tick);
    Office(engine);
    Doors(engine);
    Events(engine);
    Cameras(engine);
    Yard(engine);
    Jumpscares(engine);
    Newspapers(engine);
    SceneManager::UnloadAll();
    std::filesystem::remove_all(data);
    std::printf("%d screenshots\n", g_count);
    return 0;
}
