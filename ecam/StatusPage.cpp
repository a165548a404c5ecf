/*
 * Draws a fixed picture under the caller's title; the alignment is set just before the text
 * because the display shares it.
 */
#include "ecam/StatusPage.h"

#include "ecam/EcamDisplay.h"

using plat::gfx::StringAlignment;

void StatusPage::Draw(const std::wstring& title) {
    sd_.DrawPageTitle(title, 400.0f, 0.0f);
    Line(EcamDisplay::FOREGROUND, 666.66f, 100.0f, 666.66f, 800.0f);
    sd_.SetAlignment(StringAlignment::Near, StringAlignment::Near);
    Text(L"NORMAL", EcamDisplay::LABEL_FONT, EcamDisplay::GREEN, PointF{410.0f, 400.0f});
}
