/*
 * Plays named clips on its object through one player, so starting a clip hands that player over to
 * it. Update advances the player with scaled or unscaled time and raises onEnd with the clip's
 * name when it finishes; disabling the component stops playback.
 */
#include "platform/anim/Animation.h"

#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace ht {

void Animation::AddClip(AnimationClipPtr added) {
    if (!added) return;
    // Names stay unique in the list: a clip added under a used name replaces the earlier entry.
    std::erase_if(clips_, [&](const AnimationClipPtr& c) { return c->name == added->name; });
    // The first clip added becomes the default if none is set; this copy must precede the move
    // below, which empties the pointer.
    if (!clip) clip = added;
    clips_.push_back(std::move(added));
}

AnimationClipPtr Animation::GetClip(const std::string& name) const {
    if (clip && clip->name == name) return clip;
    for (const auto& c : clips_)
        if (c->name == name) return c;
    return nullptr;
}

float Animation::Length(const std::string& name) const {
    // An empty name asks for the default clip; a missing clip has length 0.
    const AnimationClipPtr c = name.empty() ? clip : GetClip(name);
    return c ? c->length : 0;
}

bool Animation::PlayClip(const AnimationClipPtr& played) {
    if (!played) return false;
    player_.Start(played, gameObject());
    return true;
}

bool Animation::Play() { return PlayClip(clip); }

bool Animation::Play(const std::string& name) {
    const AnimationClipPtr c = GetClip(name);
    if (!c) {
        const std::string where = gameObject().Path();
        Assets::WarnOnce("anim-play:" + where + ":" + name, "Animation on '" + where + "' has no clip '" + name + "'");
        return false;
    }
    return PlayClip(c);
}

void Animation::Stop() { player_.Stop(); }

bool Animation::IsPlaying(const std::string& name) const {
    return player_.playing() && player_.clip() && player_.clip()->name == name;
}

void Animation::OnEnable() {
    // Before Start has run this does nothing, so the first automatic play is left to Start; later
    // enabling plays the default clip again.
    if (started_ && playAutomatically) Play();
}

void Animation::Start() {
    started_ = true;
    if (playAutomatically) Play();
}

void Animation::Update() {
    const float delta = useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    // Held for the whole call, so onEnd still gets the finished clip's name if a listener starts
    // another one.
    const AnimationClipPtr playing = player_.clip();
    if (player_.Advance(delta, gameObject())) onEnd.Raise(playing->name);
}

void Animation::OnDisable() { player_.Stop(); }

}  // namespace ht
