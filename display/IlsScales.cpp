// The configurable display's ILS deviation scales, marker-beacon annunciation and radio height.
#include "display/ConfigKeywords.h"
#include "display/ConfigReaders.h"
#include "display/DeviationScales.h"
#include "display/FlightInstrumentDisplay.h"

namespace {

using plat::gfx::PointF;
using plat::gfx::RectF;

PointF CentreOf(const RectF& r) { return PointF{r.X + r.Width / 2, r.Y + r.Height / 2}; }

} // namespace

// The settings are collected in a local and assigned to ils_ in one go at the end; only the
// display condition goes straight to its own member. BuildIlsGeometry derives its steps and
// centres from the two boxes, so it has to run again after this.
void FlightInstrumentDisplay::LoadIls(const std::string& path) {
    const std::string& s = SectionTag();
    IlsSettings i;
    ilsDisplay_ = ReadConfigKeyword(path, s, "ILSDisplay", 3, kDisplayConditionWords, DISPLAY_ON_SIGNAL);
    i.scaleSize = ReadConfigInt(path, s, "ILSScaleSize", 30);
    i.scaleShape = ReadConfigKeyword(path, s, "ILSScaleShape", 7, kIndexShapeWords, INDEX_CIRCLE);
    i.indicatorShape = ReadConfigKeyword(path, s, "ILSIndicatorShape", 8, kIndexShapeWords, INDEX_DIAMOND);
    i.verticalBox = ReadConfigBox(path, s, "ILSVerticalBox", "800,200,900,800");
    i.horizontalBox = ReadConfigBox(path, s, "ILSHorizontalBox", "200,800,800,900");
    i.markerPosition = ReadConfigPoint(path, s, "OMIPosition", "-1000,-1000");
    i.radioAltitudePosition = ReadConfigPoint(path, s, "RadioAltitudePosition", "500,750");
    i.radioAltitudeLimit = ReadConfigInt(path, s, "RadioAltitudeLimit", 1500);
    ils_ = i;
}

void FlightInstrumentDisplay::BuildIlsGeometry() {
    // Each step is a fifth of the box along the scale's direction of travel: a box 600 high gives
    // a step of 120.
    ilsGeo_.verticalStep = ils_.verticalBox.Height * 0.2f;
    ilsGeo_.verticalCenter = CentreOf(ils_.verticalBox);
    ilsGeo_.horizontalStep = ils_.horizontalBox.Width * 0.2f;
    ilsGeo_.horizontalCenter = CentreOf(ils_.horizontalBox);
}

void FlightInstrumentDisplay::DrawIlsScales() {
    if (ilsDisplay_ == DISPLAY_NEVER)
        return;
    // Both signals are needed: with a localizer but no glide slope, neither scale is drawn.
    // Settings other than NEVER and ON_SIGNAL reach the drawing without a signal test.
    if (ilsDisplay_ == DISPLAY_ON_SIGNAL && !(flight_.glideSlopeSignal && flight_.localizerSignal))
        return;
    DrawIlsScalePair(true, true);
}

void FlightInstrumentDisplay::DrawIlsScalePair(bool glideSlopePointer, bool localizerPointer) {
    DeviationScaleStyle style{ils_.scaleShape, ils_.indicatorShape, GetPen(38), GetPen(39), float(ils_.scaleSize)};
    // INDEX_NONE takes away the pointer only; the scale is still requested.
    if (!glideSlopePointer)
        style.pointerShape = INDEX_NONE;
    DrawVerticalDeviationScale(G(), ilsGeo_.verticalStep, ilsGeo_.verticalCenter, style,
                               float(flight_.glideSlopeDeviation));
    // The style is shared by both calls, so the pointer shape is set afresh here. Otherwise a
    // hidden glide-slope pointer would hide the localizer pointer as well.
    style.pointerShape = localizerPointer ? ils_.indicatorShape : int(INDEX_NONE);
    DrawLateralDeviationScale(G(), ilsGeo_.horizontalStep, ilsGeo_.horizontalCenter, style,
                              float(flight_.localizerDeviation));
}

void FlightInstrumentDisplay::DrawMarkerBeacons() {
    static constexpr const wchar_t* kTexts[3] = {L" O ", L" M ", L" I "};
    DrawMarkerText(kTexts, centered_);
}

void FlightInstrumentDisplay::DrawMarkerText(const wchar_t* const texts[3], const plat::gfx::StringFormat& format) {
    // The index picks both the text and the brush, so texts must be ordered outer, middle, inner.
    // If several flags are set at once, outer wins over middle and middle over inner; -1 means no
    // beacon and draws nothing.
    int marker = -1;
    if (flight_.outerMarker)
        marker = 0;
    else if (flight_.middleMarker)
        marker = 1;
    else if (flight_.innerMarker)
        marker = 2;
    if (marker < 0)
        return;
    plat::gfx::Graphics& g = G();
    const PointF at = ils_.markerPosition;
    if (!IsTransparent(69)) {
        RectF box{};
        // Measured with the same font, anchor and format as the text below, so the background
        // follows the text's alignment.
        g.MeasureString(texts[marker], GetFont(35), RectF{at.X, at.Y, 0, 0}, &format, &box);
        g.FillRectangle(GetBrush(69), box);
    }
    g.DrawString(texts[marker], GetFont(35), at, &format, GetBrush(70 + marker));
}

void FlightInstrumentDisplay::DrawRadioHeight() {
    const int a = flight_.radioHeight;
    // A height equal to the limit is still shown, the same bound that UpdateInfoFields uses for
    // the decision height.
    if (a > ils_.radioAltitudeLimit)
        return;
    // Integer division drops the remainder, so the reading steps in tens up to 1000 and in fifties
    // from 1001: 987 shows 980, 1234 shows 1200. Negative heights go towards zero, so -7 shows 0.
    const std::wstring text = std::to_wstring(a >= 1001 ? a / 50 * 50 : a / 10 * 10);
    plat::gfx::Graphics& g = G();
    const PointF at = ils_.radioAltitudePosition;
    if (!IsTransparent(13)) {
        RectF box{};
        g.MeasureString(text, GetFont(1), RectF{at.X, at.Y, 0, 0}, &centered_, &box);
        // The background is widened by a quarter of the text width on each side: text 100 wide
        // starting at 450 gets a box from 425 to 575.
        g.FillRectangle(GetBrush(13), box.X - box.Width / 4, box.Y, box.Width * 1.5f, box.Height);
    }
    g.DrawString(text, GetFont(1), at, &centered_, GetBrush(12));
}
