/*
 * Turns open and close notices into flags on per-surface drawing contexts. OnOpen and OnClose just
 * record what happened; ProcessEvents later applies one record per call, open first, so an open
 * and a close that arrive together take two calls. A newer open displaces the waiting one onto the
 * stack, which is replayed last in, first out as closes are handled.
 */
#include "display/DisplayContextTracker.h"

#include "platform/sys/Log.h"

#include <string>

void DisplayContextTracker::OnOpen(HDC dc) {
    if (!dc)
        return;
    // A hidden window's gauges get no pre-update, so its close may still wait when the window is
    // shown again; carried out now, it would blank the surface that has just come back.
    if (closePending_ && closeDc_ == dc)
        closePending_ = false;
    // Opens of A, B and C before an update leave C pending and A, B stacked; the next handled
    // close brings back B, the one after it A.
    if (openPending_ && pendingDc_ != dc)
        PushContext(pendingDc_);
    openPending_ = true;
    pendingDc_ = dc;
}

void DisplayContextTracker::OnClose(HDC dc) {
    if (!dc)
        return;
    closePending_ = true;
    closeDc_ = dc;
}

void DisplayContextTracker::ProcessEvents() {
    if (openPending_) {
        bool matched = false;
        for (auto& c : contexts_) {
            if (c->dc == pendingDc_) {
                c->virtualCockpit = false;
                c->frozen = false;
                c->blankOnce = false;
                matched = true;
            } else {
                c->blankOnce = true;
            }
        }
        if (!matched && Append(pendingDc_, true))
            current_ = ContextCount() - 1;
        openPending_ = false;
        return;
    }
    if (closePending_) {
        for (auto& c : contexts_) {
            if (c->dc == closeDc_) {
                c->blankOnce = true;
            } else {
                c->frozen = false;
                c->blankOnce = false;
            }
        }
        closePending_ = false;
        // The popped surface becomes a pending open, so the next call applies it, after this one
        // has unfrozen the others.
        if (HDC next = PopContext()) {
            pendingDc_ = next;
            openPending_ = true;
        }
    }
}

void DisplayContextTracker::PushContext(HDC dc) {
    if (stackCount_ == stack_.size()) {
        plat::sys::LogWarning("display: more than " + std::to_string(kMaxStacked) +
                              " panel opens waiting; this one is dropped");
        return;
    }
    stack_[stackCount_++] = dc;
}

HDC DisplayContextTracker::PopContext() { return stackCount_ == 0 ? nullptr : stack_[--stackCount_]; }

DrawingContext* DisplayContextTracker::Find(HDC dc) {
    for (auto& c : contexts_)
        if (c->dc == dc)
            return c.get();
    return nullptr;
}

DrawingContext* DisplayContextTracker::FindOrCreate(HDC dc) {
    if (DrawingContext* c = Find(dc))
        return c;
    DrawingContext* c = Append(dc, nextIs2D_);
    // The mark is spent only on a context really added; a full table leaves it set.
    if (c && nextIs2D_)
        nextIs2D_ = false;
    return c;
}

DrawingContext* DisplayContextTracker::Append(HDC dc, bool twoD) {
    if (ContextCount() >= kMaxContexts) {
        // Logged once, as a full table would otherwise warn on each unknown context.
        if (!fullLogged_)
            plat::sys::LogWarning("display: more than " + std::to_string(kMaxContexts) +
                                  " surfaces; the new one is not drawn");
        fullLogged_ = true;
        return nullptr;
    }
    auto& c = contexts_.emplace_back(std::make_unique<DrawingContext>(dc));
    c->virtualCockpit = !twoD;
    return c.get();
}
