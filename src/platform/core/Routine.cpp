/*
 * Runs coroutines from one list of entries. Start takes over a routine's frame and resumes it at
 * once; each co_await passes through await_transform, which records in the promise what to wait
 * for, and later passes resume the entries that Ready accepts. Finishing and stopping both just
 * set stopRequested, and DestroyStopped frees the frames afterwards. Code that may run a routine
 * looks its entry up again by id, because the list can grow and move meanwhile.
 */
#include "platform/core/Routine.h"

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace Engine {
namespace {

struct Entry {
    RoutineId id;
    Handle<Behaviour> owner;
    // Owned by the entry from Start until the frame is destroyed; an empty handle marks the entry
    // for erasing.
    Routine::HandleType handle;
    RoutineId parent;
    // Suspending while frame 10 is stepped stores 10, so NextFrame is ready at 11. Suspending
    // between frames, with the counter already at 11, also stores 10, so frame 11 still resumes
    // it.
    int64_t suspendedFrame;
    bool running;
    bool stopRequested;
};

struct SchedulerState {
    std::vector<Entry> entries;
    RoutineId nextId = 1;
    RoutineId current = 0;  // the routine whose code is executing right now
    bool passing = false;   // a resume pass walks the list: removal waits until it ends
    SchedulerState() { entries.reserve(256); }
};

SchedulerState& S() {
    static SchedulerState state;
    return state;
}

Entry* FindEntry(RoutineId id) {
    for (Entry& e : S().entries)
        if (e.id == id) return &e;
    return nullptr;
}

// Resumes one routine; returns false once it has finished or was stopped.
bool ResumeEntry(size_t index) {
    SchedulerState& s = S();
    RoutineId id = s.entries[index].id;
    Routine::HandleType h = s.entries[index].handle;
    s.entries[index].running = true;
    // The old wait is dropped before the code continues, which also releases whatever its
    // condition or operation kept alive.
    h.promise().wait = Routine::WaitKind::None;
    h.promise().condition = nullptr;
    h.promise().operation.reset();
    // Resumes nest when a routine starts another, so the outer id is put back afterwards.
    RoutineId saved = s.current;
    s.current = id;
    h.resume();
    s.current = saved;
    // The lookup finds the entry even if the routine stopped itself, since DestroyStopped passes
    // over running ones.
    Entry* e = FindEntry(id);  // the vector may have grown while the routine ran
    e->running = false;
    // Between frames the counter already names the next frame, which must resume a NextFrame wait.
    e->suspendedFrame = World::IsStepping() ? Time::frameCount() : Time::frameCount() - 1;
    // final_suspend leaves a finished coroutine suspended, so its frame still exists here and
    // done() may be asked.
    if (h.done() || e->stopRequested) {
        e->stopRequested = true;
        return false;
    }
    return true;
}

// Only suspended frames may be destroyed, hence the running check. Destroying one also runs the
// destructors of the routine's locals.
void DestroyStopped() {
    SchedulerState& s = S();
    for (Entry& e : s.entries)
        if (e.stopRequested && !e.running && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    std::erase_if(s.entries, [](const Entry& e) { return !e.handle; });
}

bool Ready(const Entry& e, bool endOfFrame) {
    const auto& p = e.handle.promise();
    using K = Routine::WaitKind;
    // The two passes split the waits: the end-of-frame pass resumes EndOfFrame alone, and the
    // frame pass handles the other kinds.
    if (endOfFrame) return p.wait == K::EndOfFrame;
    switch (p.wait) {
        case K::None: return true;
        case K::NextFrame: return e.suspendedFrame < Time::frameCount();
        case K::EndOfFrame: return false;
        case K::Scaled: return Time::time() >= p.resumeAt;
        case K::Realtime: return Time::realtimeSinceStartup() >= p.resumeAt;
        case K::Until: return !p.condition || p.condition();
        case K::While: return !p.condition || !p.condition();
        case K::Async: return !p.operation || p.operation->IsDone();
        // A child that never started has id 0, which no entry carries, so the parent continues
        // instead of hanging.
        case K::Child: return !RoutineScheduler::IsRunning(p.child);
    }
    return true;
}

void ResumePass(bool endOfFrame) {
    SchedulerState& s = S();
    s.passing = true;
    // Routines started during the pass lie beyond this count and are first tested in the next one.
    size_t count = s.entries.size();
    for (size_t i = 0; i < count && i < s.entries.size(); ++i) {
        Entry& e = s.entries[i];
        if (e.stopRequested || e.running) continue;
        Behaviour* owner = e.owner.Get();
        if (!owner || !owner->isActiveAndEnabled()) {
            e.stopRequested = true;
            continue;
        }
        if (!Ready(e, endOfFrame)) continue;
        ResumeEntry(i);
    }
    s.passing = false;
    DestroyStopped();
}

}  // namespace

using Awaiter = Routine::promise_type::Awaiter;

Awaiter Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::NextFrame;
    return {};
}
Awaiter Routine::promise_type::await_transform(EndOfFrame) {
    wait = WaitKind::EndOfFrame;
    return {};
}
Awaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitKind::Scaled;
    // The target is fixed at the co_await: waiting 0.5 s at time 2.0 resumes in the first frame
    // pass at 2.5 or later, so waits round up to a frame.
    resumeAt = Time::time() + w.seconds;
    return {};
}
Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::Realtime;
    resumeAt = Time::realtimeSinceStartup() + w.seconds;
    return {};
}
Awaiter Routine::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Until;
    condition = std::move(w.condition);
    return {};
}
Awaiter Routine::promise_type::await_transform(WaitWhile w) {
    wait = WaitKind::While;
    condition = std::move(w.condition);
    return {};
}
Awaiter Routine::promise_type::await_transform(std::shared_ptr<AsyncOperation> op) {
    wait = WaitKind::Async;
    operation = std::move(op);
    return {};
}
// The parent is the routine executing now, hence s.current. Start runs the child up to its first
// wait before this returns, yet the parent suspends even if the child has already finished, and
// goes on in a later pass.
Awaiter Routine::promise_type::await_transform(Routine child) {
    SchedulerState& s = S();
    Entry* self = FindEntry(s.current);
    wait = WaitKind::Child;
    this->child = 0;
    if (self) {
        Behaviour* owner = self->owner.Get();
        // Copied out first, because Start may grow the list and leave self dangling.
        RoutineId parent = self->id;
        if (owner) {
            this->child = RoutineScheduler::Start(*owner, std::move(child));
            if (Entry* c = FindEntry(this->child)) c->parent = parent;
        }
    }
    return {};
}

RoutineId RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    // A refused routine was never released, so its destructor frees the frame; 0 is no routine's
    // id.
    if (!routine.IsValid() || !owner.isActiveAndEnabled()) return 0;
    SchedulerState& s = S();
    RoutineId id = s.nextId++;
    s.entries.push_back({id, Handle<Behaviour>(owner), routine.Release(), 0, Time::frameCount(), false, false});
    ResumeEntry(s.entries.size() - 1);
    if (Entry* e = FindEntry(id); e && e->stopRequested && !e->running && !s.passing && !s.current) {
        // Finished without waiting (or stopped itself): free it now unless an outer pass is walking.
        e->handle.destroy();
        e->handle = {};
        std::erase_if(s.entries, [](const Entry& x) { return !x.handle; });
        return id;
    }
    return id;
}

void RoutineScheduler::Stop(RoutineId id) {
    Entry* e = FindEntry(id);
    if (!e || e->stopRequested) return;
    e->stopRequested = true;
    auto& p = e->handle.promise();
    // Stopping goes down the chain of awaited children. The inner Stop may free this entry too, as
    // its flag is already set, so e and p must not be used after it.
    if (p.wait == Routine::WaitKind::Child) Stop(p.child);
    // While a routine executes or a pass walks the list, freeing is left to the end of a pass.
    if (!S().current && !S().passing) DestroyStopped();
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    bool any = false;
    // Awaited children need no separate stop here, since they run on the same owner.
    for (Entry& e : S().entries)
        if (e.owner.RawId() == owner.HandleId() && !e.stopRequested) {
            e.stopRequested = true;
            any = true;
        }
    if (any && !S().current && !S().passing) DestroyStopped();
}

bool RoutineScheduler::IsRunning(RoutineId id) {
    Entry* e = FindEntry(id);
    return e && !e->stopRequested;
}

void RoutineScheduler::ResumeFrame() { ResumePass(false); }
void RoutineScheduler::ResumeEndOfFrame() { ResumePass(true); }

size_t RoutineScheduler::RunningCount() {
    size_t n = 0;
    for (const Entry& e : S().entries) n += e.stopRequested ? 0 : 1;
    return n;
}

// A routine that calls this is only flagged; its entry survives until its own resume returns.
void RoutineScheduler::Clear() {
    for (Entry& e : S().entries) e.stopRequested = true;
    DestroyStopped();
}

}  // namespace Engine
