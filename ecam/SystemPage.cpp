/*
 * Forwards the pages' drawing calls to the display they were built with, so that pages need not
 * include its header for the common ones. Nothing is cached here; each call asks the display
 * afresh.
 */
#include "ecam/SystemPage.h"

#include "ecam/EcamDisplay.h"

plat::gfx::Graphics& SystemPage::G() const {
    // The pointer is dereferenced unchecked, so the display must have a current graphics.
    return *sd_.CurrentGraphics();
}

const SystemDisplayInputs& SystemPage::In() const {
    return sd_.Inputs();
}

const plat::gfx::Pen* SystemPage::Pen(int entry) const {
    return sd_.GetPen(entry);
}

const plat::gfx::Brush* SystemPage::Brush(int entry) const {
    return sd_.GetBrush(entry);
}

float SystemPage::L() const {
    return sd_.GetMainLineHeight();
}

void SystemPage::Line(int pen, float x1, float y1, float x2, float y2) const {
    G().DrawLine(sd_.GetPen(pen), x1, y1, x2, y2);
}

void SystemPage::Text(std::wstring_view text, int font, int brush, PointF at) const {
    sd_.DrawText(text, font, brush, at);
}

void SystemPage::BaselineText(std::wstring_view text, int font, int brush, PointF at) const {
    sd_.DrawBaselineText(text, font, brush, at);
}
