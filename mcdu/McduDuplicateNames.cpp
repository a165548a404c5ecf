// DUPLICATE NAMES: the points that share an entered ident, five to a page; the pick goes back to
// the operation that made the lookup.
#include "display/BoundedText.h"
#include "mcdu/McduDisplay.h"

#include <cmath>
#include <cwchar>
#include <string>

// Fills five rows from the candidate list, starting at the scroll offset, and gives each filled
// row a handler that passes the chosen candidate to pickHandler_. Idents, distances and
// frequencies are stored in the page, whereas positions and column headings are drawn directly.
// Old lines are cleared first, so unused rows keep no earlier entry.
void McduDisplay::DrawDuplicateNamesPage() {
    ClearPageLines(5);
    McduPage& p = CurrentPage();
    bool anyFrequency = false;
    const int offset = std::max(0, p.scrollOffset);
    for (int i = offset; i < offset + 5 && i < candidateCount_; ++i) {
        const int row = i - offset;
        const WaypointCandidate& c = candidates_[i];
        CopyBounded(p.lineText[row], std::wstring(L"* ") + c.ident);
        p.entered[row] = 1;
        p.handlers[row] = &McduDisplay::OnDuplicateNamePicked;
        if (c.frequencyText[0]) {
            CopyBounded(p.lineText[row + 6], c.frequencyText);
            p.lineColour[row + 6] = GreenColor;
            anyFrequency = true;
        }
        wchar_t position[32];
        // Degrees are truncated and the sign becomes a letter: -33.9 and 151.2 give "33S/151E".
        std::swprintf(position, std::size(position), L"%02d%lc/%03d%lc", int(std::fabs(c.latitude)),
                      c.latitude < 0.0 ? L'S' : L'N', int(std::fabs(c.longitude)), c.longitude < 0.0 ? L'W' : L'E');
        DrawText(position, DataFont, GreenColor, 500.0f, lineY_[row], HAlign::Centre, VAlign::Baseline);
        wchar_t distance[32] = L"----";
        if (c.distance > 0.0f)
            std::swprintf(distance, std::size(distance), L"%.0fNM", double(c.distance));
        CopyBounded(p.labelText[row], distance);
    }
    DrawText(L"LAT/LONG", SmallFont, SmallFontColor, 500.0f, labelY_[0], HAlign::Centre, VAlign::Centre);
    if (anyFrequency)
        DrawText(L"FREQ", SmallFont, SmallFontColor, 950.0f, labelY_[0], HAlign::Right, VAlign::Centre);
    // With 12 candidates, offset 5 gives 3 because entries remain both ways; offset 10 gives 2.
    p.scrollArrows = (offset + 5 < candidateCount_ ? 1 : 0) | (offset >= 1 ? 2 : 0);
}

// Adds the scroll offset to the row, so row 2 at offset 5 picks candidate 7. Rows outside the
// five, or beyond the list, are ignored, as is a pick with no handler set.
void McduDisplay::OnDuplicateNamePicked(int line) {
    const int index = CurrentPage().scrollOffset + line;
    if (!pickHandler_ || line < 0 || line >= 5 || index < 0 || index >= candidateCount_)
        return;
    (this->*pickHandler_)(candidates_[index]);
}
