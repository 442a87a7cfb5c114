/*
 * Runs a state machine whose states each play one clip through a shared ClipPlayer. Parameter
 * changes go through SetBool into FollowTransitions, and the end of a clip comes from Update,
 * which tells listeners first and then looks for an exit transition. Both end in Enter, the one
 * place that changes the current state. Nothing moves before Start; each later enabling begins
 * again at the first state added.
 */
#include "platform/anim/Animator.h"

#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace ht {

void Animator::AddState(const std::string& name, AnimationClipPtr clip) {
    for (auto& [n, c] : states_)
        if (n == name) {
            // Replaced in place, so the state keeps its position and the entry state stays the
            // same.
            c = std::move(clip);
            return;
        }
    states_.emplace_back(name, std::move(clip));
}

void Animator::AddTransition(const std::string& from, const std::string& parameter, bool value,
                             const std::string& to) {
    transitions_.push_back(Transition{from, parameter, to, value, false});
}

void Animator::AddExitTransition(const std::string& from, const std::string& to) {
    transitions_.push_back(Transition{from, "", to, false, true});
}

AnimationClipPtr Animator::ClipOf(const std::string& state) const {
    for (const auto& [n, c] : states_)
        if (n == state) return c;
    return nullptr;
}

float Animator::Length(const std::string& state) const {
    const AnimationClipPtr clip = ClipOf(state);
    return clip ? clip->length : 0;
}

void Animator::Enter(const std::string& state) {
    bool known = false;
    for (const auto& s : states_) known = known || s.first == state;
    if (!known) {
        const std::string where = gameObject().Path();
        Assets::WarnOnce("animator:" + where + ":" + state, "Animator on '" + where + "' has no state '" + state + "'");
        return;
    }
    current_ = state;
    // The state name is set first, because starting the clip samples it at once. A null clip
    // leaves the player stopped, so such a state never reports an end and its exit transitions are
    // not taken.
    player_.Start(ClipOf(state), gameObject());
}

void Animator::FollowTransitions() {
    // A chain of transitions is followed to its end; the bound stops a cycle of them.
    for (size_t hops = 0; hops <= states_.size(); ++hops) {
        const Transition* taken = nullptr;
        for (const auto& t : transitions_) {
            // Skipping transitions into the current state keeps one with an empty source from
            // restarting its own target over and over. Among those that match, the first added
            // wins.
            if (t.onEnd || t.to == current_ || !(t.from.empty() || t.from == current_)) continue;
            if (GetBool(t.parameter) != t.value) continue;
            taken = &t;
            break;
        }
        if (!taken) return;
        Enter(taken->to);
    }
}

void Animator::SetBool(const std::string& name, bool value) {
    parameters_[name] = value;
    // Before Start or while disabled the value is only stored; Restart acts on it later.
    if (started_ && isActiveAndEnabled()) FollowTransitions();
}

bool Animator::GetBool(const std::string& name) const {
    auto it = parameters_.find(name);
    return it != parameters_.end() && it->second;
}

void Animator::Restart() {
    if (states_.empty()) return;
    Enter(states_.front().first);
    FollowTransitions();
}

void Animator::OnEnable() {
    if (started_) Restart();
}

void Animator::Start() {
    started_ = true;
    Restart();
}

void Animator::Update() {
    const float delta = useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    if (!player_.Advance(delta, gameObject())) return;
    // A copy, since a listener may change the current state during the call.
    const std::string ended = current_;
    onStateEnd.Raise(ended);
    if (current_ != ended) return;  // a listener moved the state on
    for (const auto& t : transitions_)
        if (t.onEnd && t.from == ended) {
            Enter(t.to);
            FollowTransitions();
            return;
        }
}

void Animator::OnDisable() { player_.Stop(); }

}  // namespace ht
