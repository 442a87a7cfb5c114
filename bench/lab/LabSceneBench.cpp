// The lab scene with 10,000 cached creations, its server a loopback stub (nothing newer to send, this device's
// user, one JPEG for every picture): entering the scene until its first page is drawn, UpdateList for each order
// and a filter, the scroll step that adds a page, and the longest frame while the first page's twelve pictures
// download and decode.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/GameScenes.h"
#include "http/HttpServer.h"
#include "lab/AnimatronicInfoCard.h"
#include "lab/AnimatronicsCacheManager.h"
#include "lab/AnimatronicsListView.h"
#include "lab/QornApi.h"
#include "lab/TimeUtils.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/Engine.h"
#include "platform/net/HttpClient.h"
#include "platform/os/AndroidBridge.h"
#include "platform/picture/PictureEncoder.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/StringTables.h"
#include "platform/services/UserData.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"

namespace hollowtide {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kCached = 10000;
const char* const kLanguages[] = {"English", "Polski", "Українська", "Español", "Português", "Русский"};

double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

std::string PictureBytes(std::uint32_t w, std::uint32_t h) {
    std::vector<std::uint8_t> rgb(size_t(w) * h * 3);
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x) {
            std::uint8_t* p = &rgb[(size_t(y) * w + x) * 3];
            p[0] = std::uint8_t(x * 255 / w), p[1] = std::uint8_t(y * 255 / h), p[2] = std::uint8_t((x ^ y) & 255);
        }
    return ht::PictureEncoder::Jpeg(rgb.data(), w, h, 85);
}

struct LabBench {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "ht-bench-lab-scene";
    std::string picture = PictureBytes(1536, 2048);  // a tall creation at the server's largest
    ht::http::HttpServer server{
        ht::http::HttpServerOptions(), [this](const ht::http::HttpRequest& request) {
            if (request.path.rfind("/images/", 0) == 0) {
                ht::http::HttpResponse r = ht::http::HttpResponse::Text(200, picture);
                r.contentType = "image/jpeg";
                return r;
            }
            if (request.path == "/api/checkUser.php")
                return ht::http::HttpResponse::Json(200, R"({"status":"ok","is_exist":true,"username":"Bench"})");
            return ht::http::HttpResponse::Json(200, R"({"status":"ok","message":"Not found"})");
        }};
    std::unique_ptr<ht::Engine> engine;

    LabBench() {
        ResetGameState();
        ht::Log::SetQuiet(std::getenv("HT_BENCH_LOG") == nullptr);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ht::UserData::SetRoot(dir.string());
        ht::PrefsStore::Load((dir / "prefs.json").string());
        ht::Assets::SetRoot(ht::Assets::DefaultRoot());
        ht::StringTables::Initialize(ht::Assets::Root() + "/l10n");
        ht::DeviceInfo::SetHeadless(true);
        ht::AndroidBridge::UseStandIn(true);
        server.Start();
        RegisterGame();
        std::string error;
        QornApi::SetBaseUrl(server.BaseUrl(), error);
        engine = std::make_unique<ht::Engine>(ht::MakeHeadlessBackend());
        engine->AddFrameHook(ht::StringTables::Tick);
        engine->AddFrameHook(ht::HttpClient::Poll);
        engine->Step(1.0 / 60);

        std::vector<AnimatronicInfoPtr> records;
        for (int id = 1; id <= kCached; ++id) {
            auto r = std::make_shared<AnimatronicInfo>();
            r->id = id;
            r->name = "Animatronic number " + std::to_string(id);
            r->description = "It waits in the dark corridor and moves when the cameras look away";
            r->image = server.BaseUrl() + "images/" + std::to_string(id) + ".jpg";
            r->language = kLanguages[id % 6];
            r->likes = (id * 37) % 211;
            char when[32];
            std::snprintf(when, sizeof when, "2026-%02d-%02d %02d:%02d:00", 1 + id % 12, 1 + id % 28, id % 24, id % 60);
            r->created_at = when;
            r->creatorId = std::to_string(id % 500);
            r->creatorUsername = "creator_" + std::to_string(id % 500);
            r->lastTimeLikesUpdate = "2026-12-23 06:30:41";
            records.push_back(r);
        }
        AnimatronicsCacheManager::SaveAnimatronics(AnimatronicsList(records));
        TimeUtils::SaveZeroTimeZoneUpdateTime("2999-01-01 00:00:00");
    }
    ~LabBench() {
        ht::SceneManager::UnloadAll();
        engine.reset();
        ResetGameState();
        std::filesystem::remove_all(dir);
    }
    AnimatronicsListView& List() {
        return *ht::SceneManager::GetActiveScene()->FindPath("Canvas")->GetComponent<AnimatronicsListView>();
    }
    void Frame(bool render = true) { engine->Step(1.0 / 60, render); }
    /// Loads the lab and runs frames until its first page of cards is drawn; the wall time in milliseconds.
    double Enter() {
        const auto start = Clock::now();
        ht::SceneManager::LoadNow("CreativeAnimatronicsLab");
        while (List().showedAnimatronicsNumber == 0) {
            Frame();
            if (Ms(start) > 10000) throw std::runtime_error("the first page never came");
        }
        Frame();  // the cards start and are drawn
        return Ms(start);
    }
    int PicturesShown() {
        int shown = 0;
        for (auto& [record, card] : List().animatronicInfoCards)
            if (card->AnimatronicImage->spritePath() != "Images/lab/noPicture") ++shown;
        return shown;
    }
};

// Arg 0: the cache is already in memory (the lab entered again); 1: read from the store first (the first visit
// after a launch).
void BM_EnterLabToFirstDrawnPage(benchmark::State& state) {
    LabBench lab;
    for (auto _ : state) {
        if (state.range(0)) AnimatronicsCacheManager::ForgetLoadedCache();
        state.SetIterationTime(lab.Enter() / 1000);
        state.PauseTiming();
        ht::SceneManager::UnloadAll();
        state.ResumeTiming();
    }
    state.SetLabel(state.range(0) ? "cache read from the store" : "cache in memory");
}
BENCHMARK(BM_EnterLabToFirstDrawnPage)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// UpdateList from another order into this one (0 Default, 1 Likes, 2 Date, 3 the filter "Ru" in the Default
// order), a page of cards shown.
void BM_UpdateList(benchmark::State& state) {
    LabBench lab;
    lab.Enter();
    AnimatronicsListView& list = lab.List();
    const int which = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        list.filterLanguage = FilterLanguage::All;
        list.SortBy(which == 2 ? "Default" : "Date");
        lab.Frame(false);
        state.ResumeTiming();
        if (which == 3) list.FilterByLanguage("Ru");
        else list.SortBy(which == 0 ? "Default" : which == 1 ? "Likes" : "Date");
    }
    const char* labels[] = {"Default", "Likes", "Date", "filter Ru"};
    state.SetLabel(labels[which]);
}
BENCHMARK(BM_UpdateList)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The player scrolls to the foot: the frame in which the list adds a page (12 cards made and started).
void BM_ScrollStepAddsAPage(benchmark::State& state) {
    LabBench lab;
    for (auto _ : state) {
        state.PauseTiming();
        ht::SceneManager::UnloadAll();
        lab.Enter();
        auto& scroll = *ht::SceneManager::GetActiveScene()->FindPath("List")->GetComponent<ht::ScrollView>();
        const int before = lab.List().showedAnimatronicsNumber;
        state.ResumeTiming();
        scroll.SetVerticalNormalizedPosition(0);
        lab.Frame();
        lab.Frame();  // the new cards' first frame: they start and are drawn
        state.PauseTiming();
        if (lab.List().showedAnimatronicsNumber <= before) state.SkipWithError("no page was added");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScrollStepAddsAPage)->Unit(benchmark::kMillisecond);

// From the lab's load until the twelve pictures of its first page are shown. "worst_frame_ms" is the longest
// frame after the page's cards were made, while their pictures download and decode (goal: none over 16.7 ms);
// "worst_entry_frame_ms" the longest before, the scene's own making (the first entry also opens its fonts).
void BM_TwelveCardPicturesWorstFrame(benchmark::State& state) {
    LabBench lab;
    double worst = 0, worstEntry = 0;
    long frames = 0;
    const bool print = std::getenv("HT_BENCH_FRAMES") != nullptr;
    for (auto _ : state) {
        ht::SceneManager::UnloadAll();
        auto start = Clock::now();
        ht::SceneManager::LoadNow("CreativeAnimatronicsLab");
        for (bool pageMade = false;;) {
            lab.Frame();
            const double took = Ms(start);
            (pageMade ? worst : worstEntry) = std::max(pageMade ? worst : worstEntry, took);
            if (print && took > 4)
                std::fprintf(stderr, "frame %ld: %.2f ms, %d shown\n", frames, took, lab.PicturesShown());
            ++frames;
            pageMade = lab.List().showedAnimatronicsNumber > 0;
            if (pageMade && lab.PicturesShown() == 12) break;
            if (frames > 100000) {
                state.SkipWithError("the pictures never came");
                break;
            }
            SDL_Delay(1);
            start = Clock::now();
        }
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["worst_entry_frame_ms"] = worstEntry;
    state.counters["frames"] = double(frames) / double(state.iterations());
}
BENCHMARK(BM_TwelveCardPicturesWorstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace hollowtide
