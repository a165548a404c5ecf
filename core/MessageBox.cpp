/*
 * Draws a two-line message with an OK button and holds the simulation paused until the button is
 * released. gBox is the state its parts share: ShowMessageBox fills it, the element callbacks read
 * it while the host draws, and OnOkButton ends the display and puts the earlier pause state back.
 * The pictures, elements, mouse rows and gauge header are static objects linked by pointers. An
 * object whose initialiser reads another one stands after it, since objects in one file are built
 * in order of definition.
 */
#include "core/MessageBox.h"

#include "core/CockpitSoundPlayer.h"
#include "core/GaugeBitmap.h"
#include "core/GlobalObjects.h"
#include "core/Host.h"
#include "core/SimData.h"
#include "platform/gfx/Graphics.h"
#include "platform/sys/Log.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Both sizes include the terminator, so the lines hold at most 150 and 102 bytes.
constexpr int kLine1Room = 151;
constexpr int kLine2Room = 103;

struct MessageBoxState {
    char line1[kLine1Room] = {};
    char line2[kLine2Room] = {};
    bool shown = false;
    bool pressed = false;
    bool savedPauseState = false;
};

MessageBoxState gBox;

// Cut to the buffer's room, always terminated.
template <size_t N> void CopyLine(char (&buffer)[N], std::string_view text) {
    const size_t length = std::min(text.size(), N - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

// ---- Pictures --------------------------------------------------------------------------------------

constexpr uint32_t kPanelGrey = 0xFFE6E6E6;
constexpr uint32_t kEdgeGrey = 0xFF5A5A5A;
constexpr uint32_t kButtonFace = 0xFFD0D0D0;
constexpr uint32_t kButtonPressedFace = 0xFFA8A8A8;

GaugeBitmap MakeBackground() {
    GaugeBitmap bitmap(500, 170, kPanelGrey);
    bitmap.Frame(0, 0, 500, 170, 2, kEdgeGrey);
    return bitmap;
}

GaugeBitmap MakeButton(bool pressed) {
    GaugeBitmap bitmap(80, 30, pressed ? kButtonPressedFace : kButtonFace);
    bitmap.Frame(0, 0, 80, 30, pressed ? 2 : 1, kEdgeGrey);
    // "OK" centred; a pressed button shows it one pixel lower.
    DeviceContext dc = bitmap.Surface();
    plat::gfx::Graphics g(&dc);
    g.SetTextRenderingHint(plat::gfx::TextRenderingHint::AntiAlias);
    const plat::gfx::Font font(L"Arial", 14, plat::gfx::FontStyleBold);
    const plat::gfx::SolidBrush ink(kEdgeGrey);
    plat::gfx::StringFormat centred;
    centred.SetAlignment(plat::gfx::StringAlignment::Center);
    centred.SetLineAlignment(plat::gfx::StringAlignment::Center);
    g.DrawString(L"OK", &font, plat::gfx::RectF{0, pressed ? 1.0f : 0.0f, 80, 30}, &centred, &ink);
    return bitmap;
}

const GaugeBitmap gBackground = MakeBackground();
const GaugeBitmap gButtonReleased = MakeButton(false);
const GaugeBitmap gButtonPressed = MakeButton(true);

// Image() is called on the finished bitmaps, so these arrays must stay below them. The button's
// order matters too: ButtonImage returns the index, 0 for released and 1 for pressed.
const GaugeImage* const gBackgroundImages[] = {gBackground.Image()};
const GaugeImage* const gButtonImages[] = {gButtonReleased.Image(), gButtonPressed.Image()};

// ---- Elements and mouse ----------------------------------------------------------------------------

double ButtonImage(ElementHeader*) {
    return gBox.pressed ? 1.0 : 0.0;
}

// The host draws a placed copy of each line element; its callback brings the copy's text up to date
// from the line buffer the element names in `user`.
double ReadLineBuffer(ElementHeader* element) {
    const char* line = static_cast<const char*>(element->user);
    // The template element's text is the line buffer itself; skipping that case avoids copying the
    // buffer onto itself. A capacity of 0 would leave no room even for the terminator.
    if (line && element->text && element->text != line && element->text_capacity > 0) {
        const size_t length = std::min(std::strlen(line), static_cast<size_t>(element->text_capacity - 1));
        std::memcpy(element->text, line, length);
        element->text[length] = '\0';
    }
    return 0.0;
}

ElementHeader MakeLine(int y, char* buffer, int room) {
    ElementHeader e;
    e.kind = ELEMENT_STRING;
    e.x = 20;
    e.y = y;
    e.width = 460;
    e.height = 20;
    e.text = buffer;
    e.text_capacity = room;
    // `user` goes on naming the source buffer when a placed copy has its own `text`, which is how
    // ReadLineBuffer finds the current message.
    e.user = buffer;
    e.callback = ReadLineBuffer;
    e.font_face = "Verdana";
    e.font_height = 14;
    e.font_weight = 400;
    e.text_color = 0x5A5A5A;
    return e;
}

ElementHeader gLine1 = MakeLine(50, gBox.line1, kLine1Room);
ElementHeader gLine2 = MakeLine(75, gBox.line2, kLine2Room);

ElementHeader MakeButtonElement() {
    ElementHeader e;
    e.kind = ELEMENT_ICON;
    // Centred on the 500-pixel background: (500 − 80) / 2 = 210. The rows in gMouseRows repeat
    // this position and size, so a moved button needs both changed.
    e.x = 210;
    e.y = 130;
    e.images = gButtonImages;
    e.image_count = 2;
    e.callback = ButtonImage;
    return e;
}
ElementHeader gButton = MakeButtonElement();

ElementHeader* const gChildren[] = {&gLine1, &gLine2, &gButton, nullptr};

ElementHeader MakeBackgroundElement() {
    ElementHeader e;
    e.kind = ELEMENT_STATIC_IMAGE;
    e.images = gBackgroundImages;
    e.image_count = 1;
    e.children = gChildren;
    return e;
}
ElementHeader gBackgroundElement = MakeBackgroundElement();

// The press only changes the picture; the release does the work. The window is toggled, not closed
// outright, which relies on it being open when the click arrives. The pause state is then set to
// the saved one, so a simulation that was paused before the message stays paused.
int32_t OnOkButton(PixPoint*, uint32_t flags) {
    if (flags & MOUSE_LEFT_PRESS) gBox.pressed = true;
    if (flags & MOUSE_LEFT_RELEASE) {
        gBox.pressed = false;
        Host::TogglePanelWindow(WINDOW_MESSAGE_BOX);
        Host::SendKeyEvent(KEY_PAUSE_SET, gBox.savedPauseState ? 1u : 0u);
        gBox.shown = false;
    }
    return 1;
}

MouseRow gMouseRows[] = {
    {MOUSE_AREA, 210, 130, 80, 30, CURSOR_HAND, 0, 0, 0, nullptr, nullptr},
    {MOUSE_TOOLTIP, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, "OK"},
    {MOUSE_CHILD, 210, 130, 80, 30, CURSOR_HAND, 0, MOUSE_LEFT_PRESS | MOUSE_LEFT_RELEASE, 0, OnOkButton,
     nullptr},
    {MOUSE_AREA_END, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
    {MOUSE_END, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
};

// While the box is up, the simulation stays paused even if something else resumed it.
void MessageBoxGaugeCallback(GaugeHeader*, int32_t service, uintptr_t) {
    // Testing IsPaused first sends the event only when the pause has been lost, not at every draw.
    if (service == SERVICE_PRE_DRAW && gBox.shown && !SimData::IsPaused())
        Host::SendKeyEvent(KEY_PAUSE_ON, 0);
}

GaugeHeader MakeGauge() {
    GaugeHeader g;
    g.name = "MessageBox";
    g.elements = &gBackgroundElement;
    g.size_mm = 500;
    g.mouse_rows = gMouseRows;
    g.callback = MessageBoxGaugeCallback;
    return g;
}

} // namespace

GaugeHeader gMessageBoxGauge = MakeGauge();

void ShowMessageBox(std::string_view line1, std::string_view line2) {
    CopyLine(gBox.line1, line1);
    CopyLine(gBox.line2, line2);
    plat::sys::LogInfo(std::string("message box: ") + gBox.line1 + " / " + gBox.line2);
    // The pause state is saved only when the window was not yet visible, and before the pause
    // event below. A second message would otherwise save the pause that the first one caused, and
    // OK would leave the simulation paused.
    if (!Host::IsPanelWindowShown(WINDOW_MESSAGE_BOX)) {
        Host::TogglePanelWindow(WINDOW_MESSAGE_BOX);
        if (gCockpitSoundPlayer) gCockpitSoundPlayer->PlaySigns();
        gBox.savedPauseState = SimData::IsPaused();
        gBox.shown = true;
    }
    Host::SendKeyEvent(KEY_PAUSE_ON, 0);
}

MessageBoxView GetMessageBoxView() {
    // The two text pointers lead into the live buffers, so their content changes with the next
    // ShowMessageBox; the flags are copies.
    return {gBox.line1, gBox.line2, gBox.shown, gBox.pressed, gBox.savedPauseState};
}

void ResetMessageBoxForTesting() {
    // Clears the stored state only; it neither closes the window nor resumes the simulation.
    gBox.line1[0] = gBox.line2[0] = '\0';
    gBox.shown = gBox.pressed = gBox.savedPauseState = false;
}
