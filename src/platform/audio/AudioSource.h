// A sound emitter on a scene object: one main clip (played, paused, looped) and any number of one-shots over it.
// Whether it plays is counted in unscaled time from the clip's length, so headless runs and windowed ones agree;
// every play is written to the trace, with where it comes from, how loud and whether it loops.
#pragma once

#include <vector>

#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace ht {

class Scene;

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    bool loop = false;
    /// Plays `clip` when the object starts, and again whenever it is activated anew (a monitor's static).
    bool playOnAwake = true;
    /// 0 to 1; a change applies to what is playing from the next frame.
    float volume = 1;
    /// Where the sound comes from, -1 (left) to 1 (right), 0 in front; a change applies like one of volume.
    float pan = 0;

    /// Plays `clip` from its start, replacing the main clip if one plays (one-shots go on).
    void Play();
    /// Plays a clip once over whatever plays, without stopping it.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
    /// Holds every sound of the source where it is.
    void Pause();
    /// Carries on after Pause.
    void UnPause();
    /// Ends every sound of the source.
    void Stop();
    /// Every sound as it starts, as the speakers give it out: the clip's asset path, its pan and its loudness (a
    /// listener such as a watchman that plays by ear; it tells nothing of the object that made the sound).
    static inline Event<const std::string&, float, float> heard;
    /// Holds every source of the scene where it is (a pause screen over the night) and traces each that was
    /// sounding; Release carries on with just those Hold paused, so a sound its owner had paused stays paused.
    static void HoldAll(Scene& scene);
    static void ReleaseAll(Scene& scene);

    /// The main clip plays: from Play until its length has passed (forever while looping), not while paused.
    bool isPlaying() const;
    /// Seconds into the main clip (0 when stopped).
    float time() const;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        AudioSystem::Voice voice;
        double remaining = 0;  // seconds of sound left, counted in unscaled time
        float volumeScale = 1;
    };

    double Elapsed() const;
    /// The main clip or a one-shot is still under way (paused or not).
    bool Sounding() const;
    bool CanPlay(const char* what, const AudioClipPtr& sound);
    void TracePlay(const AudioClipPtr& sound, const char* action, bool looping, float loudness) const;

    bool started_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool held_ = false;         // paused by HoldAll
    bool looping_ = false;      // `loop` as it was at Play
    AudioClipPtr playingClip_;  // the clip Play started, whatever `clip` says since
    AudioSystem::Voice voice_;
    double position_ = 0;   // seconds of the main clip played before the last resume
    double resumedAt_ = 0;  // Time::unscaledTime at the last Play or UnPause
    float appliedVolume_ = 1;
    float appliedPan_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace ht
