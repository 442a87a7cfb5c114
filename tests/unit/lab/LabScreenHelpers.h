// What the info and profile screens' tests share: API calls run to their reply from a host in the active scene,
// and a creation published on the shared server by this test's fresh device.
#pragma once

#include <SDL.h>

#include <algorithm>

#include "LabSceneFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hollowtide::test {

class LabScreenTest : public LabSceneTest {
protected:
    class CallHost : public ht::Component {};

    /// Starts the routine on a host in the active scene and steps frames until `done` holds.
    void Run(ht::TimedRoutine routine, const std::function<bool()>& done) {
        ht::Scene* scene = ht::SceneManager::GetActiveScene();
        ASSERT_NE(scene, nullptr);
        ht::GameObject* object = scene->Find("TestHost");
        if (!object) object = &scene->CreateRoot("TestHost");
        CallHost* host = object->GetComponent<CallHost>();
        if (!host) host = &object->AddComponent<CallHost>();
        host->StartRoutine(std::move(routine));
        ASSERT_TRUE(RunUntil(done));
    }
    void CreateUser(const std::string& name) {
        bool done = false;
        Run(QornApi::CreateUser(name,
                                [&](auto message, bool success) {
                                    done = true;
                                    EXPECT_TRUE(success) << message.value_or("");
                                }),
            [&] { return done; });
    }
    /// Publishes a creation of this device's user and brings the cache up to date; its id.
    int Publish(const std::string& name, const std::string& description = "made for a test") {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 48, 64, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 180, 60, 40, 255));
        auto picture = std::make_shared<ht::Sprite>(surface, "");
        bool done = false;
        Run(QornApi::CreateAnimatronic(name, description, "English", picture,
                                       [&](auto message, bool success) {
                                           done = true;
                                           EXPECT_TRUE(success) << message.value_or("");
                                       }),
            [&] { return done; });
        UpdateCache();
        int id = 0;  // the newest of that name: the server is shared by the program's tests
        for (const auto& record : AnimatronicsCacheManager::GetCachedAnimatronics())
            if (record->name == name) id = std::max(id, record->id);
        if (id == 0) ADD_FAILURE() << name << " is not in the cache";
        return id;
    }
    void UpdateCache() {
        bool done = false;
        Run(AnimatronicsCacheManager::LoadAnimatronics([&](auto error, auto) {
                done = true;
                EXPECT_FALSE(error) << *error;
            }),
            [&] { return done; });
    }
    AnimatronicInfoPtr Cached(int id) const {
        for (const auto& record : AnimatronicsCacheManager::GetCachedAnimatronics())
            if (record->id == id) return record;
        return nullptr;
    }
    std::string TextOf(const std::string& path) const { return Get<ht::Text>(path).text; }
    std::string SpriteOf(const std::string& path) const { return Get<ht::Image>(path).spritePath(); }
    bool Active(const std::string& path) const {
        ht::GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
};

}  // namespace hollowtide::test
