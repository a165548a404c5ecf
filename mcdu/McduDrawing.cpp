// Drawing of the current page: title, the twelve lines with their labels, the scroll arrows and the
// scratchpad line. Page coordinates run from 0 to 1000 in both directions.
#include "display/BoundedText.h"
#include "display/DrawPrimitives.h"
#include "mcdu/McduDisplay.h"

#include <string>

namespace {

using plat::gfx::StringAlignment;

// Page coordinates shared by the drawing below: left lines anchor at 0 and right lines at
// kPageWidth, while labels sit 50 units in from each edge.
constexpr float kPageWidth = 1000.0f;
constexpr float kCentreX = 500.0f;
constexpr float kLeftLabelX = 50.0f;
constexpr float kRightLabelX = 950.0f;
constexpr float kTildeShift = 65.0f;
constexpr wchar_t kBracketText[] = L"[          ]";

// The empty test must come first, since front() and back() are undefined on an empty view. One
// bracket at the matching end is enough, so "<INDEX" and "SEND>" both count.
bool IsPrompt(std::wstring_view text) { return !text.empty() && (text.front() == L'<' || text.back() == L'>'); }

} // namespace

// Common exit for all text here. It draws nothing when there is no graphics, text, font or brush,
// so callers pass values on unchecked. What x and y mean depends on h and v: with Right, x is the
// right end of the text.
void McduDisplay::DrawText(std::wstring_view text, int font, int colour, float x, float y, HAlign h, VAlign v) {
    plat::gfx::Graphics* g = CurrentGraphics();
    if (!g || text.empty())
        return;
    plat::gfx::StringFormat format;
    format.SetAlignment(h == HAlign::Left ? StringAlignment::Near : h == HAlign::Centre ? StringAlignment::Center
                                                                                        : StringAlignment::Far);
    const plat::gfx::Font* f = GetFont(font);
    const plat::gfx::Brush* brush = GetBrush(colour);
    if (!f || !brush)
        return;
    // Baseline text goes through DrawAlignedText and leaves the vertical alignment of the format
    // unset; the other modes set it and let DrawString place the text against y.
    if (v == VAlign::Baseline) {
        DrawAlignedText(*g, text, -1, f, plat::gfx::PointF{x, y}, &format, brush);
        return;
    }
    format.SetLineAlignment(v == VAlign::Top ? StringAlignment::Near : v == VAlign::Centre ? StringAlignment::Center
                                                                                           : StringAlignment::Far);
    g->DrawString(text, f, plat::gfx::PointF{x, y}, &format, brush);
}

// Returns 0 when nothing can be measured, so text placed next to the measured string then starts
// at that string's own anchor.
float McduDisplay::MeasureWidth(std::wstring_view text, int font) {
    plat::gfx::Graphics* g = CurrentGraphics();
    const plat::gfx::Font* f = GetFont(font);
    if (!g || !f || text.empty())
        return 0.0f;
    plat::gfx::RectF box;
    g->MeasureString(text, f, plat::gfx::RectF{0, 0, 0, 0}, nullptr, &box);
    return box.Width;
}

// Draws from the page's stored state in two passes, lines first and labels second. The scratchpad
// is not drawn here but by DrawScratchpad.
void McduDisplay::DrawPage() {
    McduPage& p = CurrentPage();
    DrawText(p.title, TitleFont, TitleFontColor, kCentreX, kTitleY, HAlign::Centre, VAlign::Top);
    const wchar_t mark[2] = {p.subPageCount > 1 ? wchar_t(kSubPageMark) : L' ', 0};
    DrawText(mark, SymbolFont, ForegroundColor, kPageWidth, kTitleY, HAlign::Right, VAlign::Top);

    for (int line = 0; line < McduPage::kLines; ++line)
        DrawLineText(line);

    for (int line = 0; line < McduPage::kLines; ++line) {
        const std::wstring_view label = p.labelText[line];
        if (label.empty())
            continue;
        const int row = line % McduPage::kRows;
        // A negative labelColour means no explicit colour was chosen, so zero remains a usable
        // colour index.
        const int colour = p.labelColour[line] >= 0 ? p.labelColour[line] : SmallFontColor;
        const float y = labelY_[row];
        const bool left = line < McduPage::kRows;
        if (p.labelCentred[line]) {
            DrawText(label, SmallFont, colour, kCentreX, y, HAlign::Centre, VAlign::Centre);
            continue;
        }
        DrawText(label, SmallFont, colour, left ? kLeftLabelX : kRightLabelX, y, left ? HAlign::Left : HAlign::Right,
                 VAlign::Centre);
        // The arrows follow the inner end of the label: with a width of 120 they start at 170 on
        // the left, or end at 830 on the right. Centred labels have already left the loop and get
        // none.
        if (p.labelArrows[line]) {
            const wchar_t arrows[3] = {arrowUpChar_, arrowDownChar_, 0};
            const float width = MeasureWidth(label, SmallFont);
            DrawText(arrows, ArrowFont, SmallFontColor, left ? kLeftLabelX + width : kRightLabelX - width, y - 5.0f,
                     left ? HAlign::Left : HAlign::Right, VAlign::Centre);
        }
    }

    // Bit 1 selects arrowUpChar_ and bit 2 arrowDownChar_, so 3 shows both. A clear bit puts a
    // space in its slot.
    const wchar_t arrows[3] = {p.scrollArrows & 1 ? arrowUpChar_ : L' ', p.scrollArrows & 2 ? arrowDownChar_ : L' ', 0};
    DrawText(arrows, ArrowFont, SmallFontColor, kPageWidth, kScratchpadY, HAlign::Right, VAlign::Bottom);
}

// The tests run in order of priority: hidden lines, empty lines, mandatory boxes, then ordinary
// text with its optional arrow. Lines below kRows belong to the left column, and the rest reuse
// the same row heights on the right.
void McduDisplay::DrawLineText(int line) {
    McduPage& p = CurrentPage();
    if (p.hidden[line])
        return;
    const bool left = line < McduPage::kRows;
    const float x = left ? 0.0f : kPageWidth;
    const float y = lineY_[line % McduPage::kRows];
    const HAlign align = left ? HAlign::Left : HAlign::Right;
    // A copy, because the placeholder characters are replaced below and the page must keep its
    // stored text.
    std::wstring text = p.lineText[line];
    // An unentered bracket field passes even when empty, as its brackets are supplied further
    // down.
    if (text.empty() && !(p.bracketField[line] && !p.entered[line]))
        return;

    // Until a value is entered, each X is shown as mandatoryChar_ in the box font. This returns
    // early, so lineColour, smallFont and the tilde arrows have no effect on such a line.
    if (p.mandatory[line] && !p.entered[line]) {
        for (wchar_t& c : text)
            if (c == L'X')
                c = mandatoryChar_;
        DrawText(text, BoxFont, BoxColor, x, y, align, VAlign::Baseline);
        return;
    }
    int font = p.smallFont[line] ? SmallFont : DataFont;
    int colour = p.lineColour[line];
    // Only a line without an explicit colour is tested as a prompt. A prompt then also takes
    // MainFont, overriding smallFont; with a colour set, it keeps the font chosen above.
    if (colour < 0) {
        if (IsPrompt(text)) {
            font = MainFont;
            colour = MainFontColor;
        } else {
            colour = DataFontColor;
        }
    }
    // Replaced after the font and colour are settled, so those still follow the stored text and
    // not the brackets.
    if (p.bracketField[line] && !p.entered[line])
        text = kBracketText;

    // A leading tilde is a marker and is not printed. On a left line, "~ABC" puts the arrow at 0
    // and starts ABC at 65.
    if (!text.empty() && text.front() == L'~') {
        const wchar_t arrow[2] = {arrowLeftChar_, 0};
        DrawText(arrow, SymbolFont, colour, x, y, align, VAlign::Baseline);
        DrawText(std::wstring_view(text).substr(1), font, colour, x + kTildeShift, y, align, VAlign::Baseline);
        return;
    }
    // Mirror case: on a right line, "ABC~" puts the arrow against 1000 and ends ABC at 935.
    if (!text.empty() && text.back() == L'~') {
        const wchar_t arrow[2] = {arrowRightChar_, 0};
        DrawText(std::wstring_view(text).substr(0, text.size() - 1), font, colour, x - kTildeShift, y, align,
                 VAlign::Baseline);
        DrawText(arrow, SymbolFont, colour, x, y, align, VAlign::Baseline);
        return;
    }
    DrawText(text, font, colour, x, y, align, VAlign::Baseline);
}

void McduDisplay::DrawScratchpad() {
    DrawText(GetScratchpadLine(), ScratchpadFont, ScratchpadFontColor, 0.0f, kScratchpadY, HAlign::Left,
             VAlign::Bottom);
}

// Shows two texts of differing style on one line. If both share a size and neither is boxed, they
// are merely stored for DrawLineText, and the side then follows from the line number; otherwise
// they are drawn at once on the side given by right, which must agree with line.
void McduDisplay::DrawMixedLine(int line, bool right, std::wstring_view text1, bool small1, bool box1,
                                std::wstring_view text2, bool small2, bool box2) {
    if (line < 0 || line >= McduPage::kLines)
        return;
    McduPage& p = CurrentPage();
    CopyBounded(p.lineText[line], std::wstring(text1) + std::wstring(text2));
    const bool anyBox = box1 || box2;
    if (!anyBox && small1 == small2) {
        p.smallFont[line] = small1 ? 1 : 0;
        p.hidden[line] = 0;
        return;
    }
    // Hiding the line stops DrawLineText from drawing the joined text over the two parts.
    p.hidden[line] = 1;
    const int colour = p.lineColour[line] >= 0 ? p.lineColour[line] : DataFontColor;
    // A box takes precedence over the small flag, for colour as well as font.
    const auto fontOf = [](bool small, bool box) { return box ? BoxFont : small ? SmallFont : MainFont; };
    const auto colourOf = [&](bool box) { return box ? int(BoxColor) : colour; };
    const int font1 = fontOf(small1, box1), font2 = fontOf(small2, box2);
    const float y = lineY_[line % McduPage::kRows];
    if (!right) {
        DrawText(text1, font1, colourOf(box1), 0.0f, y, HAlign::Left, VAlign::Baseline);
        DrawText(text2, font2, colourOf(box2), 0.9f * MeasureWidth(text1, font1), y, HAlign::Left, VAlign::Baseline);
        return;
    }
    const float width2 = MeasureWidth(text2, font2);
    // The second text is anchored at the edge and the first ends at its left. With width2 at 200,
    // text1 normally ends at 820, the 0.9 factor closing up the join; small text before a box gets
    // the full width and ends at 800.
    const float shift = small1 && box2 ? width2 : 0.9f * width2;
    DrawText(text2, font2, colourOf(box2), kPageWidth, y, HAlign::Right, VAlign::Baseline);
    DrawText(text1, font1, colourOf(box1), kPageWidth - shift, y, HAlign::Right, VAlign::Baseline);
}

// Centres the measured width on the page: 400 wide gives X = 300 and a right edge of 700. If
// measuring is impossible, the result is a zero-size box at the centre.
plat::gfx::RectF McduDisplay::MeasureTitleBox(std::wstring_view text) {
    plat::gfx::RectF box{kCentreX, kTitleY, 0.0f, 0.0f};
    plat::gfx::Graphics* g = CurrentGraphics();
    const plat::gfx::Font* f = GetFont(TitleFont);
    if (!g || !f || text.empty())
        return box;
    plat::gfx::RectF measured;
    g->MeasureString(text, f, plat::gfx::RectF{0, 0, 0, 0}, nullptr, &measured);
    box.Width = measured.Width;
    box.Height = measured.Height;
    box.X = kCentreX - 0.5f * measured.Width;
    return box;
}

// Pins the words to the left edge of revisionTitleBox_ and the name to its right edge, so the box
// must already be set and be wide enough for both.
void McduDisplay::DrawRevisionTitle(std::wstring_view words, std::wstring_view name) {
    const plat::gfx::RectF& box = revisionTitleBox_;
    DrawText(words, TitleFont, TitleFontColor, box.X, box.Y, HAlign::Left, VAlign::Top);
    DrawText(name, TitleFont, GreenColor, box.Right(), box.Y, HAlign::Right, VAlign::Top);
}
