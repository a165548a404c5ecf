// Which of a display's surfaces gets the drawing. The window opened last draws; every other surface
// showing the display is blanked once and then left alone; closing a window blanks it and gives the
// drawing back to the others. Opens that come faster than the pre-update services wait on a stack
// and are replayed after the next close.
//
// Both tables are fixed: a 51st device context or a 51st stacked open is refused and logged.
#pragma once

#include "display/DrawingContext.h"
#include "platform/gauge/Gauge.h"

#include <array>
#include <memory>
#include <vector>

class DisplayContextTracker {
public:
    static constexpr int kMaxContexts = 50;
    static constexpr int kMaxStacked = 50;

    // Pre-kill: the next device context met first by a draw is a 2-D one.
    void MarkPending() { nextIs2D_ = true; }
    // Panel open and close of a surface (null is ignored).
    void OnOpen(HDC dc);
    void OnClose(HDC dc);
    // Pre-update: handles one pending event, an open before a close.
    void ProcessEvents();

    void PushContext(HDC dc);
    HDC PopContext();

    // The context of dc, or null.
    DrawingContext* Find(HDC dc);
    // The context of dc, made on first sight (2-D after MarkPending, else virtual-cockpit); null when
    // the table is full.
    DrawingContext* FindOrCreate(HDC dc);

    int ContextCount() const { return int(contexts_.size()); }
    DrawingContext* Context(int index) { return index >= 0 && index < ContextCount() ? contexts_[index].get() : nullptr; }
    // Set when ProcessEvents made a new context for an open; -1 while none is.
    int CurrentIndex() const { return current_; }
    void SetCurrentIndex(int index) { current_ = index; }
    int StackCount() const { return int(stackCount_); }
    bool OpenPending() const { return openPending_; }
    bool ClosePending() const { return closePending_; }

private:
    DrawingContext* Append(HDC dc, bool twoD);

    std::vector<std::unique_ptr<DrawingContext>> contexts_;
    int current_ = -1;
    HDC pendingDc_ = nullptr; // the surface an open waits to push
    HDC closeDc_ = nullptr;
    bool openPending_ = false;
    bool closePending_ = false;
    bool nextIs2D_ = false;
    std::array<HDC, kMaxStacked> stack_{};
    std::size_t stackCount_ = 0;
    bool fullLogged_ = false;
};
