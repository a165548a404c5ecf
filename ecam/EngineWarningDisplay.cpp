/*
 * Draws the engine dials with their thrust and temperature marks, the alert area and the thrust
 * limit messages, on top of what the base display already provides. Update takes one snapshot of
 * the thrust state and one of the inputs, and the drawing methods read those, so a frame is drawn
 * from consistent data. Text widths, line height and checklist columns are measured only when the
 * layout changes, while the brackets, underlined font and saved message colour are cached until
 * LoadConfig drops them. Timers hold frame times, with 0.0 meaning not running.
 */
#include "ecam/EngineWarningDisplay.h"

#include "core/CockpitSoundPlayer.h"
#include "display/ConfigKeywords.h"
#include "display/ConfigReaders.h"
#include "fmgc/Fmgc.h"
#include "core/GlobalObjects.h"
#include "core/Preferences.h"
#include "systems/AircraftSystems.h"
#include "systems/HighLiftSystem.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

using plat::gfx::PointF;
using plat::gfx::RectF;
using plat::gfx::StringAlignment;

constexpr std::array<const char*, 2> kEfisStyleWords{"OLD", "NEW"};
constexpr std::array<const char*, 2> kEngineTypeWords{"N1_DRIVEN", "EPR_DRIVEN"};
// Fallback detents for a section without position lists. Flaps and slats share an index, so entry
// 3 pairs flaps 15 with slats 22.
constexpr std::array<double, 6> kDefaultFlaps{0, 0, 10, 15, 20, 35};
constexpr std::array<double, 6> kDefaultSlats{0, 18, 18, 22, 22, 27};

// AVAIL needs a reading above kAvailN2 and stays for kAvailSeconds. The lower of the two EGT
// limits applies while an engine is starting.
constexpr double kAvailN2 = 22.0;
constexpr double kAvailSeconds = 8.0;
constexpr double kStartEgtLimit = 725.0;
constexpr double kEgtLimit = 855.0;
constexpr float kFrameLineY = 680.0f;

// Returns how many entries of values are in use. A configured list of any length above zero is
// taken as it is, even if shorter than the fallback; otherwise the array is cleared first, so
// entries past the six defaults read 0.
int ReadPositions(const std::string& path, const std::string& section, const char* key,
                  std::array<double, EngineWarningDisplay::kPositionCount>& values, const std::array<double, 6>& fallback) {
    const int count = ReadConfigNumberList(path, section, key, values);
    if (count > 0)
        return count;
    values.fill(0.0);
    std::copy(fallback.begin(), fallback.end(), values.begin());
    return int(fallback.size());
}

bool StartsWith(const std::wstring& text, std::wstring_view prefix) { return text.starts_with(prefix); }

} // namespace

EngineWarningDisplay::EngineWarningDisplay(GaugeHeader*) : EicasDisplay("EICAS") {}

bool EngineWarningDisplay::IsPowered() { return ::IsPowerAvailable(); }

// An engine number out of range is ignored here and reads back as 0, which the drawing code treats
// as not starting.
void EngineWarningDisplay::SetEngineStartState(int engine, int state) {
    if (engine >= 0 && engine < SimData::kEngines)
        startState_[std::size_t(engine)] = state;
}

int EngineWarningDisplay::GetEngineStartState(int engine) {
    return engine >= 0 && engine < SimData::kEngines ? startState_[std::size_t(engine)] : 0;
}

// Without an Fmgc the unit stays as it was. The resize is requested in either case, because the KG
// or LB message label is rewritten only when the layout changes.
void EngineWarningDisplay::SyncWeightUnit() {
    if (gFmgc)
        units_ = gFmgc->GetUnitSystem() == 1 ? UNITS_METRIC : UNITS_US;
    SetResizePending();
}

void EngineWarningDisplay::LoadConfig(const std::string& path) {
    EicasDisplay::LoadConfig(path);
    const std::string& s = SectionTag();
    // The base LoadConfig has already run, so this sets the inhibit entry after the base has done
    // its own loading. The entry starts black, with the configured colour as its base.
    ColorSlot(INHIBIT) = ColorEntry{COLOR_KIND_BRUSH, plat::gfx::MakeArgb(255, 0, 0, 0),
                                    ReadConfigColorWithDefault(path, s, "InhibitColor", "WHITE"), 0};
    efisStyle_ = ReadConfigKeyword(path, s, "EFISStyle", int(kEfisStyleWords.size()), kEfisStyleWords, 0);
    engineType_ = ReadConfigKeyword(path, s, "EngineType", int(kEngineTypeWords.size()), kEngineTypeWords, N1_DRIVEN);
    throttleCircleSize_ = ReadConfigFloat(path, s, "ThrottleCircleSize", 0.0f);
    engineStartDisplay_ = ReadConfigBool(path, s, "EngineStartDisplay", 0);
    startSymbolWidth_ = ReadConfigFloat(path, s, "EngineStartSymbolWidth", 0.0f);
    startSymbolHeight_ = ReadConfigFloat(path, s, "EngineStartSymbolHeight", 0.0f);
    startSymbolTop_ = ReadConfigFloat(path, s, "EngineStartTopSymbolOffset", 0.0f);
    startSymbolBottom_ = ReadConfigFloat(path, s, "EngineStartBottomSymbolOffset", 0.0f);
    flapCount_ = ReadPositions(path, s, "FlapPositions", flapPositions_, kDefaultFlaps);
    slatCount_ = ReadPositions(path, s, "SlatPositions", slatPositions_, kDefaultSlats);
    HandPositionsToHighLift();
    // These caches depend on the values just loaded: the bracket sizes, the alert font record and
    // the limit message colour. Clearing them makes the next use build or capture them again.
    bracketsBuilt_ = false;
    underlinedAlertFont_.reset();
    limitMessageColorSaved_ = false;
    RebuildPalette();
}

// Passes each array with its count, so that entries beyond the configured positions are not taken
// as detents. Nothing happens while there is no high-lift system.
void EngineWarningDisplay::HandPositionsToHighLift() const {
    if (HighLiftSystem* highLift = gHighLiftSystem) {
        highLift->SetFlapPositions(flapPositions_.data(), flapCount_);
        highLift->SetSlatPositions(slatPositions_.data(), slatCount_);
    }
}

// Also forgets the recorded N1 and EGT peaks, so their marks vanish until a threshold is reached
// again.
void EngineWarningDisplay::ResetBrightness() {
    EicasDisplay::ResetBrightness();
    n1Maximum_.fill(0.0f);
    egtMaximum_.fill(0.0f);
}

void EngineWarningDisplay::Update() {
    // The stored brightness is applied on the first update only; reading it each frame would
    // override later changes.
    if (!brightnessRead_) {
        brightnessRead_ = true;
        SetTargetBrightness(float(Preferences::ReadEwdBrightness()));
    }
    // Both snapshots must be taken before any drawing. The frame lines come before the base
    // update, so that anything it draws at the same place covers them.
    thrust_ = thrustSource_();
    in_ = inputsSource_();
    DrawFrameLines();
    EicasDisplay::Update();
}

// Converts an N1 value to the scale of the primary dial. Angles on that dial must be computed from
// the result, since an N1 of 80 is not a position on an EPR scale.
double EngineWarningDisplay::PrimaryValue(double n1) const {
    return engineType_ == EPR_DRIVEN ? SimData::MapN1ToEpr(n1) : n1;
}

// --- engine indicators -----------------------------------------------------------------------------

void EngineWarningDisplay::DrawEngineIndicator(int i) {
    // The overlays rely on these widths and on primary_, so they are set before the first overlay
    // of a new layout is drawn.
    if (LayoutChanged()) {
        revWidth_ = MeasureText(L"REV", DIGIT_FONT).Width;
        availWidth_ = MeasureText(L"AVAIL", DIGIT_FONT).Width;
        primary_ = engineType_ == EPR_DRIVEN ? CEPR : N1;
    }
    if (i == FF)
        engineIndicators_[FF].legend = units_ == UNITS_METRIC ? L"KG/H" : L"LB/H";
    // The base draws the dial first and the marks follow, otherwise the dial would paint over
    // them.
    EicasDisplay::DrawEngineIndicator(i);
    if (i == primary_)
        DrawEngineOverlays(i);
    if (i == EGT)
        DrawEgtMarks();
}

// Draws at most one overlay per engine, in this priority: the start symbol, then AVAIL, then REV.
// The thrust marks are drawn before them, so the boxes stay readable on top.
void EngineWarningDisplay::DrawEngineOverlays(int i) {
    if (throttleCircleSize_ > 0.0f)
        DrawThrustMarks();
    SetAlignment(StringAlignment::Center, StringAlignment::Center);
    const IndicatorElement& e = engineIndicators_[std::size_t(i)];
    const float h = e.valueBoxHeight;
    const double now = SimData::GetFrameTime();
    for (int n = 0; n < EngineCount(); ++n) {
        const std::size_t k = std::size_t(n);
        const PointF v = e.valuePositions[k];
        if (GetEngineStartState(n) != 0) {
            if (engineStartDisplay_) {
                // Arms AVAIL for the moment the start state returns to 0. An engine that was never
                // seen starting does not show it.
                avail_[k] = 1;
                DrawEngineStartSymbol(n);
            }
        } else if (avail_[k] && engineStartDisplay_ && SimData::GetEngineVar625(n) > kAvailN2) {
            DrawBoxedText(L"AVAIL", availWidth_, v, h, NEEDLE_NORMAL_BRUSH);
            // The clock starts with the first AVAIL frame. If that is at 100 s, the box is drawn
            // up to the first frame past 108 s, where the flag and the clock are cleared together
            // so the next start begins afresh.
            if (availStart_[k] == 0.0)
                availStart_[k] = now;
            else if (now > availStart_[k] + kAvailSeconds) {
                avail_[k] = 0;
                availStart_[k] = 0.0;
            }
        } else if (thrust_.highestLeverZone == 0 && IsEngineRunning(n)) {
            // Reverser state 2 gets the normal colour; any other state is shown in the moving
            // colour while the highest lever zone is 0.
            const int brush = thrust_.reverserState[k] == 2 ? NEEDLE_NORMAL_BRUSH : reverserMovingColor_;
            DrawBoxedText(L"REV", revWidth_, v, h, brush);
        }
    }
}

void EngineWarningDisplay::DrawBoxedText(const std::wstring& text, float w, PointF v, float h, int brush) {
    // The box sits directly above the value box of the same height. With v.Y at 200 and h at 30 it
    // spans 155 to 185, and the text is centred at 170. The background fill hides the dial behind
    // it.
    const RectF box{v.X - w / 2.0f, v.Y - h - h / 2.0f, w, h};
    CurrentGraphics()->FillRectangle(GetBrush(BACKGROUND), box);
    CurrentGraphics()->DrawRectangle(GetPen(QUADRANT_NORMAL), box);
    DrawText(text, DIGIT_FONT, brush, PointF{v.X, v.Y - h});
}

// An engine that is not running gets no needle. The N1 and EPR needles stop at the takeoff limit,
// the same cap DrawValueText applies, so needle and digits agree.
void EngineWarningDisplay::DrawEngineNeedles(int i) {
    const IndicatorElement& e = engineIndicators_[std::size_t(i)];
    for (int n = 0; n < EngineCount(); ++n) {
        if (!IsEngineRunning(n))
            continue;
        double value = IndicatorValue(e, n);
        if (i == N1)
            value = std::min(value, thrust_.takeoffLimitN1);
        else if (i == CEPR)
            value = std::min(value, SimData::MapN1ToEpr(thrust_.takeoffLimitN1));
        DrawNeedle(value, e.centres[std::size_t(n)], e);
    }
}

// Finds the engine by exact comparison of X, so the position must be an unmodified copy from the
// element's own value positions. Without a match it returns engine 0.
int EngineWarningDisplay::EngineAt(const IndicatorElement& element, PointF position) const {
    for (int n = 0; n < EngineCount(); ++n)
        if (element.valuePositions[std::size_t(n)].X == position.X)
            return n;
    return 0;
}

void EngineWarningDisplay::DrawValueText(double value, PointF p, const IndicatorElement& e, bool running) {
    const float w = e.valueBoxWidth, h = e.valueBoxHeight;
    // The frame is drawn before the running test, so a stopped engine shows XX inside its box.
    if (e.frame)
        CurrentGraphics()->DrawRectangle(GetPen(QUADRANT_NORMAL), RectF{p.X - w / 2.0f, p.Y - h / 2.0f, w, h});
    if (!running) {
        DrawText(L"XX", DIGIT_FONT, QUADRANT_OFF, p);
        return;
    }
    // The quantity is recognised by the start of its label, so renaming a label in the
    // configuration can switch off the cap. The N2 patch of 100 by 50 marks an engine being
    // started and must be filled before the digits are written over it.
    if (StartsWith(e.label, L"N1"))
        value = std::min(value, thrust_.takeoffLimitN1);
    else if (StartsWith(e.label, L"EPR"))
        value = std::min(value, SimData::MapN1ToEpr(thrust_.takeoffLimitN1));
    else if (StartsWith(e.label, L"N2") && GetEngineStartState(EngineAt(engineIndicators_[N2], p)) != 0)
        CurrentGraphics()->FillRectangle(GetBrush(USER_MESSAGE_FIRST + 7), RectF{p.X - 50, p.Y - 25, 100, 50});
    // The danger test uses the capped value before division, so thresholds are in undivided units.
    // A value of 1850 with a divider of 1000 and two decimals prints as 1.85.
    const int brush = e.IsInDanger(value) ? TEXT_DANGER : TEXT_NORMAL;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", e.decimals, value / e.labelValueDivider);
    DrawText(std::wstring(text, text + std::strlen(text)), DIGIT_FONT, brush, p);
}

void EngineWarningDisplay::DrawEngineStartSymbol(int engine) {
    const float w = startSymbolWidth_, h = startSymbolHeight_, t = startSymbolTop_, b = startSymbolBottom_;
    // The brackets are built once around the origin and moved to each dial later. With w 20, h 10
    // and t 30, the upper one rises from y -20 to -30, runs from x -20 to 20 and returns to -20;
    // the lower one mirrors this with b.
    if (!bracketsBuilt_) {
        const PointF upper[] = {{-w, h - t}, {-w, -t}, {w, -t}, {w, h - t}};
        const PointF lower[] = {{-w, b - h}, {-w, b}, {w, b}, {w, b - h}};
        upperBracket_.Reset();
        lowerBracket_.Reset();
        upperBracket_.AddLines(upper, 4);
        lowerBracket_.AddLines(lower, 4);
        bracketsBuilt_ = true;
    }
    plat::gfx::Graphics* g = CurrentGraphics();
    // The container confines the translation, so drawing after EndContainer uses the former
    // coordinates again.
    const plat::gfx::GraphicsContainer state = g->BeginContainer();
    ApplyRenderQuality(false);
    const PointF c = engineIndicators_[std::size_t(primary_)].centres[std::size_t(engine)];
    g->TranslateTransform(c.X, c.Y);
    g->DrawPath(GetPen(QUADRANT_NORMAL), &upperBracket_);
    g->DrawPath(GetPen(QUADRANT_NORMAL), &lowerBracket_);
    g->EndContainer(state);
}

// --- marks -----------------------------------------------------------------------------------------

void EngineWarningDisplay::DrawThrustMarks() {
    // Each engine can get three independent marks on the primary dial: arcs from actual to
    // commanded thrust, the takeoff limit with the recorded N1 peak, and the thrust lever circle.
    // Speeds are held as N1 and converted only when an angle is needed.
    const IndicatorElement& e = engineIndicators_[std::size_t(primary_)];
    const float r = e.radius;
    const float s = throttleCircleSize_;
    const bool epr = engineType_ == EPR_DRIVEN;
    auto angle = [&](double v) { return e.AngleOf(v); };
    for (int n = 0; n < EngineCount(); ++n) {
        const std::size_t k = std::size_t(n);
        const PointF c = e.centres[k];
        const bool running = IsEngineRunning(n);
        const double n1 = SimData::GetEngineVar624(n);
        const bool toga = thrust_.leverZone[k] == 6;

        if (thrust_.athrOn && thrust_.highestLeverZone >= 3 && n1 > thrust_.idleN1 && running) {
            // The command never goes below idle. In lever zone 6 it is also capped at the current
            // limit, and the start of the arcs gets the same cap below.
            const double c0 = std::max(thrust_.commandedN1, thrust_.idleN1);
            const double command = toga ? std::min(c0, thrust_.currentLimitN1) : c0;
            // Small deviations are left out to keep the arcs from flickering. On an N1 dial, 80
            // against a command of 81.5 draws nothing, while 83 draws them; on an EPR dial the
            // difference must exceed 0.04.
            const bool differs = epr ? std::fabs(SimData::MapN1ToEpr(command) - SimData::GetEngineSmoothedA(n)) > 0.04
                                     : std::fabs(n1 - c0) > 2.0;
            if (differs) {
                const double a = toga ? std::min(n1, thrust_.currentLimitN1) : n1;
                const float from = angle(PrimaryValue(a)), to = angle(PrimaryValue(command));
                const plat::gfx::Pen* pen = GetPen(THROTTLE_COMMAND);
                DrawRadial(pen, c, 0.8f * r, 0.2f * r, to);
                // Gives four arcs: for r 100 they have radii 20, 40, 60 and 80. The added 0.001
                // keeps rounding in the repeated sum from dropping the last one. The sweep is
                // negative when the target angle is the smaller.
                const float step = (0.8f * r - 0.2f * r) / 3.0f;
                for (float radius = 0.2f * r; radius <= 0.8f * r + 0.001f; radius += step)
                    CurrentGraphics()->DrawArc(pen, RectF{c.X - radius, c.Y - radius, 2 * radius, 2 * radius}, from,
                                               to - from);
            }
        }
        if (running) {
            DrawRadial(GetPen(limitMarkColor_), c, r, 1.2f * r, angle(PrimaryValue(thrust_.takeoffLimitN1)));
            if (!epr) {
                // The peak only rises: after 103 a fall to 101 leaves the mark at 103. It starts
                // once the danger threshold is reached, and ResetBrightness clears it. EPR dials
                // record no N1 peak.
                const IndicatorElement& n1Dial = engineIndicators_[N1];
                if (n1Dial.dangerSide != DANGER_NONE && n1 >= n1Dial.dangerThreshold)
                    n1Maximum_[k] = std::max(n1Maximum_[k], float(n1));
                if (n1Maximum_[k] > 0.0f)
                    DrawRadial(GetPen(maximumMarkColor_), c, 0.8f * r, 1.2f * r, angle(n1Maximum_[k]));
            }
        }
        if (thrust_.highestLeverZone >= 1 && running) {
            // Below zone 3 each circle follows its own lever. From zone 3 on, every circle stands
            // at the shared current limit.
            double v = thrust_.highestLeverZone < 3 ? thrust_.leverN1[k] : thrust_.currentLimitN1;
            // After conversion the value is held at the dial's minimum so the circle does not
            // leave the scale. On an N1 dial a negative value skips the circle.
            if (epr)
                v = std::max(SimData::MapN1ToEpr(v), double(engineIndicators_[CEPR].min));
            if (v >= 0.0) {
                const float a = angle(v);
                // For r 100 and s 5 the circle is centred at 110 and spans 105 to 115, so the
                // stalk from 100 to 105 just touches it.
                const PointF centre = PointOnRadius(c, r + 2 * s, a);
                CurrentGraphics()->DrawEllipse(GetPen(THROTTLE_LEVER), RectF{centre.X - s, centre.Y - s, 2 * s, 2 * s});
                DrawRadial(GetPen(THROTTLE_LEVER), c, r, r + s, a);
            }
        }
    }
}

void EngineWarningDisplay::DrawEgtMarks() {
    const IndicatorElement& e = engineIndicators_[EGT];
    const float r = e.radius;
    for (int n = 0; n < EngineCount(); ++n) {
        if (!IsEngineRunning(n))
            continue;
        const std::size_t k = std::size_t(n);
        const PointF c = e.centres[k];
        // An engine being started is held to 725, and the mark moves to 855 as soon as its start
        // state returns to 0.
        const double limit = GetEngineStartState(n) != 0 ? kStartEgtLimit : kEgtLimit;
        DrawRadial(GetPen(limitMarkColor_), c, r, 1.2f * r, e.AngleOf(limit));
        const double egt = SimData::GetEngineSmoothedB(n);
        // Here the peak needs a reading strictly above the threshold. Like the N1 peak it never
        // falls by itself, and 0 means nothing has been recorded.
        if (e.dangerSide != DANGER_NONE && egt > e.dangerThreshold)
            egtMaximum_[k] = std::max(egtMaximum_[k], float(egt));
        if (egtMaximum_[k] > 0.0f)
            DrawRadial(GetPen(maximumMarkColor_), c, 0.8f * r, 1.2f * r, e.AngleOf(egtMaximum_[k]));
    }
}

void EngineWarningDisplay::DrawFrameLines() {
    plat::gfx::Graphics* g = CurrentGraphics();
    const plat::gfx::Pen* pen = GetPen(FOREGROUND);
    g->DrawLine(pen, 0.0f, kFrameLineY, DesignWidth(), kFrameLineY);
    for (int i : {FF, N2}) {
        const IndicatorElement& e = engineIndicators_[std::size_t(i)];
        // The label position is the box origin plus the label offset; the two slanted lines are
        // mirrored about it.
        const float px = e.box.X + e.labelOffset.X, py = e.box.Y + e.labelOffset.Y;
        g->DrawLine(pen, px - frameA_, py + frameB_, px - frameC_, py + frameD_);
        g->DrawLine(pen, px + frameA_, py + frameB_, px + frameC_, py + frameD_);
    }
    const RectF& n2 = engineIndicators_[N2].box;
    const RectF& ff = engineIndicators_[FF].box;
    // The short side lines meet the quarter points of the N2 box. For a box at x 100 and 400 wide
    // these are 200 and 400. The fuel flow row uses the same x values, so both rows line up.
    const float x1 = n2.X + 0.25f * n2.Width, x3 = n2.X + 0.75f * n2.Width;
    for (float y : {n2.Y + n2.Height / 2.0f, ff.Y + ff.Height / 2.0f}) {
        g->DrawLine(pen, x1 - frameC_, y, x1, y);
        g->DrawLine(pen, x3, y, x3 + frameC_, y);
    }
}

// --- message lines ---------------------------------------------------------------------------------

void EngineWarningDisplay::EnsureUnderlinedAlertFont() {
    if (underlinedAlertFont_)
        return;
    // The underlined variant copies face, size and style from the alert font. If it is unusable
    // the pointer stays empty, callers do without it, and the next call tries again.
    const FontRecord& r = FontSlot(ALERT_FONT);
    auto font = std::make_unique<plat::gfx::Font>(std::wstring(r.faceName), float(r.size),
                                                  r.style | plat::gfx::FontStyleUnderline, plat::gfx::Unit::Pixel);
    if (font->IsUsable())
        underlinedAlertFont_ = std::move(font);
}

void EngineWarningDisplay::DrawAlertText(const std::wstring& text, int brush, PointF at) {
    DrawText(text, ALERT_FONT, brush, at);
}

// A colour entry of 0 or more overrides the level. Otherwise levels 0, 1 and 2 pick the inhibit,
// high and medium colours, and any other level the low one.
void EngineWarningDisplay::DrawMessageLine(const std::wstring& text, int level, PointF position, int colorEntry) {
    int brush = colorEntry;
    if (brush < 0)
        brush = level == 0 ? INHIBIT : level == 1 ? HIGH_ALERT : level == 2 ? MEDIUM_ALERT : LOW_ALERT;
    EnsureUnderlinedAlertFont();
    SetAlignment(StringAlignment::Near, StringAlignment::Near);
    // A pair of exclamation marks encloses the underlined title. In "!AUTO FLT! A/THR OFF" they
    // are at 0 and 9, giving the title "AUTO FLT" and the rest " A/THR OFF". Without a second mark
    // or an underlined font, the text is drawn whole, marks included.
    const std::size_t first = text.find(L'!');
    const std::size_t second = first == std::wstring::npos ? first : text.find(L'!', first + 1);
    if (second != std::wstring::npos && underlinedAlertFont_) {
        const std::wstring title = text.substr(first + 1, second - first - 1);
        RectF box{};
        CurrentGraphics()->MeasureString(title, underlinedAlertFont_.get(), RectF{position.X, position.Y, 0, 0},
                                         &format_, &box);
        CurrentGraphics()->DrawString(title, underlinedAlertFont_.get(), position, &format_, GetBrush(brush));
        // The rest begins at the measured right edge of the title, so the title must be measured
        // with the underlined font.
        DrawAlertText(text.substr(second + 1), brush, PointF{box.X + box.Width, position.Y});
    } else {
        DrawAlertText(text, brush, position);
    }
    SetAlignment(StringAlignment::Center, StringAlignment::Center);
}

// --- alert area ------------------------------------------------------------------------------------

void EngineWarningDisplay::DrawWarnings() {
    EnsureUnderlinedAlertFont();
    // These measurements must be ready before the messages below, which space their lines and
    // columns by them.
    if (LayoutChanged()) {
        alertLineHeight_ = MeasureText(L"A", ALERT_FONT).Height;
        checklistItemColumn_ = alertBox_.X + 0.2f * alertBox_.Width;
        checklistActionEdge_ = alertBox_.X + 0.95f * alertBox_.Width;
    }
    PrepareAlertArea();
    // Autothrust messages take the whole area when there are any. Otherwise the landing memo comes
    // before the takeoff memo, and a master warning suppresses both in favour of the ordinary
    // warnings.
    if (DrawAutothrustMessages() == 0) {
        if (in_.landingMemo && !in_.masterWarning)
            DrawLandingMemo();
        else if (in_.takeoffMemo && !in_.masterWarning)
            DrawTakeoffMemo();
        else
            EicasDisplay::DrawWarnings();
    }
    // Undoes the clip set by PrepareAlertArea, which would otherwise cut off later drawing outside
    // the alert region.
    CurrentGraphics()->ResetClip();
    SetAlignment(StringAlignment::Center, StringAlignment::Center);
}

void EngineWarningDisplay::PrepareAlertArea() {
    SetAlignment(StringAlignment::Near, StringAlignment::Near);
    if (const plat::gfx::Region* region = GetRegion(0))
        CurrentGraphics()->SetClip(*region);
}

void EngineWarningDisplay::PlayCautionChime() const {
    if (in_.powerAvailable && gCockpitSoundPlayer)
        gCockpitSoundPlayer->PlayCautionWarning();
}

// Returns 1 when it has drawn something, which keeps the memos and ordinary warnings off the same
// lines, and 0 otherwise.
int EngineWarningDisplay::DrawAutothrustMessages() {
    float x = alertBox_.X, y = alertBox_.Y;
    const float lh = alertLineHeight_;
    const double now = SimData::GetFrameTime();
    auto moveLevers = [&](float at) { DrawChecklistLine(L"OK", L"THR LEVERS", L"MOVE", false, at, false); };
    if (!in_.athrOffWarning)
        lockedChime_ = 0.0;
    if (in_.athrActive && in_.athrLimited && !in_.alphaFloor) {
        // The condition must last five seconds without a break. If it begins at 100 s, the message
        // and first chime come at 105 and the next chime at 110; any interruption resets the
        // start.
        if (limitedStart_ == 0.0)
            limitedStart_ = limitedChime_ = now;
        if (now - limitedStart_ >= 5.0) {
            DrawMessageLine(L"!AUTO FLT! A/THR LIMITED", 2, PointF{x, y}, -1);
            moveLevers(y + lh);
            // Power is tested here as well, so that the chime time does not advance while no sound
            // can be played, and the chime is due at once when power returns.
            if (now >= limitedChime_ + 5.0 && in_.powerAvailable) {
                PlayCautionChime();
                limitedChime_ = now;
            }
            return 1;
        }
    } else {
        limitedStart_ = 0.0;
    }
    if (!in_.athrOffWarning)
        return 0;
    DrawMessageLine(L"!AUTO FLT! A/THR OFF", 2, PointF{x, y}, -1);
    y += lh;
    moveLevers(y);
    if (in_.thrustLocked) {
        y += lh;
        DrawMessageLine(L"!ENG! THRUST LOCKED", 2, PointF{x, y}, -1);
        y += lh;
        moveLevers(y);
        // The clock starts with the first locked frame and returns to 0 after each chime, so the
        // following frame starts a new wait of more than five seconds.
        if (lockedChime_ == 0.0)
            lockedChime_ = now;
        if (now > lockedChime_ + 5.0) {
            PlayCautionChime();
            lockedChime_ = 0.0;
        }
    }
    return 1;
}

void EngineWarningDisplay::DrawTakeoffMemo() {
    const float x = alertBox_.X, y = alertBox_.Y, lh = alertLineHeight_;
    // Without a usable underlined font only the heading is left out; the checklist lines still
    // appear.
    if (underlinedAlertFont_)
        CurrentGraphics()->DrawString(L"T.O.", underlinedAlertFont_.get(), PointF{x, y}, &format_,
                                      GetBrush(LOW_ALERT));
    const bool signs = SimData::GetCabinFlagA() != 0 && SimData::GetCabinFlagB() != 0;
    const int flaps = in_.flapConfiguration;
    const bool done[] = {SimData::GetAutobrakeSetting() == 0, signs, in_.spoilerArmed, flaps >= 2 && flaps <= 4};
    DrawChecklistLine(L"AUTO BRK MAX", L"AUTO BRK", L"MAX", done[0], y, true);
    DrawChecklistLine(L"SIGNS ON", L"SIGNS", L"ON", done[1], y + lh, true);
    DrawChecklistLine(L"SPLRS ARM", L"SPLRS", L"ARM", done[2], y + 2 * lh, true);
    DrawChecklistLine(L"FLAPS T.O", L"FLAPS", L"T.O", done[3], y + 3 * lh, true);
    bool pressed = in_.takeoffConfigPressed;
    // One open item is enough to withdraw the configuration test. Clearing the local copy as well
    // makes this frame show TEST already, instead of waiting for the next input snapshot.
    if (!(done[0] && done[1] && done[2] && done[3])) {
        if (gAircraftSystems)
            gAircraftSystems->SetTakeoffConfigTest(0);
        pressed = false;
    }
    DrawChecklistLine(L"T.O CONFIG NORMAL", L"T.O CONFIG", L"TEST", pressed, y + 4 * lh, true);
}

void EngineWarningDisplay::DrawLandingMemo() {
    EnsureUnderlinedAlertFont();
    const float x = alertBox_.X, y = alertBox_.Y, lh = alertLineHeight_;
    if (underlinedAlertFont_)
        CurrentGraphics()->DrawString(L"LDG", underlinedAlertFont_.get(), PointF{x, y}, &format_,
                                      GetBrush(LOW_ALERT));
    const bool signs = SimData::GetCabinFlagA() != 0 && SimData::GetCabinFlagB() != 0;
    DrawChecklistLine(L"LDG GEAR DN", L"LDG GEAR", L"DN", SimData::AreAllGearStatesTwo(), y, true);
    DrawChecklistLine(L"SIGNS ON", L"SIGNS", L"ON", signs, y + lh, true);
    // Being on the ground also completes this line, so it does not reopen after touchdown when the
    // spoilers are no longer armed.
    DrawChecklistLine(L"SPLRS ARM", L"SPLRS", L"ARM", in_.spoilerArmed || SimData::IsOnGround() != 0, y + 2 * lh,
                      true);
    // A planned configuration of 5 requires exactly 5. With any other plan, a flap configuration
    // of 4 or more completes the CONF3 line.
    if (in_.landingFlapConfig == 5)
        DrawChecklistLine(L"FLAPS FULL", L"FLAPS", L"FULL", in_.flapConfiguration == 5, y + 3 * lh, true);
    else
        DrawChecklistLine(L"FLAPS CONF3", L"FLAPS", L"CONF3", in_.flapConfiguration >= 4, y + 3 * lh, true);
}

// A completed line is one text at the item column, whatever indented says. An open line has the
// item on the left, the action on the right and a leader between them.
void EngineWarningDisplay::DrawChecklistLine(const std::wstring& doneText, const std::wstring& item,
                                             const std::wstring& action, bool done, float y, bool indented) {
    if (done) {
        DrawAlertText(doneText, LOW_ALERT, PointF{checklistItemColumn_, y});
        return;
    }
    const RectF itemBox = MeasureText(item, ALERT_FONT);
    const RectF actionBox = MeasureText(action, ALERT_FONT);
    const float xi = indented ? checklistItemColumn_ : alertBox_.X;
    DrawAlertText(item, FLAP_HANDLE, PointF{xi, y});
    // The leader runs at 70 percent of the text height and stops where the action begins: with the
    // edge at 950 and an action 60 wide, it ends at 890.
    const float leaderY = y + 0.7f * itemBox.Height;
    CurrentGraphics()->DrawLine(GetPen(CHECKLIST), xi + itemBox.Width, leaderY, checklistActionEdge_ - actionBox.Width,
                                leaderY);
    // Far alignment makes the action end at the edge whatever its length. Near is restored
    // afterwards because the next checklist line relies on it.
    SetAlignment(StringAlignment::Far, StringAlignment::Near);
    DrawAlertText(action, FLAP_HANDLE, PointF{checklistActionEdge_, y});
    SetAlignment(StringAlignment::Near, StringAlignment::Near);
}

// --- user messages ---------------------------------------------------------------------------------

std::wstring EngineWarningDisplay::ThrustLimitText(double limitN1) const {
    // A negative limit means there is no value to show, so the text is empty. Otherwise EPR
    // engines get three decimals and N1 engines one decimal with a percent sign.
    if (limitN1 < 0.0)
        return L"";
    char text[32];
    if (engineType_ == EPR_DRIVEN)
        std::snprintf(text, sizeof text, "%.3f", SimData::MapN1ToEpr(limitN1));
    else
        std::snprintf(text, sizeof text, "%.1f%%", limitN1);
    return std::wstring(text, text + std::strlen(text));
}

// The entry's brightness is applied again so that the new base colour takes effect at the current
// dimming.
void EngineWarningDisplay::SetBaseColor(int entry, ConfigColor base) {
    ColorSlot(entry).base = base;
    ApplyColorBrightness(entry, true);
}

// Fills message 0 with the mode, 1 with the limit and 6 with the flex temperature. A flex
// temperature in flight phases up to 2 takes priority over the lever zone, so FLX shows before the
// levers are moved.
void EngineWarningDisplay::UpdateThrustLimitTexts() {
    std::wstring& mode = userMessages_[0].label;
    std::wstring& value = userMessages_[1].label;
    std::wstring& temperature = userMessages_[6].label;
    auto degrees = [](int t) { return std::to_wstring(t) + L"\u00B0C"; };
    if (in_.flightPhase <= 2 && in_.hasFlexTemp) {
        mode = L"FLX";
        value = ThrustLimitText(in_.flexLimitN1);
        temperature = degrees(in_.flexTemp);
    } else {
        const double limit = in_.currentLimitN1;
        switch (in_.highestLeverZone) {
        case 0: mode = L"MREV", value.clear(), temperature.clear(); break;
        case 1:
        case 2: mode.clear(), value.clear(), temperature.clear(); break;
        case 3: mode = L"CL", value = ThrustLimitText(limit), temperature.clear(); break;
        case 4:
            mode = L"FLX", value = ThrustLimitText(limit);
            if (in_.hasFlexTemp)
                temperature = degrees(in_.flexTemp);
            break;
        case 5: mode = L"MCT", value = ThrustLimitText(limit), temperature.clear(); break;
        case 6: mode = L"TOGA", value = ThrustLimitText(limit), temperature.clear(); break;
        default: break;
        }
    }
    // The colour is taken from the unit message each frame, so mode and value regain their normal
    // colour once an engine runs again after the dimmed XX.
    ConfigColor base = ColorSlot(USER_MESSAGE_FIRST + 3).base;
    if (in_.allEnginesOff) {
        temperature.clear();
        mode = value = L"XX";
        base = ColorSlot(QUADRANT_OFF).base;
    }
    SetBaseColor(USER_MESSAGE_FIRST + 0, base);
    SetBaseColor(USER_MESSAGE_FIRST + 1, base);
}

void EngineWarningDisplay::DrawUserMessages() {
    constexpr int kTank = 2, kUnit = 3, kAlphaFloor = 4, kLimit = 5;
    if (LayoutChanged()) {
        userMessages_[kUnit].label = units_ == UNITS_METRIC ? L"KG" : L"LB";
        const UserMessageItem& tank = userMessages_[kTank];
        unfedTankBox_ = MeasureAlignedCode(tank.label, USER_MESSAGE_FONT_FIRST + kTank, tank.position, tank.alignment);
    }
    // The blinking below overwrites this entry's base colour, so the configured one must be saved
    // first, and only once per loaded configuration.
    if (!limitMessageColorSaved_) {
        limitMessageColor_ = ColorSlot(USER_MESSAGE_FIRST + kLimit).base;
        limitMessageColorSaved_ = true;
    }
    UpdateThrustLimitTexts();
    userMessages_[kAlphaFloor].enabled = in_.alphaFloor ? 1 : 0;

    // One engine at or below idle N1 is enough, including one that is shut down.
    bool atIdle = false;
    for (int n = 0; n < EngineCount(); ++n)
        atIdle = atIdle || SimData::GetEngineVar624(n) <= in_.idleN1;
    if (in_.limitFlag && atIdle) {
        const double now = SimData::GetFrameTime();
        // Both clocks start together. From 100 s the message stays hidden until just after 101.
        // The colour cycle lasts one second: its own colour for the first half, the total fuel
        // colour for the second, then the cycle restarts.
        if (blinkStart_ == 0.0)
            blinkStart_ = blinkEnable_ = now;
        if (now > blinkEnable_ + 1.0)
            userMessages_[kLimit].enabled = 1;
        const bool own = now >= blinkStart_ && now < blinkStart_ + 0.5;
        SetBaseColor(USER_MESSAGE_FIRST + kLimit, own ? limitMessageColor_ : ColorSlot(INFO_FIRST + INFO_TOTAL_FUEL).base);
        if (now >= blinkStart_ + 1.0)
            blinkStart_ = now;
    } else {
        // Clearing both clocks gives the next occurrence its full one-second delay again.
        userMessages_[kLimit].enabled = 0;
        blinkStart_ = blinkEnable_ = 0.0;
    }

    if (in_.unfedTank) {
        // Draws only the left and bottom edges of the tank label's measured box, forming a corner
        // around it.
        const RectF& b = unfedTankBox_;
        const plat::gfx::Pen* pen = GetPen(QUADRANT_OFF);
        CurrentGraphics()->DrawLine(pen, b.X, b.Y, b.X, b.Y + b.Height);
        CurrentGraphics()->DrawLine(pen, b.X, b.Y + b.Height, b.X + b.Width, b.Y + b.Height);
    }
    // The base draws last, since it needs the labels, enabled flags and colours set above for this
    // frame.
    EicasDisplay::DrawUserMessages();
}
