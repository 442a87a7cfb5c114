/*
 * Drives mixer voices through AudioSystem while keeping its own count of what should still be
 * sounding. Play and PlayOneShot first ask CanPlay, then start a voice, record its length or start
 * time, and report it through TracePlay to the trace and to listeners of `heard`. Update retires a
 * main clip that ran out, counts down the one-shots and sends changed volume or pan to the voices.
 * HoldAll and ReleaseAll do the same pausing for a whole scene, with held_ marking the sources
 * they paused.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"

namespace ht {

// Asked before any state changes, so a refused Play leaves the current clip going. The warning key
// joins the object's path and the reason, which keeps the two reasons apart.
bool AudioSource::CanPlay(const char* what, const AudioClipPtr& sound) {
    const std::string where = gameObject().Path();
    if (!sound) {
        Assets::WarnOnce(where + "#noclip", std::string(what) + " on '" + where + "' has no clip to play");
        return false;
    }
    if (!isActiveAndEnabled()) {
        Assets::WarnOnce(where + "#inactive", std::string(what) + " on '" + where + "': the object is inactive");
        return false;
    }
    return true;
}

namespace {
// Two decimals are all a reader of the trace needs, and they read the same on every machine.
double Rounded(float value) { return std::round(static_cast<double>(value) * 100) / 100; }
}  // namespace

void AudioSource::TracePlay(const AudioClipPtr& sound, const char* action, bool looping, float loudness) const {
    Trace::Emit("sound", {{"clip", sound->path()},
                          {"source", gameObject().Path()},
                          {"action", action},
                          {"pan", Rounded(std::clamp(pan, -1.0f, 1.0f))},
                          {"volume", Rounded(std::clamp(loudness, 0.0f, 1.0f))},
                          {"loop", looping}});
    // Listeners get the clamped values unrounded: volume 0.8 with scale 1.5 is 1.2 and arrives as
    // 1.
    heard.Raise(sound->path(), std::clamp(pan, -1.0f, 1.0f), std::clamp(loudness, 0.0f, 1.0f));
}

void AudioSource::Play() {
    if (!CanPlay("Play", clip)) return;
    AudioSystem::Stop(voice_);
    playingClip_ = clip;
    playing_ = true;
    paused_ = false;
    looping_ = loop;
    position_ = 0;
    resumedAt_ = Time::unscaledTime;
    appliedVolume_ = volume;
    appliedPan_ = pan;
    voice_ = AudioSystem::Play(clip, loop, volume, pan);
    TracePlay(clip, "play", loop, volume);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!CanPlay("PlayOneShot", oneShot)) return;
    // Update only counts one-shots down; the finished ones are dropped here, before the list grows
    // again.
    std::erase_if(oneShots_, [](const OneShot& o) { return o.remaining <= 0; });
    OneShot shot{AudioSystem::Play(oneShot, false, volume * volumeScale, pan), oneShot->length(), volumeScale};
    // A one-shot started on a paused source waits with the others until UnPause.
    if (paused_) AudioSystem::Pause(shot.voice);
    oneShots_.push_back(shot);
    TracePlay(oneShot, "oneshot", false, volume * volumeScale);
}

void AudioSource::Pause() {
    if (paused_) return;
    // Must come before paused_ is set: once paused, Elapsed returns the old position_ and the time
    // since the last resume would be lost.
    position_ = Elapsed();
    paused_ = true;
    AudioSystem::Pause(voice_);
    for (auto& o : oneShots_) AudioSystem::Pause(o.voice);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    resumedAt_ = Time::unscaledTime;
    AudioSystem::Resume(voice_);
    for (auto& o : oneShots_) AudioSystem::Resume(o.voice);
}

void AudioSource::Stop() {
    AudioSystem::Stop(voice_);
    for (auto& o : oneShots_) AudioSystem::Stop(o.voice);
    oneShots_.clear();
    voice_ = {};
    playingClip_.reset();
    playing_ = paused_ = false;
    position_ = 0;
}

namespace {
template <typename F>
void ForEachSource(Scene& scene, F&& f) {
    // Copied: pausing adds and removes nothing, but the list is the scene's.
    const std::vector<Component*> components = scene.components();
    for (Component* c : components)
        if (auto* source = dynamic_cast<AudioSource*>(c); source && !source->destroyed()) f(*source);
}
}  // namespace

bool AudioSource::Sounding() const {
    return playing_ ||
           std::any_of(oneShots_.begin(), oneShots_.end(), [](const OneShot& o) { return o.remaining > 0; });
}

// Silent sources are held too, so a one-shot they start meanwhile waits for ReleaseAll; only
// sounding ones are traced.
void AudioSource::HoldAll(Scene& scene) {
    ForEachSource(scene, [](AudioSource& s) {
        if (s.paused_) return;
        const bool sounding = s.Sounding();
        s.Pause();
        s.held_ = true;
        if (sounding) Trace::Emit("sound", {{"source", s.gameObject().Path()}, {"action", "hold"}});
    });
}

void AudioSource::ReleaseAll(Scene& scene) {
    ForEachSource(scene, [](AudioSource& s) {
        if (!s.held_) return;
        s.held_ = false;
        const bool sounding = s.Sounding();
        s.UnPause();
        if (sounding) Trace::Emit("sound", {{"source", s.gameObject().Path()}, {"action", "release"}});
    });
}

// Started at 10 and paused at 12.5, position_ is 2.5; resumed at 20, the result at 21 is 2.5 + 1 =
// 3.5.
double AudioSource::Elapsed() const {
    if (!playing_) return 0;
    return paused_ ? position_ : position_ + (Time::unscaledTime - resumedAt_);
}

bool AudioSource::isPlaying() const {
    if (!playing_ || paused_ || !playingClip_) return false;
    // A looping clip of length 0 does not count as playing, so Update retires it rather than
    // keeping it forever.
    return (looping_ && playingClip_->length() > 0) || Elapsed() < playingClip_->length();
}

float AudioSource::time() const {
    if (!playing_ || !playingClip_) return 0;
    const double length = playingClip_->length();
    const double elapsed = Elapsed();
    if (length <= 0) return 0;
    // 12 seconds into a 5 second clip this gives 2 when looping and 5 when not; the check above
    // keeps fmod from dividing by zero.
    return static_cast<float>(looping_ ? std::fmod(elapsed, length) : std::min(elapsed, length));
}

void AudioSource::OnEnable() {
    // The first activation comes before Start, which does the first play itself; without started_
    // the clip would start twice.
    if (started_ && playOnAwake && clip) Play();
}

void AudioSource::Start() {
    started_ = true;
    if (playOnAwake && clip) Play();
}

void AudioSource::Update() {
    if (playing_ && !paused_ && !isPlaying()) {
        // The clip ran out: the voice has ended on the device too.
        playing_ = false;
        voice_ = {};
        playingClip_.reset();
    }
    if (!paused_)
        for (auto& o : oneShots_) o.remaining -= Time::unscaledDeltaTime;
    if (volume != appliedVolume_) {
        appliedVolume_ = volume;
        AudioSystem::SetVolume(voice_, volume);
        for (auto& o : oneShots_) AudioSystem::SetVolume(o.voice, volume * o.volumeScale);
    }
    if (pan != appliedPan_) {
        appliedPan_ = pan;
        AudioSystem::SetPan(voice_, pan);
        for (auto& o : oneShots_) AudioSystem::SetPan(o.voice, pan);
    }
}

// Nothing is kept to resume, so a source activated anew begins its clip from the start, and only
// with playOnAwake.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace ht
