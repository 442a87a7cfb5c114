// A small state machine of clips driven by boolean parameters: each state plays one clip, and a transition moves
// to another state when a parameter takes a value (or when a state's clip ends). Entering a state plays its clip
// from the start. Counts scaled game time unless told to count unscaled time.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/anim/ClipPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace ht {

class Animator : public Component {
public:
    bool useUnscaledTime = false;
    /// Raised with the state's name when its clip, not looping, has played to its end.
    Event<const std::string&> onStateEnd;

    /// A state playing `clip` (null: a state that shows nothing new). The first state added is the entry state.
    void AddState(const std::string& name, AnimationClipPtr clip);
    /// When `parameter` becomes `value`, go from `from` ("" for any state) to `to`.
    void AddTransition(const std::string& from, const std::string& parameter, bool value, const std::string& to);
    /// When the clip of `from` ends, go to `to`.
    void AddExitTransition(const std::string& from, const std::string& to);

    /// Declares a parameter with its value before anything sets it (parameters never declared start false).
    void AddParameter(const std::string& name, bool initial) { parameters_[name] = initial; }
    /// Sets a parameter (made on first use) and takes the transition it opens, at once.
    void SetBool(const std::string& name, bool value);
    /// False for a parameter never set.
    bool GetBool(const std::string& name) const;

    const std::string& currentState() const { return current_; }
    bool IsInState(const std::string& name) const { return current_ == name; }
    /// The clip playing in the current state is still running.
    bool isPlaying() const { return player_.playing(); }
    /// Seconds of a state's clip; 0 for an unknown state or one without a clip.
    float Length(const std::string& state) const;

    /// Enters the entry state and follows the transitions the parameters open.
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Transition {
        std::string from, parameter, to;
        bool value = false;
        bool onEnd = false;
    };
    void Enter(const std::string& state);
    void Restart();
    void FollowTransitions();
    AnimationClipPtr ClipOf(const std::string& state) const;

    std::vector<std::pair<std::string, AnimationClipPtr>> states_;
    std::vector<Transition> transitions_;
    std::map<std::string, bool> parameters_;
    std::string current_;
    ClipPlayer player_;
    bool started_ = false;
};

}  // namespace ht
