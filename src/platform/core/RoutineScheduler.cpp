/*
 * Runs coroutines across frames on behalf of host components. Start runs a routine up to its first
 * wait; each wait type stores a RoutineWait and the suspended coroutine in the routine's task,
 * through SuspendRoutine. ResumeDue and ResumeEndOfFrame are the two passes that step tasks whose
 * wait is over. Stopping only marks a task dead, and Collect frees it at the end of a pass.
 */
#include "platform/core/RoutineScheduler.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace ht {

namespace {
// Time sums of 1/60 s steps are not exact; a wait due within a microsecond counts as due.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

std::coroutine_handle<> TimedRoutine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    // A finished nested routine passes control straight to the one that awaited it, within the
    // same step. A root has no continuation, so control returns to Step.
    if (auto next = h.promise().continuation) return next;
    return std::noop_coroutine();
}

std::coroutine_handle<> TimedRoutine::await_suspend(Handle parent) noexcept {
    // The child shares its parent's task, so a wait at any depth reaches the scheduler. Returning
    // its handle starts it at once.
    handle_.promise().task = parent.promise().task;
    handle_.promise().continuation = parent;
    return handle_;
}

void detail::SuspendRoutine(TimedRoutine::promise_type& promise, std::coroutine_handle<> leaf, RoutineWait wait) {
    RoutineTask* task = promise.task;
    // In frame 10 an end-of-frame wait is ready in frame 10, unless it is made during the
    // end-of-frame pass. That one and the other kinds are ready from frame 11, so even a wait of
    // zero seconds lasts until the next frame.
    const bool laterFrame = wait.kind != RoutineWait::Kind::EndOfFrame || task->scheduler->InEndOfFrame();
    wait.readyFrame = Time::frameCount + (laterFrame ? 1 : 0);
    // The innermost coroutine is the one to resume; the root may itself be waiting for it.
    task->leaf = leaf;
    task->wait = std::move(wait);
}

void WaitForSeconds::await_suspend(TimedRoutine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Seconds;
    w.wakeTime = Time::time + seconds;
    detail::SuspendRoutine(h.promise(), h, std::move(w));
}

void WaitUntil::await_suspend(TimedRoutine::Handle h) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.until = std::move(predicate);
    detail::SuspendRoutine(h.promise(), h, std::move(w));
}

void NextFrame::await_suspend(TimedRoutine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::NextFrame;
    detail::SuspendRoutine(h.promise(), h, std::move(w));
}

void EndOfFrame::await_suspend(TimedRoutine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::EndOfFrame;
    detail::SuspendRoutine(h.promise(), h, std::move(w));
}

void AsyncOperation::Awaiter::await_suspend(TimedRoutine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    // The condition holds a pointer, not a copy, so the operation must stay alive for as long as
    // it is polled.
    const AsyncOperation* operation = &op;
    w.until = [operation] { return operation->IsDone(); };
    detail::SuspendRoutine(h.promise(), h, std::move(w));
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Component* host, TimedRoutine routine) {
    if (!routine.Valid() || routine.Done()) return {};
    auto task = std::make_unique<RoutineTask>();
    task->id = ++lastId_;
    task->host = host;
    task->scheduler = this;
    task->root = std::move(routine);
    // Must be set before the first step, where a wait looks up its task through the promise.
    task->root.handle().promise().task = task.get();
    task->leaf = task->root.handle();
    RoutineTask& ref = *task;
    tasks_.push_back(std::move(task));
    Step(ref);
    return ref.dead ? RoutineHandle{} : RoutineHandle{ref.id};
}

// Both id and host must match. A routine that stops itself runs on to its next wait and is not
// resumed after it.
void RoutineScheduler::Stop(Component* host, RoutineHandle handle) {
    for (auto& t : tasks_)
        if (t->id == handle.id && t->host == host) t->dead = true;
}

void RoutineScheduler::StopAll(Component* host) {
    for (auto& t : tasks_)
        if (t->host == host) t->dead = true;
}

bool RoutineScheduler::IsDue(RoutineTask& task) {
    const RoutineWait& w = task.wait;
    if (Time::frameCount < w.readyFrame) return false;
    switch (w.kind) {
        case RoutineWait::Kind::Seconds: return Time::time + kTimeTolerance >= w.wakeTime;
        case RoutineWait::Kind::Until: return w.until && w.until();
        case RoutineWait::Kind::NextFrame: return true;
        case RoutineWait::Kind::EndOfFrame:
        case RoutineWait::Kind::None: return false;
    }
    return false;
}

void RoutineScheduler::Step(RoutineTask& task) {
    task.running = true;
    // Cleared before resuming, because the resumed code stores its next wait here.
    task.wait = RoutineWait{};
    task.leaf.resume();  // exceptions are kept in the promise, never thrown out of resume()
    task.running = false;
    if (task.root.Done()) {
        task.dead = true;
        if (auto error = task.root.handle().promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Error("routine failed: %s", e.what());
            } catch (...) {
                Log::Error("routine failed with an unknown exception");
            }
        }
    }
}

void RoutineScheduler::ResumeDue() {
    // Routines started during this pass are not looked at before the next frame.
    const size_t count = tasks_.size();
    // Goes by index, since a step may start a routine and make the vector reallocate; the tasks
    // themselves do not move.
    for (size_t i = 0; i < count; ++i) {
        RoutineTask& task = *tasks_[i];
        if (task.dead || task.running) continue;
        bool due = false;
        try {
            due = IsDue(task);
        } catch (const std::exception& e) {
            Log::Error("routine wait condition failed: %s", e.what());
            task.dead = true;
        }
        // The condition may itself have stopped the routine, hence the second look at the flag.
        if (due && !task.dead) Step(task);
    }
    Collect();
}

void RoutineScheduler::ResumeEndOfFrame() {
    inEndOfFrame_ = true;
    const size_t count = tasks_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineTask& task = *tasks_[i];
        if (task.dead || task.running) continue;
        if (task.wait.kind == RoutineWait::Kind::EndOfFrame && Time::frameCount >= task.wait.readyFrame) Step(task);
    }
    inEndOfFrame_ = false;
    Collect();
}

void RoutineScheduler::Collect() {
    std::vector<std::unique_ptr<RoutineTask>> dead;
    size_t keep = 0;
    for (size_t i = 0; i < tasks_.size(); ++i) {
        // A running task is kept even when dead, since destroying a coroutine that is not
        // suspended is undefined behaviour.
        if (tasks_[i]->dead && !tasks_[i]->running)
            dead.push_back(std::move(tasks_[i]));
        else
            tasks_[keep++] = std::move(tasks_[i]);
    }
    tasks_.resize(keep);
    // Frames are freed only now, outside the pass: a local's destructor may stop or start routines.
    dead.clear();
}

void RoutineScheduler::Clear() {
    // Destructors of a routine's locals may start new routines, so the list is moved out before it
    // is destroyed, and the loop repeats until nothing is left.
    while (!tasks_.empty()) {
        auto tasks = std::move(tasks_);
        tasks_.clear();
        tasks.clear();
    }
}

// Stopped tasks stay listed until the next Collect, so the size of the list could be too high.
size_t RoutineScheduler::LiveCount() const {
    size_t n = 0;
    for (auto& t : tasks_)
        if (!t->dead) ++n;
    return n;
}

}  // namespace ht
