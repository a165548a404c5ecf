/*
 * Runs the life cycle of the MCDU display: it registers the instance in gMcduDisplay, reads
 * colours, fonts and symbols from the configuration, follows power and brightness, and draws one
 * page per update. Key handlers only set currentPage_; Update notices that it differs from
 * drawnPage_, runs that page's entering operation, then draws contents, page and scratchpad in
 * that order. Brightness is held both here and in the shared cockpit block, and Update copies the
 * block's value in when the two differ. Revisions go to the temporary plan while
 * temporaryPlanShown_ is set, otherwise pages read the active plan.
 */
#include "mcdu/McduDisplay.h"

#include "core/GlobalObjects.h"
#include "core/SharedCockpitBlock.h"
#include "display/BoundedText.h"
#include "display/ConfigKeywords.h"
#include "display/ConfigReaders.h"
#include "fmgc/CompanyRouteList.h"
#include "fmgc/FlightPlan.h"
#include "fmgc/Fmgc.h"
#include "mcdu/McduPeers.h"

#include <algorithm>
#include <cwchar>

McduDisplay* gMcduDisplay = nullptr;

namespace {

struct ColourKey {
    const char* key;
    const char* fallback;
    int kind;
};
// LoadConfig indexes this table by colour slot, so its rows must stay in the order of the Colour
// enum. A missing row would still compile and leave null key pointers.
constexpr ColourKey kColourKeys[McduDisplay::kColourCount] = {
    {"ForegroundColor", "WHITE", COLOR_KIND_PEN_BRUSH}, {"BackgroundColor", "BLACK", COLOR_KIND_BRUSH},
    {"MainFontColor", "WHITE", COLOR_KIND_BRUSH},       {"SmallFontColor", "WHITE", COLOR_KIND_PEN_BRUSH},
    {"DataFontColor", "WHITE", COLOR_KIND_BRUSH},       {"TitleFontColor", "WHITE", COLOR_KIND_BRUSH},
    {"ScratchpadFontColor", "WHITE", COLOR_KIND_BRUSH}, {"BoxColor", "WHITE", COLOR_KIND_BRUSH},
    {"GreenColor", "GREEN", COLOR_KIND_BRUSH},          {"YellowColor", "YELLOW", COLOR_KIND_BRUSH},
    {"GreyColor", "GREY", COLOR_KIND_BRUSH},            {"MagentaColor", "MAGENTA", COLOR_KIND_BRUSH},
};

// Face, size and style keys of the eight fonts; a null size or style key takes the main font's.
struct FontKey {
    const char* face;
    const wchar_t* faceFallback;
    const char* size;
    const char* style;
};
// Indexed by FontId, so the rows follow that enum's order.
constexpr FontKey kFontKeys[McduDisplay::kFontCount] = {
    {"MainFont", L"Courier", "MainFontSize", "MainFontStyle"},
    {"SmallFont", L"Courier", "SmallFontSize", nullptr},
    {"DataFont", L"Courier", "DataFontSize", "DataFontStyle"},
    {"TitleFont", L"Courier", "TitleFontSize", nullptr},
    {"ScratchpadFont", L"Courier", "ScratchpadFontSize", nullptr},
    {"BoxFont", L"Arial", "BoxFontSize", "BoxFontStyle"},
    {"SymbolFont", L"Wingdings", "SymbolFontSize", "SymbolFontStyle"},
    {"ArrowFont", L"Arial", "ArrowFontSize", "ArrowFontStyle"},
};

// Only the configured code is range-checked: 7 or 65536 gives the fallback, 9633 is kept. The
// fallback is returned as it stands, so callers must pass a drawable one.
wchar_t ReadSpecialChar(const std::string& path, const std::string& section, const char* key, int fallback) {
    const int code = ReadConfigInt(path, section, key, fallback);
    // A character outside the basic plane or a control code would draw nothing useful.
    return code >= 32 && code <= 0xFFFF ? wchar_t(code) : wchar_t(fallback);
}

} // namespace

McduDisplay::McduDisplay(GaugeHeader*)
    : DisplayBase("FMC", kColourCount, kFontCount), routeList_(std::make_unique<CompanyRouteList>()) {
    FlightPlanWaypoint::Init(&progToWaypoint_);
    FlightPlanWaypoint::Init(&placeBearingFix1_);
    FlightPlanWaypoint::Init(&placeBearingFix2_);
    FlightPlanWaypoint::Init(&directLeg_);
    SetBrightness(1.0f);
    currentPage_ = McduPageId::McduMenu;
    BuildMcduPages();
    // Provisional positions for a 75-unit main font; ScaleToGauge recomputes lineY_ with the
    // configured size but leaves labelY_ alone. For row 0 the label lies at 145.5 - 0.4 * 143.3 =
    // 88.18 and the line at 145.5 + 26.25 = 171.75.
    for (int row = 0; row < McduPage::kRows; ++row) {
        labelY_[row] = kRowBase[row] - 0.4f * (kRowBase[1] - kRowBase[0]);
        lineY_[row] = kRowBase[row] + 0.35f * 75.0f;
    }
    gMcduDisplay = this;
}

McduDisplay::~McduDisplay() {
    // Another instance may have registered itself since; its pointer must survive this destructor.
    if (gMcduDisplay == this)
        gMcduDisplay = nullptr;
}

void McduDisplay::Clear() {
    // Before configuration the palette has no background colour to use, so the surface is cleared
    // to opaque black.
    if (CurrentGraphics())
        CurrentGraphics()->Clear(IsConfigured() ? ColorSlot(BackgroundColor).current : plat::gfx::MakeArgb(255, 0, 0, 0));
}

void McduDisplay::LoadConfig(const std::string& path) {
    DisplayBase::LoadCommonConfig(path);
    const std::string& s = SectionTag();
    for (int slot = 0; slot < kColourCount; ++slot) {
        ColorEntry& c = ColorSlot(slot);
        c.kind = kColourKeys[slot].kind;
        c.base = ReadConfigColorWithDefault(path, s, kColourKeys[slot].key, kColourKeys[slot].fallback);
        c.penWidth = slot == ForegroundColor ? ReadConfigFloat(path, s, "ForegroundThickness", 1.0f) : 0.0f;
    }
    // Must follow the loop above, which fills the base colours the palette is built from.
    RebuildPalette();
    // Read ahead of the loop because other fonts fall back on the main font's size and style.
    const int mainSize = ReadConfigPositiveInt(path, s, "MainFontSize", 75);
    const int mainStyle = ReadConfigKeyword(path, s, "MainFontStyle", int(kFontStyleWords.size()), kFontStyleWords, 0);
    for (int f = 0; f < kFontCount; ++f) {
        FontRecord& r = FontSlot(f);
        const std::wstring face = ReadConfigWideString(path, s, kFontKeys[f].face, kFontKeys[f].faceFallback);
        CopyBounded<wchar_t>(r.faceName, FontRecord::kFaceNameCapacity, face);
        // Fonts up to ScratchpadFont default to 75 whatever the main size is; the box, symbol and
        // arrow fonts default to the main size. With MainFontSize 60 and no other size keys,
        // DataFont gets 75 and BoxFont 60. The test relies on the order of FontId.
        r.size = f == MainFont ? mainSize : ReadConfigPositiveInt(path, s, kFontKeys[f].size, f <= ScratchpadFont ? 75 : mainSize);
        r.style = kFontKeys[f].style ? ReadConfigKeyword(path, s, kFontKeys[f].style, int(kFontStyleWords.size()),
                                                         kFontStyleWords, 0)
                                     : mainStyle;
    }
    CreateFonts();
    mandatoryChar_ = ReadSpecialChar(path, s, "MandatoryChar", 9633);
    arrowLeftChar_ = ReadSpecialChar(path, s, "ArrowLeftChar", 8592);
    arrowRightChar_ = ReadSpecialChar(path, s, "ArrowRightChar", 8594);
    arrowUpChar_ = ReadSpecialChar(path, s, "ArrowUpChar", 8593);
    arrowDownChar_ = ReadSpecialChar(path, s, "ArrowDownChar", 8595);
    DisplayBase::LoadConfig(path);
}

void McduDisplay::ScaleToGauge() {
    plat::gfx::Graphics* g = CurrentGraphics();
    if (g && SurfaceWidth() > 0 && SurfaceHeight() > 0) {
        // Without the reset, each call would multiply its scale onto the previous one.
        g->ResetTransform();
        g->ScaleTransform(float(SurfaceWidth()) / DesignWidth(), float(SurfaceHeight()) / DesignHeight());
    }
    CreateFonts();
    const float mainSize = float(FontSlot(MainFont).size);
    for (int row = 0; row < McduPage::kRows; ++row)
        lineY_[row] = kRowBase[row] + 0.35f * mainSize;
}

void McduDisplay::ApplyBrightness() {
    // The block gets the value too; otherwise the next Update would find a difference and put the
    // block's old brightness back.
    if (SharedCockpitBlock* block = mcdu::SharedBlock())
        block->McduBrightness = GetBrightness();
    RebuildPalette();
}

bool McduDisplay::IsPowered() { return mcdu::IsPowerAvailable(); }

// A loss of power empties the plans and leaves the A/C STATUS page. Only a loss: a cold start's
// unpowered first frames keep the flight that was restored.
void McduDisplay::UpdatePower() {
    // The base class goes first so that the state tested below is this update's.
    DisplayBase::UpdatePower();
    if (GetPowerState() != POWER_OFF) {
        poweredSinceReset_ = true;
        return;
    }
    if (!poweredSinceReset_)
        return;
    // Cleared before the reset, so a lasting outage empties the plans once and not on every
    // unpowered update.
    poweredSinceReset_ = false;
    if (gFmgc)
        gFmgc->ResetPlans(1);
    RebuildPagesAtStatus();
}

FlightPlan* McduDisplay::ShownPlan() {
    if (!gFmgc)
        return nullptr;
    return temporaryPlanShown_ ? gFmgc->GetTemporaryPlan() : gFmgc->GetActivePlan();
}

FlightPlanWaypoint* McduDisplay::RevisedRecord() {
    FlightPlan* plan = ShownPlan();
    // The sign is tested before the cast: -1 would turn into the index 4294967295.
    return plan && revisedLeg_ >= 0 ? plan->GetWaypoint(std::uint32_t(revisedLeg_)) : nullptr;
}

FlightPlan* McduDisplay::StartTemporaryPlan() {
    if (!gFmgc)
        return nullptr;
    // A further revision continues on the plan already shown; copying again would discard the
    // revisions made so far.
    if (!temporaryPlanShown_) {
        gFmgc->CopyActiveToTemporary();
        temporaryPlanShown_ = 1;
    }
    return gFmgc->GetTemporaryPlan();
}

void McduDisplay::Update() {
    DisplayBase::Update();
    if (SharedCockpitBlock* block = mcdu::SharedBlock()) {
        // On the first update that finds a shared block the display sets the block's brightness
        // instead of obeying it. In a cold cockpit the block gets 0 while the display still holds
        // 1 from its constructor, so the comparison below applies the dark value at once.
        if (!brightnessLinked_) {
            // An MCDU without power at its first update (a cold cockpit) stays dark until it fades in.
            block->McduBrightness = GetPowerState() == POWER_OFF ? 0.0f : 1.0f;
            brightnessLinked_ = true;
        }
        if (GetBrightness() != block->McduBrightness) {
            SetBrightness(block->McduBrightness);
            ApplyBrightness();
        }
    }
    // The surface's transform every draw (another display may share the graphics); the fonts
    // only when the surface changed, which DisplayBase::Update has handled above.
    if (IsConfigured() && CurrentGraphics() && SurfaceWidth() > 0 && SurfaceHeight() > 0) {
        CurrentGraphics()->ResetTransform();
        CurrentGraphics()->ScaleTransform(float(SurfaceWidth()) / DesignWidth(), float(SurfaceHeight()) / DesignHeight());
    }
    RefreshPerfPhaseFlags();
    // drawnPage_ still names the previous page while the entering operation runs. If that
    // operation sets currentPage_ back to it, no second entry takes place.
    if (currentPage_ != drawnPage_)
        EnterPage(currentPage_);
    // Taken after EnterPage, which may have changed the page. The copy also keeps drawnPage_
    // correct if drawing changes currentPage_: the new page then differs at the next Update and is
    // entered properly.
    const McduPageId page = currentPage_;
    // The pages of the INIT group all return to INIT A, including INIT A itself.
    if (page == McduPageId::InitA || page == McduPageId::InitB || page == McduPageId::Wind)
        returnPage_ = McduPageId::InitA;
    DrawPageContents(page);
    DrawPage();
    DrawScratchpad();
    drawnPage_ = page;
}

// The page's entering operation. One that refuses the page (a hold that cannot be made) goes back to
// the page it came from, which is drawn as it was left.
void McduDisplay::EnterPage(McduPageId page) {
    // Pages not listed need no preparation on entry; DIR TO, for example, fills its lines anew at
    // each draw.
    switch (page) {
    case McduPageId::FlightPlan: EnterFplnPage(); break;
    case McduPageId::LatRev: EnterLatRevPage(); break;
    case McduPageId::VertRev: EnterVertRevPage(); break;
    case McduPageId::Departure: EnterDeparturePage(); break;
    case McduPageId::Arrival: EnterArrivalPage(); break;
    case McduPageId::Hold: EnterHoldPage(); break;
    case McduPageId::Route: EnterRoutePage(); break;
    case McduPageId::RouteList: EnterRouteListPage(); break;
    default: break;
    }
}

// Runs on every update, before DrawPage, so a page can refresh its lines from current data first.
// Pages without a case here, such as the MCDU menu, show the lines already in their page record.
void McduDisplay::DrawPageContents(McduPageId page) {
    switch (page) {
    case McduPageId::FlightPlan: DrawFplnPage(); break;
    case McduPageId::DuplicateNames: DrawDuplicateNamesPage(); break;
    case McduPageId::InitA: DrawInitAPage(); break;
    case McduPageId::InitB: DrawInitBPage(); break;
    case McduPageId::PerfTakeOff: DrawPerfTakeOffPage(); break;
    case McduPageId::PerfClb: DrawPerfClbPage(); break;
    case McduPageId::PerfCrz: DrawPerfFlightPhasePage(); break;
    case McduPageId::PerfDes: DrawPerfDesPage(); break;
    case McduPageId::PerfAppr: DrawPerfApprPage(); break;
    case McduPageId::PerfGoAround: DrawPerfGoAroundPage(); break;
    case McduPageId::LatRev: DrawLatRevPage(); break;
    case McduPageId::VertRev: DrawVertRevPage(); break;
    case McduPageId::Departure: DrawDeparturePage(); break;
    case McduPageId::Arrival: DrawArrivalPage(); break;
    case McduPageId::DirTo: DrawDirToPage(); break;
    case McduPageId::Hold: DrawHoldPage(); break;
    case McduPageId::AcStatus: DrawAcStatusPage(); break;
    // The three database pages share one drawing routine.
    case McduPageId::DataWaypoint:
    case McduPageId::DataNavaid:
    case McduPageId::DataRunway: DrawDataIdentPage(); break;
    case McduPageId::Route: DrawRoutePage(); break;
    case McduPageId::RouteList: DrawRouteListPage(); break;
    case McduPageId::Wind: DrawWindPage(); break;
    case McduPageId::RadioNav: DrawRadioNavPage(); break;
    case McduPageId::DesForecast: DrawDesForecastPage(); break;
    case McduPageId::Prog: DrawProgPage(); break;
    case McduPageId::FuelPred: DrawFuelPredPage(); break;
    default: break;
    }
}
