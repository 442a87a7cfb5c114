/*
 * Keeps the volume and the fullscreen choice in the preferences and passes them to the audio
 * system and the window. The setters store first and then apply, while Apply repeats the applying
 * from what is stored.
 */
#include "menus/PlayerSettings.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/services/PrefsStore.h"

namespace hollowtide {

namespace {
void ApplyFullscreen(bool on) {
    if (auto* engine = ht::Engine::Current()) engine->backend().SetFullscreen(on);
}
}  // namespace

// Clamped on reading as well as on writing, so a stored 1.7 comes back as 1.
float PlayerSettings::SoundVolume() { return std::clamp(ht::PrefsStore::GetFloat(kVolumeKey, 1), 0.0f, 1.0f); }

void PlayerSettings::SoundVolume(float volume) {
    ht::PrefsStore::SetFloat(kVolumeKey, std::clamp(volume, 0.0f, 1.0f));
    ht::AudioSystem::SetMasterVolume(SoundVolume());
}

bool PlayerSettings::Fullscreen() {
    if (!ht::PrefsStore::HasKey(kFullscreenKey)) {
        auto* engine = ht::Engine::Current();
        // With no stored choice the answer is the window's present state, or false when no engine
        // is running.
        return engine && engine->backend().IsFullscreen();
    }
    return ht::PrefsStore::GetInt(kFullscreenKey, 0) == 1;
}

void PlayerSettings::Fullscreen(bool on) {
    ht::PrefsStore::SetInt(kFullscreenKey, on ? 1 : 0);
    ApplyFullscreen(on);
}

void PlayerSettings::Apply() {
    ht::AudioSystem::SetMasterVolume(SoundVolume());
    if (ht::PrefsStore::HasKey(kFullscreenKey)) ApplyFullscreen(Fullscreen());
}

}  // namespace hollowtide
