// The page records: their static contents, the navigation between pages and the page keys.
#include "display/BoundedText.h"
#include "core/TextUtils.h"
#include "core/GlobalObjects.h"
#include "fmgc/FlightPlan.h"
#include "fmgc/Fmgc.h"
#include "mcdu/McduDisplay.h"
#include "mcdu/McduPeers.h"

#include <algorithm>

namespace {

using mcdu::L;
using mcdu::R;

// FMS phases the page keys test.
constexpr int kFmsPhaseDone = 8;

// The AIRPORT key alternates between the departure and the arrival end of the plan.
bool gAirportKeyShowsArrival = false;

// Zeroes the record, then sets the fields whose neutral value is not zero. Colour 0 would be a
// real slot and leg 0 a real plan record, so both need -1 to mean "none".
void ResetPage(McduPage& p) {
    p = McduPage{};
    for (int i = 0; i < McduPage::kLines; ++i) {
        p.lineColour[i] = -1;
        p.labelColour[i] = -1;
        p.handlers[i] = nullptr;
    }
    // With a count of one, OnNextPageKey wraps back to subpage 0 at once.
    p.subPageCount = 1;
    for (int& leg : p.rowLeg)
        leg = -1;
}

// Writes one line's static contents.
struct LineSpec {
    // The only field without a default: a line index from L() or R(), used unchecked as an array
    // index by Put.
    int line;
    const wchar_t* label = nullptr;
    const wchar_t* text = nullptr;
    int colour = -1;
    LineSelectHandler handler = nullptr;
};

// Null label or text keeps what the line already holds, while colour and handler are always
// overwritten. Writing a line a second time without naming its handler therefore removes the
// handler.
void Put(McduPage& p, const LineSpec& s) {
    if (s.label)
        CopyBounded(p.labelText[s.line], s.label);
    if (s.text)
        CopyBounded(p.lineText[s.line], s.text);
    p.lineColour[s.line] = s.colour;
    p.handlers[s.line] = s.handler;
}

} // namespace

// Brings the pages and the pilot's entries back to their starting state. It leaves currentPage_
// alone; RebuildPagesAtStatus and ResetForNewFlight choose the page afterwards.
void McduDisplay::BuildMcduPages() {
    for (McduPage& p : pages_)
        ResetPage(p);
    // Must follow the reset loop: the statics write only what differs from a blank record, and a
    // later reset would wipe them.
    ApplyPageStatics();
    InitDiscontinuityLeg();
    // Forgets the stored page, so a < RETURN pressed after the rebuild cannot lead back to a page
    // from before it.
    returnPage_ = McduPageId::None;
    clrMode_ = 0;
    temporaryPlanShown_ = 0;
    importedPlanPending_ = 0;
    drawnPage_ = McduPageId::None;

    // Writing 0 to the first character is enough to make each of these texts empty.
    coRouteName_[0] = flightNumber_[0] = alternateRouteText_[0] = alternateAirport_[0] = 0;
    initPosition_[0] = initPosition_[1] = 0.0;
    reserveFuelComputed_ = reservePercentComputed_ = 1;
    finalFuelComputed_ = finalTimeComputed_ = 1;
    routeFrom_[0] = routeTo_[0] = 0;
    routeListInsertable_ = 0;
    routeNames_.clear();
    routeIndex_ = 0;
    newRouteName_[0] = 0;
    routeLoaded_ = 0;
    dataRecordShown_ = 0;
    ResetRadioNavTuning();
    pilotWindShown_ = 0;
    // Only the entered mark is dropped here and the other fields of a wind keep their old values,
    // whereas the forecast rows below are replaced whole.
    for (PilotWind& wind : pilotWinds_)
        wind.entered = 0;
    for (ForecastRow& row : desForecastRows_)
        row = ForecastRow{};
    cabinRate_ = -350;
    fobSource_ = 0;

    // The approach QNH and temperature and the go-around hand-over outlive a rebuild.
    reductionAltitudeGenerated_ = accelerationAltitudeGenerated_ = 1;
    takeoffFlapConfig_ = -1;
    descentSpeedAuto_ = 0;
    predToAltitude_ = predToTime_ = predToDistance_ = -1;
    approachPhaseConfirm_ = 0;
}

// Writes the contents that do not depend on the flight: titles, fixed labels, placeholder texts,
// colours and key bindings. Lines given a label but no text start blank. It relies on pages fresh
// from ResetPage, because fields it does not name are left as they are.
void McduDisplay::ApplyPageStatics() {
    using P = McduPageId;
    const auto title = [&](P id, const wchar_t* text) { CopyBounded(Page(id).title, text); };
    // Lines are merged into the page one by one, so a page can be filled by several calls as long
    // as they name different lines.
    const auto put = [&](P id, std::initializer_list<LineSpec> lines) {
        for (const LineSpec& s : lines)
            Put(Page(id), s);
    };
    // Works only for pages whose opener stored returnPage_; with nothing stored the key does
    // nothing.
    constexpr auto Return = &McduDisplay::ReturnToPreviousPage;
    // For lines the pilot cannot change: the key refuses an entry and ignores an empty scratchpad.
    constexpr auto Fixed = &McduDisplay::OnFixedLine;

    title(P::McduMenu, L"MCDU MENU");
    put(P::McduMenu, {{L(1), nullptr, L"< FMGC", GreenColor, &McduDisplay::OnMenuFmgc},
                      {L(2), nullptr, L"< ACARS"},
                      {L(3), nullptr, L"< AIDS"},
                      {R(6), nullptr, L"RETURN >", -1, Return}});
    CopyBounded(Page(P::McduMenu).promptLine, L"SELECT DESIRED SYSTEM");

    put(P::AcStatus, {{L(1), L"ENG", nullptr, GreenColor},
                      {L(2), L"ACTIVE DATA BASE"},
                      {L(3), L"SECOND DATA BASE", L"NONE"},
                      {R(6), L"PERF FACTOR"},
                      {R(2), nullptr, nullptr, GreenColor}});

    title(P::DataWaypoint, L"WAYPOINT");
    title(P::DataNavaid, L"NAVAID");
    title(P::DataRunway, L"RUNWAY");
    for (P id : {P::DataWaypoint, P::DataNavaid, P::DataRunway})
        put(id, {{L(1), L"IDENT"}});

    title(P::Route, L"ROUTE");
    title(P::StoredRoute, L"STORED ROUTE");
    put(P::StoredRoute, {{L(1), L"CO RTE", L"NONE"},
                         {R(1), L"FROM/TO"},
                         {R(6), L"NEW", L"ROUTE >", -1, &McduDisplay::ShowNewRoutePage}});
    Page(P::StoredRoute).labelColour[R(6)] = MainFontColor;
    title(P::NewRoute, L"NEW ROUTE");
    put(P::NewRoute, {{L(1), L"CO RTE", nullptr, -1, &McduDisplay::OnNewRouteName},
                      {L(2), L"STORE", L"~ACTIVE F-PLN", MainFontColor, &McduDisplay::OnStoreActivePlan},
                      {L(3), L"STORE", L"~SECONDARY F-PLN", MainFontColor, &McduDisplay::OnStoreSecondaryPlan}});
    Page(P::NewRoute).bracketField[L(1)] = 1;
    Page(P::NewRoute).labelColour[L(2)] = MainFontColor;
    Page(P::NewRoute).labelColour[L(3)] = MainFontColor;
    put(P::RouteList, {{L(6), nullptr, L"< RETURN", -1, Return}});

    title(P::InitA, L"INIT");
    put(P::InitA, {{L(1), L"CO RTE", L"XXXXXXXX", -1, &McduDisplay::OnInitACoRte},
                   {L(2), L"ALTN RTE", L" - - - -  - - - - - -", -1, &McduDisplay::OnInitAAltnRte},
                   {L(3), L"FLT NBR", L"XXXXXXXX", -1, &McduDisplay::OnInitAFltNbr},
                   {L(4), L"LAT", L" - - - -  - - ", -1, &McduDisplay::OnInitALat},
                   {L(5), L"COST INDEX", L" - - - ", -1, &McduDisplay::OnCostIndex},
                   {L(6), L"CRZ FL/TEMP", nullptr, -1, &McduDisplay::OnInitACrzFlTemp},
                   {R(1), L"FROM/TO", L"XXXX/XXXX", -1, &McduDisplay::OnInitAFromTo},
                   {R(2), L"ALTN", L" - - - - - ", -1, &McduDisplay::OnInitAAltn},
                   {R(3), nullptr, nullptr, BoxColor, &McduDisplay::OnInitAAlignIrs},
                   {R(4), L"LONG", L" - - - -  - - ", -1, &McduDisplay::OnInitALong},
                   {R(5), nullptr, L"WIND >", -1, &McduDisplay::ShowWindPage},
                   {R(6), L"TROPO", nullptr, -1, &McduDisplay::OnInitATropo}});
    for (int line : {L(1), L(3), R(1)})
        Page(P::InitA).mandatory[line] = 1;
    Page(P::InitA).smallFont[R(6)] = 1;
    // INIT A and INIT B count as two subpages of one page, but they are separate records.
    // OnNextPageKey switches between the two page ids and never moves subPage on either.
    Page(P::InitA).subPageCount = 2;

    title(P::InitB, L"INIT");
    put(P::InitB, {{L(1), L"TAXI", nullptr, -1, &McduDisplay::OnInitBTaxi},
                   {L(2), L"TRIP/TIME", L" - - . - / - - - - ", GreenColor, Fixed},
                   {L(3), L"RTE RSV / %", nullptr, -1, &McduDisplay::OnRteRsv},
                   {L(4), L"ALTN/TIME", L" - - . - / - - - - ", GreenColor, Fixed},
                   {L(5), L"FINAL/TIME", L" - - . - / - - - - ", -1, &McduDisplay::OnFinalTime},
                   {L(6), L"EXTRA/TIME", L" - - . - / - - - - ", GreenColor, Fixed},
                   {R(1), L"ZFWCG/ZFW", L"25.0/ XX.X", -1, &McduDisplay::OnInitBZfwCgZfw},
                   {R(4), L"TOW", L" - - . -", GreenColor, Fixed},
                   {R(5), L"LW", L" - - . -", GreenColor, Fixed}});
    for (int line : {L(1), L(2), L(6), R(1), R(4), R(5)})
        Page(P::InitB).smallFont[line] = 1;
    Page(P::InitB).mandatory[R(1)] = 1;
    Page(P::InitB).subPageCount = 2;

    // One handler serves all four wind lines and tells them apart by the line index that
    // PressLineSelectKey passes.
    constexpr auto WindLevel = &McduDisplay::OnWindLevel;
    put(P::Wind, {{L(1), nullptr, nullptr, -1, WindLevel},
                  {L(2), nullptr, nullptr, -1, WindLevel},
                  {L(3), nullptr, nullptr, -1, WindLevel},
                  {L(4), L"CRZ FL", nullptr, -1, WindLevel},
                  {R(6), nullptr, L"INSERT*", BoxColor, &McduDisplay::OnWindInsert}});
    // smallFont, labelCentred, mandatory and the subpage fields are not touched by ClearPageLines,
    // so setting them once here lasts until the next rebuild.
    Page(P::Wind).labelCentred[L(4)] = 1;
    Page(P::Wind).entered[R(6)] = 1;

    title(P::RadioNav, L"RADIO NAV");
    put(P::RadioNav, {{L(1), L"VOR1 / FREQ", nullptr, -1, &McduDisplay::OnRadioNavVor1},
                      {L(2), L"CRS", nullptr, -1, &McduDisplay::OnRadioNavCourse1},
                      {L(3), L"ILS / FREQ", nullptr, -1, &McduDisplay::OnRadioNavIls},
                      {L(4), L"CRS", nullptr, -1, &McduDisplay::OnRadioNavCourse1},
                      {L(5), L"ADF1 / FREQ", nullptr, -1, &McduDisplay::OnRadioNavAdf1},
                      {L(6), nullptr, L"ADF1 BFO", BoxColor, &McduDisplay::OnRadioNavAdfBfo},
                      {R(1), L"FREQ / VOR2", nullptr, -1, &McduDisplay::OnRadioNavVor2},
                      {R(2), L"CRS", nullptr, -1, &McduDisplay::OnRadioNavCourse2}});
    Page(P::RadioNav).bracketField[L(2)] = 1;
    Page(P::RadioNav).bracketField[R(2)] = 1;

    title(P::DuplicateNames, L"DUPLICATE NAMES");
    put(P::DuplicateNames, {{L(6), nullptr, L"< RETURN", -1, Return}});

    constexpr auto Next = &McduDisplay::OnNextPhase;
    put(P::PerfTakeOff, {{L(1), L"V1", L"XXX", -1, &McduDisplay::OnTakeOffV1},
                         {L(2), L"VR", L"XXX", -1, &McduDisplay::OnTakeOffVr},
                         {L(3), L"V2", L"XXX", -1, &McduDisplay::OnTakeOffV2},
                         {L(4), L"TRANS ALT", nullptr, -1, &McduDisplay::OnTransAlt},
                         {L(5), L"THR RED/ACC", nullptr, -1, &McduDisplay::OnThrRedAcc},
                         {R(1), L"RWY"},
                         {R(2), L"TO SHIFT", nullptr, -1, &McduDisplay::OnTakeOffShift},
                         {R(3), L"FLAPS/THS", L"[    ] / [    ]", -1, &McduDisplay::OnTakeOffFlapsThs},
                         {R(4), L"FLEX TO TEMP", nullptr, -1, &McduDisplay::OnTakeOffFlexTemp},
                         {R(5), L"ENG OUT ACC", nullptr, -1, &McduDisplay::OnEngOutAcc},
                         {R(6), L"NEXT", L"PHASE >", -1, Next}});
    for (int line : {L(1), L(2), L(3)})
        Page(P::PerfTakeOff).mandatory[line] = 1;
    Page(P::PerfTakeOff).smallFont[R(5)] = 1;

    // The climb and cruise pages differ only in their ECON and speed handlers and in 2R, which is
    // left out here and added for each page below.
    const auto climbOrCruise = [&](P id, LineSelectHandler econ, LineSelectHandler speed) {
        put(id, {{L(1), L"ACT MODE", nullptr, GreenColor},
                 {L(2), L"CI", nullptr, -1, &McduDisplay::OnCostIndex},
                 {L(3), L"ECON", nullptr, GreenColor, econ},
                 {L(4), L"SPD/MACH", nullptr, -1, speed},
                 {R(1), L"DEST EFOB"},
                 {R(6), L"NEXT", L"PHASE >", -1, Next}});
        Page(id).smallFont[L(3)] = 1;
        // 5L gets no static text on these pages, but its font is fixed here so that whatever is
        // written there later appears small.
        Page(id).smallFont[L(5)] = 1;
    };
    climbOrCruise(P::PerfClb, &McduDisplay::OnPerfClbEcon, &McduDisplay::OnPerfClbSpeed);
    climbOrCruise(P::PerfCrz, &McduDisplay::OnPerfCrzEcon, &McduDisplay::OnPerfCrzSpeed);
    // Names 2R alone, so everything climbOrCruise wrote to the page stays in place.
    put(P::PerfClb, {{R(2), nullptr, nullptr, -1, &McduDisplay::OnPerfClbPredTo}});
    put(P::PerfCrz, {{R(2), L"DES", L"FORECAST >", -1, &McduDisplay::ShowDesForecastPage}});
    put(P::PerfDes, {{L(1), L"ACT MODE", nullptr, GreenColor},
                     {L(2), L"CI", nullptr, -1, &McduDisplay::OnCostIndex},
                     {L(3), L"ECON", nullptr, GreenColor, &McduDisplay::OnPerfDesSpeed},
                     {R(1), L"DEST EFOB"},
                     {R(2), nullptr, nullptr, -1, &McduDisplay::OnPerfDesPredTo},
                     {R(6), L"NEXT", L"PHASE >", -1, Next}});
    Page(P::PerfDes).smallFont[L(3)] = 1;
    Page(P::PerfDes).smallFont[L(5)] = 1;

    put(P::PerfAppr, {{L(1), L"QNH", nullptr, -1, &McduDisplay::OnApprQnh},
                      {L(2), L"TEMP", L"[    ]", -1, &McduDisplay::OnApprTemp},
                      {L(3), L"MAG WIND", L"[    ]", -1, &McduDisplay::OnApprMagWind},
                      {L(4), L"TRANS ALT", nullptr, -1, &McduDisplay::OnTransAlt},
                      {L(5), L"VAPP", nullptr, -1, &McduDisplay::OnApprVapp},
                      {L(6), L"PREV", L"< PHASE", -1, &McduDisplay::OnPrevPhase},
                      {R(1), L"FINAL"},
                      {R(2), L"MDA", nullptr, -1, &McduDisplay::OnApprMda},
                      {R(3), L"DH", nullptr, -1, &McduDisplay::OnApprDh},
                      {R(4), L"LDG CONF", L"CONF 3*", -1, &McduDisplay::OnApprConf3},
                      {R(5), nullptr, L"FULL", -1, &McduDisplay::OnApprConfFull},
                      {R(6), L"NEXT", L"PHASE >", -1, Next}});
    Page(P::PerfAppr).smallFont[R(4)] = 1;

    title(P::DesForecast, L"DES FORECAST");
    constexpr auto ForecastWind = &McduDisplay::OnDesForecastWind;
    // Only 1L has a label; it heads the column for all four wind lines, which share one handler.
    put(P::DesForecast, {{L(1), L"WIND/ALT", nullptr, -1, ForecastWind},
                         {L(2), nullptr, nullptr, -1, ForecastWind},
                         {L(3), nullptr, nullptr, -1, ForecastWind},
                         {L(4), nullptr, nullptr, -1, ForecastWind},
                         {L(6), nullptr, L"< RETURN", -1, Return},
                         {R(1), nullptr, L"CAB RATE", SmallFontColor},
                         {R(2), L"[FT/MN]", nullptr, -1, &McduDisplay::OnDesForecastCabRate}});
    Page(P::DesForecast).smallFont[R(1)] = 1;
    put(P::PerfGoAround, {{L(5), L"THR RED/ACC", nullptr, -1, &McduDisplay::OnThrRedAcc},
                          {R(5), L"ENG OUT ACC", nullptr, -1, &McduDisplay::OnEngOutAcc}});

    // Leads to F-PLN directly instead of through returnPage_. That field holds a single page and
    // is overwritten when HOLD is opened from here, so it could not be relied on for the way out.
    put(P::LatRev, {{L(6), nullptr, L"< RETURN", -1, &McduDisplay::OnFplnKey}});
    put(P::VertRev, {{L(1), L"EFOB=-.--"}, {R(1), L"EXTRA=-.--"}, {L(5), L"WIND"},
                     {L(6), nullptr, L"< RETURN", -1, Return}});
    // Departure and arrival are reached from LAT REV, and their openers store no return page, so
    // the way back is bound by name.
    put(P::Departure, {{L(6), nullptr, L"< RETURN", -1, &McduDisplay::ShowLatRevPage}});
    put(P::Arrival, {{L(6), nullptr, L"< RETURN", -1, &McduDisplay::ShowLatRevPage}});

    title(P::DataIndex, L"DATA INDEX");
    constexpr auto NavData = &McduDisplay::OnDataIndexNavData;
    // The first three keys share a handler and are told apart by line index 0, 1 or 2.
    put(P::DataIndex, {{L(1), nullptr, L"< WAYPOINTS", -1, NavData},
                       {L(2), nullptr, L"< NAVAIDS", -1, NavData},
                       {L(3), nullptr, L"< RUNWAYS", -1, NavData},
                       {L(4), nullptr, L"< ROUTES", -1, &McduDisplay::ShowRoutePage},
                       {L(5), nullptr, L"< A/C STATUS", -1, &McduDisplay::ShowAcStatusPage},
                       {L(6), L"SAVE", L"< FMGC", GreyColor, &McduDisplay::OnDataIndexSaveFmgc},
                       {R(1), L"STORED", L"WAYPOINTS >"},
                       {R(2), L"STORED", L"NAVAIDS >"},
                       {R(3), L"STORED", L"RUNWAYS >"},
                       {R(4), L"STORED", L"ROUTES >", -1, &McduDisplay::ShowStoredRoutePage},
                       {R(5), L"POSITION", L"MONITOR >"},
                       {R(6), L"IMPORT", L"FS FPLN >", GreyColor, &McduDisplay::OnImportFsFlightPlan}});
    Page(P::DataIndex).labelColour[L(6)] = GreyColor;
    Page(P::DataIndex).labelColour[R(6)] = GreyColor;

    put(P::Prog, {{L(1), L"CRZ", nullptr, -1, &McduDisplay::OnProgCrzFl},
                  {L(2), nullptr, L"* SEND POS"},
                  {L(3), L"UPDATE AT", L"*[    ]"},
                  {L(4), L"BRG/DIST", L"---\u00B0/----"},
                  {L(6), L"REQUIRED", L"2.07NM"},
                  {R(1), L"REC MAX", nullptr, MagentaColor},
                  {R(4), nullptr, L"TO [     ]", -1, &McduDisplay::OnProgBrgDistTo},
                  {R(6), L"ESTIMATED", L"0.40NM", GreenColor}});
    put(P::DirTo, {{L(1), L"DIR TO", L"*[        ]", -1, &McduDisplay::OnDirToEntry}});

    title(P::FuelPred, L"FUEL PRED");
    put(P::FuelPred, {{L(1), L"AT"},
                      {L(2), nullptr, L"- - - -"},
                      {L(3), L"GW / CG", nullptr, -1, &McduDisplay::OnFuelPredGwCg},
                      {L(4), L"RTE RSV / %", nullptr, -1, &McduDisplay::OnRteRsv},
                      {L(5), L"FINAL/TIME", L" - - . - / - - - - ", -1, &McduDisplay::OnFinalTime},
                      {L(6), L"EXTRA/TIME", L" - - . - / - - - - ", GreenColor, Fixed},
                      {R(1), L"EFOB"},
                      {R(2), nullptr, L"--.-"},
                      {R(3), L"FOB", nullptr, -1, &McduDisplay::OnFuelPredFob},
                      {R(4), L"CRZ TEMP/TROPO"}});
    Page(P::FuelPred).smallFont[L(6)] = 1;

    put(P::Hold, {{L(1), L"INB CRS", nullptr, -1, &McduDisplay::OnHoldInbCrs},
                  {L(2), L"TURN", nullptr, -1, &McduDisplay::OnHoldTurn},
                  {L(3), L"TIME/DIST", nullptr, -1, &McduDisplay::OnHoldTimeDist}});
}

void McduDisplay::RebuildPagesAtStatus() {
    BuildMcduPages();
    currentPage_ = McduPageId::AcStatus;
}

// Unlike RebuildPagesAtStatus this also resets the plans, provided the FMGC exists, and it ends on
// the menu rather than on the status page.
void McduDisplay::ResetForNewFlight() {
    BuildMcduPages();
    if (gFmgc)
        gFmgc->ResetPlans(0);
    currentPage_ = McduPageId::McduMenu;
}

// Prepares the one record that is inserted wherever a plan needs a break. Database id -1 marks it
// as having no row in the navigation database.
void McduDisplay::InitDiscontinuityLeg() {
    FlightPlanWaypoint::Init(&discontinuityLeg_);
    discontinuityLeg_.uid = NextUniqueId();
    discontinuityLeg_.databaseId = -1;
    CopyBounded(discontinuityLeg_.name, L"F-PLN DISCONTINUITY");
    discontinuityLeg_.legType = LegDiscontinuity;
}

// Call this before inserting the shared record, so that two discontinuities never carry the same
// id. It both stores and returns the new one.
std::uint32_t McduDisplay::RenewDiscontinuityId() { return discontinuityLeg_.uid = NextUniqueId(); }

// Translates a lookup kind into the leg type of a plan record. Kinds 1 and 2 both give type 1, 4
// gives 2 and 16 gives 4; anything else, such as 32 for an ILS, gives 0.
int McduDisplay::NavKindToWaypointType(int kind) {
    switch (kind) {
    case 1:
    case 2: return 1;
    case 4: return 2;
    case 16: return 4;
    default: return 0;
    }
}

// Builds a plan record from a lookup result. Init comes first so that the fields a candidate does
// not have, such as the airway, start from a defined state. A pilot-made point keeps its database
// id of -1.
FlightPlanWaypoint McduDisplay::WaypointFromCandidate(const WaypointCandidate& candidate) {
    FlightPlanWaypoint record;
    FlightPlanWaypoint::Init(&record);
    CopyBounded(record.name, candidate.ident);
    record.databaseId = candidate.databaseId;
    record.legType = NavKindToWaypointType(candidate.kind);
    record.latitude = candidate.latitude;
    record.longitude = candidate.longitude;
    // The candidate's elevation is in feet and is passed on without conversion.
    record.altitude = candidate.elevation;
    return record;
}

// Returns null both for an index outside 0 to 11 and for a key without a function, so a caller
// needs just one test.
LineSelectHandler McduDisplay::GetLineSelectHandler(int line) {
    if (line < 0 || line >= McduPage::kLines)
        return nullptr;
    return CurrentPage().handlers[line];
}

// The line index is handed on to the handler, which is what lets several keys share one member
// function. The handler is looked up on the page shown now and may itself change the page.
void McduDisplay::PressLineSelectKey(int line) {
    if (LineSelectHandler handler = GetLineSelectHandler(line))
        (this->*handler)(line);
}

// Writes to the page shown at the time of the call; an index outside 0 to 11 is ignored.
void McduDisplay::SetLineText(int line, std::wstring_view text) {
    if (line >= 0 && line < McduPage::kLines)
        CopyBounded(CurrentPage().lineText[line], text);
}

void McduDisplay::SetLabelText(int line, std::wstring_view text) {
    if (line >= 0 && line < McduPage::kLines)
        CopyBounded(CurrentPage().labelText[line], text);
}

void McduDisplay::ClearPageLines(int rows) {
    McduPage& p = CurrentPage();
    for (int r = 0; r < std::min(rows, int(McduPage::kRows)); ++r) {
        for (int line : {r, r + 6}) {
            p.lineText[line][0] = 0;
            p.labelText[line][0] = 0;
            p.lineColour[line] = -1;
            p.labelColour[line] = -1;
            p.entered[line] = 0;
            p.hidden[line] = 0;
            p.bracketField[line] = 0;
            // Handlers go with the texts; otherwise a key whose prompt is gone would still act.
            p.handlers[line] = nullptr;
        }
    }
    // Only the arrows are dropped. scrollOffset is kept, so refilling a list does not move it back
    // to the top.
    p.scrollArrows = 0;
}

// Takes over 6L and 6R of the current page and does not keep what was there. When the temporary
// plan has gone, the page must write its own row 6 again.
void McduDisplay::ShowEraseInsertPrompts() {
    McduPage& p = CurrentPage();
    CopyBounded(p.lineText[L(6)], L"~ERASE");
    p.lineColour[L(6)] = BoxColor;
    // A hidden mark left from earlier use of the line would otherwise still apply to the new
    // prompt.
    p.hidden[L(6)] = 0;
    p.handlers[L(6)] = &McduDisplay::EraseTemporaryPlan;
    p.labelText[R(6)][0] = 0;
    CopyBounded(p.lineText[R(6)], L"INSERT*");
    p.lineColour[R(6)] = BoxColor;
    p.hidden[R(6)] = 0;
    p.handlers[R(6)] = &McduDisplay::InsertTemporaryPlan;
}

// There is a single buffer for all lines and pages, so a second save before RestoreLineText
// replaces the first.
void McduDisplay::SaveLineText(int line) {
    if (line >= 0 && line < McduPage::kLines)
        CopyBounded(savedLine_, CurrentPage().lineText[line]);
}

// Restores into whatever page is current by then, so the page must not change between saving and
// restoring.
void McduDisplay::RestoreLineText(int line) { SetLineText(line, savedLine_); }

// Goes back one level only. The stored page is used up by the first press, and another press does
// nothing until some page stores a new one.
void McduDisplay::ReturnToPreviousPage(int) {
    if (returnPage_ == McduPageId::None)
        return;
    currentPage_ = returnPage_;
    returnPage_ = McduPageId::None;
}

void McduDisplay::OnMenuFmgc(int) {
    if (!gFmgc)
        return;
    // A finished flight starts over: phase 8 becomes 1, and the next test then opens INIT A.
    if (gFmgc->GetFmsPhase() == kFmsPhaseDone)
        gFmgc->SetFmsPhase(1);
    if (gFmgc->GetFmsPhase() < 3)
        currentPage_ = McduPageId::InitA;
    // Still being on the menu means that the phase was 3 or later. In phase 5 with a plan loaded
    // this leads to F-PLN, without one to PROG.
    if (currentPage_ == McduPageId::McduMenu)
        currentPage_ = gFmgc->GetActivePlan()->GetWaypointCount() > 0 ? McduPageId::FlightPlan : McduPageId::Prog;
}

void McduDisplay::OnFixedLine(int) {
    if (HasScratchpadText())
        ShowMessage(L"NOT ALLOWED");
}

void McduDisplay::ShowAcStatusPage(int) { currentPage_ = McduPageId::AcStatus; }
void McduDisplay::ShowWindPage(int) { currentPage_ = McduPageId::Wind; }
void McduDisplay::ShowLatRevPage(int) { currentPage_ = McduPageId::LatRev; }
void McduDisplay::ShowDeparturePage(int) { currentPage_ = McduPageId::Departure; }
void McduDisplay::ShowArrivalPage(int) { currentPage_ = McduPageId::Arrival; }
void McduDisplay::ShowRoutePage(int) { currentPage_ = McduPageId::Route; }
void McduDisplay::ShowStoredRoutePage(int) { currentPage_ = McduPageId::StoredRoute; }
void McduDisplay::ShowNewRoutePage(int) { currentPage_ = McduPageId::NewRoute; }
void McduDisplay::ShowDesForecastPage(int) {
    // DES FORECAST binds its < RETURN to ReturnToPreviousPage, so the page left here has to be
    // stored.
    returnPage_ = currentPage_;
    currentPage_ = McduPageId::DesForecast;
}

// --- Page keys -----------------------------------------------------------------------------------

void McduDisplay::OnMenuKey(int) { currentPage_ = McduPageId::McduMenu; }

// INIT is available before phase 3 only, and from then on the key has no effect. A finished flight
// is set back to phase 1 first and therefore passes the test.
void McduDisplay::OnInitKey(int) {
    if (!gFmgc)
        return;
    if (gFmgc->GetFmsPhase() == kFmsPhaseDone)
        gFmgc->SetFmsPhase(1);
    if (gFmgc->GetFmsPhase() < 3)
        currentPage_ = McduPageId::InitA;
}

void McduDisplay::OnDirKey(int) {
    // Works only in the air and with at least four records in the active plan.
    if (gFmgc && !mcdu::IsOnGround() && gFmgc->GetActivePlan()->GetWaypointCount() > 3)
        currentPage_ = McduPageId::DirTo;
}

// Opens the performance page of the current phase. The restart of a finished flight must precede
// the switch, since phase 8 has no case there and the key would do nothing.
void McduDisplay::OnPerfKey(int) {
    if (!gFmgc)
        return;
    if (gFmgc->GetFmsPhase() == kFmsPhaseDone)
        gFmgc->SetFmsPhase(1);
    switch (gFmgc->GetFmsPhase()) {
    case 1:
    case 2: currentPage_ = McduPageId::PerfTakeOff; break;
    case 3: currentPage_ = McduPageId::PerfClb; break;
    case 4: currentPage_ = McduPageId::PerfCrz; break;
    case 5: currentPage_ = McduPageId::PerfDes; break;
    case 6: currentPage_ = McduPageId::PerfAppr; break;
    case 7: currentPage_ = McduPageId::PerfGoAround; break;
    default: break;
    }
}

void McduDisplay::OnProgKey(int) { currentPage_ = McduPageId::Prog; }
void McduDisplay::OnDataKey(int) { currentPage_ = McduPageId::DataIndex; }
void McduDisplay::OnRadNavKey(int) { currentPage_ = McduPageId::RadioNav; }
void McduDisplay::OnFuelPredKey(int) { currentPage_ = McduPageId::FuelPred; }

// Also serves as the < RETURN key of LAT REV. With an empty active plan the page stays as it is.
void McduDisplay::OnFplnKey(int) {
    if (gFmgc && gFmgc->GetActivePlan()->GetWaypointCount() > 0)
        currentPage_ = McduPageId::FlightPlan;
}

void McduDisplay::OnAirportKey(int) {
    FlightPlan* plan = ShownPlan();
    if (!plan || plan->GetWaypointCount() == 0)
        return;
    currentPage_ = McduPageId::FlightPlan;
    const int departure = int(plan->GetDepartureIndex());
    const int arrival = int(plan->GetArrivalIndex());
    // Starting four records before the destination puts it fifth in the list: with the arrival at
    // 12 the offset is 8. A short plan, with the arrival at 2 and the departure at 0, would give
    // -2 and is held at the departure.
    Page(McduPageId::FlightPlan).scrollOffset = gAirportKeyShowsArrival ? std::max(arrival - 4, departure) : departure;
    // Flipped only when the list has really been moved, so a press without a plan does not use up
    // a turn. The first press shows the departure.
    gAirportKeyShowsArrival = !gAirportKeyShowsArrival;
}

void McduDisplay::OnNextPageKey(int) {
    switch (currentPage_) {
    case McduPageId::RouteList: ShowNextStoredRoute(); break;
    case McduPageId::InitA:
        // INIT B opens only with all engines off; otherwise the key leaves INIT A on the screen.
        if (mcdu::AreAllEnginesOff())
            currentPage_ = McduPageId::InitB;
        break;
    case McduPageId::InitB: currentPage_ = McduPageId::InitA; break;
    default: {
        McduPage& p = CurrentPage();
        // Steps through the subpages and wraps around: a count of 2 gives 0, 1, 0.
        p.subPage = p.subPage + 1 >= p.subPageCount ? 0 : p.subPage + 1;
        break;
    }
    }
}

// Moves a leg list by one record, +1 towards later records and -1 towards earlier ones, then goes
// on in the same direction past records that may not head the list.
void McduDisplay::ScrollLegList(int direction) {
    McduPage& p = CurrentPage();
    const int bit = direction > 0 ? 1 : 2;
    // The arrow shown is the permission to scroll: bit 1 for up, bit 2 for down. The limit at the
    // end of the list depends on whoever sets these bits.
    if (!(p.scrollArrows & bit))
        return;
    p.scrollOffset = std::max(0, p.scrollOffset + direction);
    const FlightPlan* plan = ShownPlan();
    if (!plan)
        return;
    // Computed points and hold records are never the first line.
    for (;;) {
        const FlightPlanWaypoint* w = plan->GetWaypoint(std::uint32_t(p.scrollOffset));
        // A null record means that the offset has run past the plan, which ends the search. If
        // records 5 and 6 are a computed point and a hold, scrolling up from 4 stops at 7.
        if (!w || (w->legType != LegComputedPoint && w->legType != LegHold))
            break;
        const int next = p.scrollOffset + direction;
        // Stops at the top of the plan, since a negative offset would turn into a huge index when
        // cast to unsigned.
        if (next < 0)
            break;
        p.scrollOffset = next;
    }
}

// The up arrow raises the offset and so moves towards later entries. On INIT A it slews the
// position instead of scrolling.
void McduDisplay::OnUpArrowKey(int) {
    McduPage& p = CurrentPage();
    switch (currentPage_) {
    case McduPageId::Route:
    case McduPageId::RouteList:
        // The route pages move by two entries a press and the default case by one. Both need the
        // arrow to be shown.
        if (p.scrollArrows & 1)
            p.scrollOffset += 2;
        break;
    case McduPageId::InitA: SlewInitPosition(+1); break;
    case McduPageId::FlightPlan:
    case McduPageId::DirTo: ScrollLegList(+1); break;
    default:
        if (p.scrollArrows & 1)
            ++p.scrollOffset;
        break;
    }
}

// The counterpart of OnUpArrowKey: it lowers the offset and tests the other arrow bit.
void McduDisplay::OnDownArrowKey(int) {
    McduPage& p = CurrentPage();
    switch (currentPage_) {
    case McduPageId::Route:
    case McduPageId::RouteList:
        if (p.scrollArrows & 2)
            p.scrollOffset = std::max(0, p.scrollOffset - 2);
        break;
    case McduPageId::InitA: SlewInitPosition(-1); break;
    case McduPageId::FlightPlan:
    case McduPageId::DirTo: ScrollLegList(-1); break;
    default:
        if (p.scrollArrows & 2)
            p.scrollOffset = std::max(0, p.scrollOffset - 1);
        break;
    }
}
