#include "platform/engine/App.h"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/assets/Assets.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/engine/CommandLine.h"
#include "platform/engine/Driver.h"
#include "platform/engine/Engine.h"
#include "platform/net/HttpClient.h"
#include "platform/os/AndroidBridge.h"
#include "platform/os/DeepLinks.h"
#include "platform/os/LinkInbox.h"
#include "platform/sdk/GameServiceSdk.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/StringTables.h"
#include "platform/services/UserData.h"

namespace ht {

namespace {

bool SetUpUserData(const Options& options) {
    std::string dir = options.dataDir;
    if (dir.empty()) dir = UserData::FromEnvironment();
    if (!UserData::SetRoot(dir)) {
        std::cerr << "hollowtide: cannot use the user data folder '" << UserData::Root() << "'\n";
        return false;
    }
    UserData::OpenLogFile();
    return true;
}

int RunScript(Engine& engine, const Options& options) {
    std::ifstream in(options.script, std::ios::binary);
    if (!in) {
        std::cerr << "hollowtide: cannot read the script '" << options.script << "'\n";
        return Driver::kScriptError;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto script = ParseScript(text.str(), options.script, error);
    if (!script) {
        std::cerr << error << "\n";
        return Driver::kScriptError;
    }
    Driver driver(engine, options.fps);
    return driver.Run(*script);
}

}  // namespace

void ReturnLargeFreesToTheSystem() {
#ifdef __GLIBC__
    // glibc raises its threshold for mapping a block of its own each time such a block is freed, so that after the
    // first decoded picture every later one comes from the heap, which only shrinks from its top. A fixed
    // threshold keeps every block of a quarter of a megabyte or more (a picture of 256 x 256 and up) mapped
    // apart, and unmapped when freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

int RunApp(int argc, char** argv, const AppConfig& config) {
    ReturnLargeFreesToTheSystem();
    if (config.registerGame) config.registerGame();

    std::string error;
    const auto parsed = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!parsed) {
        std::cerr << "hollowtide: " << error << "\n" << CommandLine::Usage();
        return 2;
    }
    const Options& options = *parsed;
    if (options.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (options.version) {
        std::cout << "Hollowtide 2 " << config.version << "\n";
        return 0;
    }

    // The trace: a file, standard output, or nothing. Scripts trace to standard output by default.
    std::ofstream traceFile;
    if (!options.trace.empty() && options.trace != "-") {
        traceFile.open(options.trace, std::ios::binary | std::ios::trunc);
        if (!traceFile) {
            std::cerr << "hollowtide: cannot write the trace '" << options.trace << "'\n";
            return 2;
        }
        Trace::SetStream(&traceFile);
    } else if (options.trace == "-" || !options.script.empty()) {
        Trace::SetStream(&std::cout);
    }
    Trace::SetTraceLogs(Trace::Enabled());
    if (options.headless) Log::SetQuiet(true);

    if (!SetUpUserData(options)) return 2;
    // A game already running on this data folder takes the link; this launch has done its part then.
    if (!options.link.empty()) {
        std::string refused;
        if (LinkInbox::HandOver(UserData::Root(), options.link, refused)) {
            Log::Info("The running game was handed the link %s", options.link.c_str());
            return 0;
        }
        Log::Info("Starting on the link %s: %s", options.link.c_str(), refused.c_str());
    }
    LinkInbox::Listen(UserData::Root());
    struct CloseInbox {
        ~CloseInbox() { LinkInbox::Close(); }
    } closeInbox;
    DeepLinks::SetLaunchUrl(options.link);
    Time::Reset();
    Random::InitState(options.seed);
    Assets::SetRoot(Assets::DefaultRoot());
    DeviceInfo::SetHeadless(options.headless);
    AndroidBridge::UseStandIn(options.headless);
    PrefsStore::Load(UserData::Path("prefs.json"));
    StringTables::Initialize(Assets::Root() + "/l10n");

    const std::string firstScene = options.scene.empty() ? config.firstScene : options.scene;
    if (!SceneManager::Has(firstScene)) {
        std::cerr << "hollowtide: no scene named '" << firstScene << "'\n";
        return 2;
    }

    std::unique_ptr<Backend> backend = options.headless ? MakeHeadlessBackend() : MakeSdlBackend(options.fullscreen);
    if (!backend) {
        std::cerr << "hollowtide: no window could be opened (is there a display? try --headless)\n";
        return 1;
    }
    AudioSystem::Open(options.headless);
    Engine engine(std::move(backend));
    engine.AddFrameHook(StringTables::Tick);
    engine.AddFrameHook(GameServiceSdk::Tick);  // the game services answer on a later frame
    engine.AddFrameHook(HttpClient::Poll);
    engine.AddFrameHook([] { LinkInbox::Poll(DeepLinks::Deliver); });
    // A phone may kill the app in the background without a quit: the store is saved whenever that may happen.
    Engine::onSuspend.push_back([] { PrefsStore::SaveIfDirty(); });
    SceneManager::sceneLoaded.Subscribe([](const std::string&) { PrefsStore::SaveIfDirty(); });

    int code = 0;
    if (!options.script.empty()) {
        code = RunScript(engine, options);
    } else {
        // How long the first scene takes from its load to its first frame on the screen, for the log: the start
        // of the second frame is when the first has been drawn and shown.
        const double loadStarted = engine.backend().Now();
        engine.AddFrameHook([&engine, loadStarted, firstScene, frames = 0]() mutable {
            if (++frames == 2)
                Log::Info("%s: first frame shown %.1f ms after its load began", firstScene.c_str(),
                          (engine.backend().Now() - loadStarted) * 1000);
        });
        SceneManager::LoadNow(firstScene);
        if (options.headless) {
            engine.Step(1.0 / options.fps, false);
        } else {
            code = engine.RunInteractive();
        }
    }
    SceneManager::UnloadAll();
    PrefsStore::SaveIfDirty();
    AudioSystem::Close();
    Trace::SetStream(nullptr);
    return code;
}

}  // namespace ht
