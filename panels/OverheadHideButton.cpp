/*
 * Holds a highlight state, 2 lit and 0 plain, timed from the last mouse event; PreDraw only
 * compares with the stored time, so RefreshTime must run first.
 */
#include "panels/OverheadHideButton.h"

#include "core/Host.h"

void HideButton::RefreshTime() {
    Host::RefreshToken(time_);
}

double HideButton::Now() const {
    return time_.type == TOKEN_INT ? time_.value.i : time_.value.d;
}

int32_t HideButton::Mouse(uint32_t flags) {
    RefreshTime();
    lastMouse_ = Now();
    state_ = 2;
    if (flags & MOUSE_LEFT_PRESS) Host::TogglePanelWindow(window_);
    return 1;
}

void HideButton::PreDraw() {
    if (state_ == 2 && Now() - lastMouse_ > kHighlightSeconds) Reset();
}

void HideButton::Reset() {
    state_ = 0;
    lastMouse_ = 0.0;
}
