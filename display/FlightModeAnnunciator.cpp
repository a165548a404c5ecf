// The generic mode annunciator: the simulator autopilot's own hold modes in three columns.
#include "display/FlightInstrumentDisplay.h"

// Shows the autopilot's active hold modes as centred text in up to three columns, working from the
// flags in flight_ and the layout in fmaSettings_. Columns 0 and 1 choose at most one text each,
// and column 2 may show two: one drawn at once on the top line and one on the last line. Whatever
// text is left in the shared variable is drawn at the end of the loop body, so a column with no
// active mode stays blank.
void FlightInstrumentDisplay::DrawFma() {
    if (!fmaSettings_.shown)
        return;
    plat::gfx::Graphics& g = G();
    const plat::gfx::RectF& box = fmaSettings_.box;
    if (FillsOverBackground(36) && !IsTransparent(36))
        g.FillRectangle(GetBrush(36), box);
    plat::gfx::StringFormat format;
    format.SetAlignment(plat::gfx::StringAlignment::Center);
    const int last = fmaSettings_.lines - 1;
    const FlightData& f = flight_;
    for (int i = 0; i < fmaSettings_.columns; ++i) {
        const float right = box.X + float(i + 1) * fmaColumnWidth_;
        if (i < fmaSettings_.columns - 1)
            g.DrawLine(GetPen(35), right, box.Y, right, box.Bottom());
        const wchar_t* text = nullptr;
        int line = 0;
        if (i == 0) {
            // Mach hold is tested first, so it wins if both speed flags are set.
            if (f.apMachHold)
                text = L"MACH", line = last;
            else if (f.apAirspeedHold)
                text = L"SPD";
        } else if (i == 1) {
            if (f.apGlideslopeHold)
                text = L"G/S", line = last;
            else if (f.apAltitudeHold)
                text = L"ALT";
        } else if (i == 2) {
            const wchar_t* upper = f.apHeadingHold ? L"HDG" : f.apWingLeveler ? L"LVL" : nullptr;
            const wchar_t* lower = f.apApproachHold ? L"LOC" : f.apNavHold ? (f.navFromGps ? L"FMS" : L"NAV") : nullptr;
            const float x = box.X + (float(i) + 0.5f) * fmaColumnWidth_;
            if (upper)
                g.DrawString(upper, GetFont(8), plat::gfx::PointF{x, box.Y}, &format, GetBrush(37));
            text = lower, line = last;
        }
        if (text) {
            const float x = box.X + (float(i) + 0.5f) * fmaColumnWidth_;
            g.DrawString(text, GetFont(8), plat::gfx::PointF{x, box.Y + float(line) * fmaLineHeight_}, &format,
                         GetBrush(37));
        }
    }
}
