// The scratchpad line: typing, CLR and its hold, messages, and the split of "a/b" entries.
#include "display/BoundedText.h"
#include "mcdu/McduDisplay.h"
#include "mcdu/McduPeers.h"

#include <cwchar>

namespace {

// Compared with differences of SimulationTime, so the hold is measured in simulation seconds.
constexpr double kClrHoldSeconds = 1.0;

} // namespace

void McduDisplay::SetScratchpad(std::wstring_view text) { CopyBounded(scratchpad_, text.substr(0, kTextCapacity)); }

void McduDisplay::ShowMessage(std::wstring_view message) { CopyBounded(scratchpadMessage_, message); }

// Four layers share one line, the prompt first, then a message, then CLR, then the typed text. A
// higher layer only covers the text, which shows again once that layer is gone.
std::wstring_view McduDisplay::GetScratchpadLine() const {
    const McduPage& p = pages_[int(currentPage_)];
    if (p.promptLine[0])
        return p.promptLine;
    if (scratchpadMessage_[0])
        return scratchpadMessage_;
    if (clrMode_)
        return L"CLR";
    return scratchpad_;
}

// Typing is refused while CLR or a message covers the line. The length check leaves room for the
// new terminator, so the buffer must hold kTextCapacity + 1 characters.
void McduDisplay::TypeChar(wchar_t c) {
    if (clrMode_ || scratchpadMessage_[0] || c == 0)
        return;
    const std::size_t length = std::wcslen(scratchpad_);
    if (length >= std::size_t(kTextCapacity))
        return;
    scratchpad_[length] = c;
    scratchpad_[length + 1] = 0;
}

void McduDisplay::TypeSpecialKey(int code) {
    switch (code) {
    case 26: TypeChar(L'-'); break;
    case 27: TypeChar(L'+'); break;
    case 28: TypeChar(L'\u0394'); break;
    default: break;
    }
}

void McduDisplay::PressClr() {
    // Any CLR cancels an armed ACTIVATE APPR PHASE, and that press does nothing else.
    const bool confirmationArmed = approachPhaseConfirm_ != 0;
    approachPhaseConfirm_ = 0;
    if (scratchpadMessage_[0]) {
        scratchpadMessage_[0] = 0;
        return;
    }
    const std::size_t length = std::wcslen(scratchpad_);
    if (!clrMode_ && length > 0) {
        scratchpad_[length - 1] = 0;
        // Only the deletion of a character starts the hold, so a press that clears a message or
        // toggles CLR does not start one.
        clrPressTime_ = mcdu::SimulationTime();
        return;
    }
    // The member was already reset above, so the test needs the copy taken before that.
    if (!confirmationArmed && CurrentPage().promptLine[0] == 0)
        clrMode_ = clrMode_ ? 0 : 1;
}

void McduDisplay::ReleaseClr() { clrPressTime_ = 0.0; }

// Must be called repeatedly while the key is down. A press time of zero means no hold is running.
void McduDisplay::UpdateClrHold() {
    if (clrPressTime_ > 0.0 && mcdu::SimulationTime() > clrPressTime_ + kClrHoldSeconds) {
        ClearScratchpad();
        clrPressTime_ = 0.0;
    }
}

// "250/10000" gives "250" and "10000", and "A/B/C" gives "A" and "B", with the rest dropped. Text
// without a slash is all first part, even when it is empty.
McduDisplay::SplitEntry McduDisplay::SplitScratchpad() const {
    SplitEntry entry;
    const std::wstring_view text = scratchpad_;
    const std::size_t slash = text.find(L'/');
    if (slash == std::wstring_view::npos) {
        entry.hasFirst = true;
        entry.first = text;
        return entry;
    }
    if (slash > 0) {
        entry.hasFirst = true;
        entry.first = text.substr(0, slash);
    }
    const std::wstring_view rest = text.substr(slash + 1);
    const std::size_t second = rest.find(L'/');
    const std::wstring_view part = rest.substr(0, second);
    // "5/" has no second part; "/5" and "5/6" have one.
    if (!part.empty() || slash == 0) {
        entry.hasSecond = !part.empty();
        entry.second = part;
    }
    return entry;
}

// Returns 1 only when the text was written to the line; the scratchpad is then still full and the
// caller has to clear it. With an empty scratchpad an entered line is copied back for editing, and
// the result is 0.
int McduDisplay::TransferScratchpad(int line) {
    if (line < 0 || line >= McduPage::kLines)
        return 0;
    McduPage& p = CurrentPage();
    if (HasScratchpadText()) {
        CopyBounded(p.lineText[line], scratchpad_);
        return 1;
    }
    if (p.entered[line])
        SetScratchpad(p.lineText[line]);
    return 0;
}
