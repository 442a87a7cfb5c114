// Runs the timed routines of one scene, in the order in which they were started.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/TimedRoutine.h"

namespace ht {

class Component;
class RoutineScheduler;

/// One started routine: its outermost frame, the innermost frame that waits, and what it waits for.
struct RoutineTask {
    uint64_t id = 0;
    Component* host = nullptr;
    RoutineScheduler* scheduler = nullptr;
    TimedRoutine root;
    std::coroutine_handle<> leaf;
    RoutineWait wait;
    bool running = false;
    bool dead = false;  // finished or stopped: never resumed again, freed at the next collection
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    /// Takes the routine, runs it at once up to its first wait and returns its handle (none if it already ended).
    RoutineHandle Start(Component* host, TimedRoutine routine);
    /// Stops one routine of this host; it never resumes.
    void Stop(Component* host, RoutineHandle handle);
    /// Stops every routine of the host.
    void StopAll(Component* host);

    /// The frame's routine step: resumes every routine whose wait is over.
    void ResumeDue();
    /// The end of the frame: resumes the routines that wait for it.
    void ResumeEndOfFrame();
    /// Frees the frames of routines that ended or were stopped.
    void Collect();
    /// Destroys every routine without resuming it (scene unload).
    void Clear();

    size_t LiveCount() const;
    bool InEndOfFrame() const { return inEndOfFrame_; }

private:
    void Step(RoutineTask& task);
    static bool IsDue(RoutineTask& task);

    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    uint64_t lastId_ = 0;
    bool inEndOfFrame_ = false;
};

}  // namespace ht
