// The primary flight display's ILS scales (each pointer only with its own signal), its marker-beacon
// texts and the radio height readout that turns with the horizon.
#include "display/pfd/PrimaryFlightDisplay.h"

void PrimaryFlightDisplay::DrawIlsScales() {
    if (ilsDisplay_ == DISPLAY_NEVER)
        return;
    if (ilsDisplay_ == DISPLAY_ON_SIGNAL && !(flight_.glideSlopeSignal && flight_.localizerSignal))
        return;
    DrawIlsScalePair(flight_.glideSlopeSignal, flight_.localizerSignal);
}

void PrimaryFlightDisplay::DrawMarkerBeacons() {
    static constexpr const wchar_t* kTexts[3] = {L" OM ", L" MM ", L" IM "};
    DrawMarkerText(kTexts, centeredTop_);
}

void PrimaryFlightDisplay::DrawRadioHeightReadout() {
    const int a = flight_.radioHeight;
    if (a > ils_.radioAltitudeLimit)
        return;
    const int dh = systems_.decisionHeight;
    const bool low = a <= (dh >= 0 ? dh + 100 : 400);
    const int value = a > 50 ? a / 10 * 10 : a > 10 ? a / 5 * 5 : a;
    const plat::gfx::PointF at{ils_.radioAltitudePosition.X - geometry_.center.X,
                               ils_.radioAltitudePosition.Y - geometry_.center.Y};
    ApplyRenderQuality(true);
    G().DrawString(std::to_wstring(value), GetFont(low ? 44 : 1), at, &centered_, GetBrush(low ? 92 : 12));
}
