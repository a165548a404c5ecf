// The multipurpose control and display unit: the glass display of the "MCDU" gauge and the state
// machine of its 33 pages, the scratchpad with its one message, the line-select keys bound per page,
// and the waypoint entries that look idents up in the navigation database.
//
// One instance for the process, owned by the MCDU gauge and reached through gMcduDisplay. Everything
// runs on the gauge thread. Key handlers change the page; the change takes effect at the next Update.
// The implementation is split by concern: McduDisplay.cpp (life cycle, configuration, update),
// McduPages.cpp (page records, navigation, page keys), McduScratchpad.cpp, McduEntryParsers.cpp,
// McduDrawing.cpp, McduFlightPlanPage.cpp (F-PLN), McduDuplicateNames.cpp, McduInitAPage.cpp,
// McduInitBPage.cpp, McduPerfPages.cpp (TAKE OFF, APPR, GO AROUND and what the PERF pages share),
// McduPerfPhasePages.cpp (CLB, CRZ, DES), McduLatRevPage.cpp, McduAirwayPath.cpp (VIA/GO TO),
// McduVertRevPage.cpp, McduHoldPage.cpp, McduDirToPage.cpp, McduProcedurePages.cpp (DEPARTURE and
// ARRIVAL), McduProcedureLoaders.cpp (their runway, procedure and leg loaders), McduRadioNavPage.cpp,
// McduDataPages.cpp (DATA INDEX, the database pages, the GPS plan import, A/C STATUS),
// McduRoutePages.cpp, McduProgPages.cpp (PROG and FUEL PRED), McduForecastPages.cpp (DES FORECAST and
// WIND) and McduState.cpp (the flight state file).
#pragma once

#include "display/DisplayBase.h"
#include "fmgc/FlightPlanWaypoint.h"
#include "fmgc/PlanRunway.h"
#include "fmgc/ProcedureRecord.h"
#include "mcdu/McduPage.h"
#include "platform/gfx/Types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CompanyRouteList;
class FlightPlan;
struct GaugeHeader;
struct MapItem;

class McduDisplay : public DisplayBase {
public:
    // Colour slots, in configuration order.
    enum Colour : int {
        ForegroundColor,
        BackgroundColor,
        MainFontColor,
        SmallFontColor,
        DataFontColor,
        TitleFontColor,
        ScratchpadFontColor,
        BoxColor,
        GreenColor,
        YellowColor,
        GreyColor,
        MagentaColor,
        kColourCount,
    };
    enum FontId : int { MainFont, SmallFont, DataFont, TitleFont, ScratchpadFont, BoxFont, SymbolFont, ArrowFont, kFontCount };

    static constexpr int kCandidateCapacity = 20;
    static constexpr int kTextCapacity = McduPage::kTextCapacity;
    static constexpr int kSubPageMark = 224; // the symbol font's sub-page mark
    static constexpr float kScratchpadY = 1000.0f;
    static constexpr float kTitleY = -10.0f;
    static constexpr float kRowBase[McduPage::kRows] = {145.5f, 288.8f, 432.1f, 575.4f, 718.7f, 862.0f};

    explicit McduDisplay(GaugeHeader* gauge = nullptr);
    ~McduDisplay() override;

    // --- Display slots -------------------------------------------------------------------------
    void Clear() override;
    void Update() override;
    void LoadConfig(const std::string& path) override;
    void UpdatePower() override;
    bool IsPowered() override;
    void ScaleToGauge() override;
    void ApplyBrightness() override;

    // --- Pages ---------------------------------------------------------------------------------
    void BuildMcduPages();
    void RebuildPagesAtStatus();
    void ResetForNewFlight();
    McduPageId GetCurrentPage() const { return currentPage_; }
    void SetCurrentPage(McduPageId page) { currentPage_ = page; }
    McduPage& Page(McduPageId id) { return pages_[int(id)]; }
    McduPage& CurrentPage() { return pages_[int(currentPage_)]; }
    LineSelectHandler GetLineSelectHandler(int line);
    // The line-select key: calls the current page's handler of the line, when bound.
    void PressLineSelectKey(int line);
    bool IsTemporaryPlanActive() const { return temporaryPlanShown_ != 0; }
    int GetRevisedLeg() const { return revisedLeg_; }
    McduPageId GetReturnPage() const { return returnPage_; }
    bool IsClrMode() const { return clrMode_ != 0; }
    // The plan the pages show and edit: the temporary plan while it is shown, else the active plan.
    FlightPlan* ShownPlan();

    void ReturnToPreviousPage(int line = 0);
    void OnMenuFmgc(int line);
    void OnFixedLine(int line);
    void ShowAcStatusPage(int line = 0);
    void ShowWindPage(int line = 0);
    void ShowLatRevPage(int line = 0);
    void ShowDeparturePage(int line = 0);
    void ShowArrivalPage(int line = 0);
    void ShowRoutePage(int line = 0);
    void ShowStoredRoutePage(int line = 0);
    void ShowNewRoutePage(int line = 0);
    void ShowDesForecastPage(int line = 0);

    // Page keys of the front panel.
    void OnMenuKey(int line = 0);
    void OnInitKey(int line = 0);
    void OnDirKey(int line = 0);
    void OnPerfKey(int line = 0);
    void OnProgKey(int line = 0);
    void OnDataKey(int line = 0);
    void OnFplnKey(int line = 0);
    void OnRadNavKey(int line = 0);
    void OnFuelPredKey(int line = 0);
    void OnAirportKey(int line = 0);
    void OnNextPageKey(int line = 0);
    void OnUpArrowKey(int line = 0);
    void OnDownArrowKey(int line = 0);

    void ClearPageLines(int rows);
    void ShowEraseInsertPrompts();
    void SaveLineText(int line);
    void RestoreLineText(int line);
    int TransferScratchpad(int line);
    // Line texts and labels of the current page, bounded.
    void SetLineText(int line, std::wstring_view text);
    void SetLabelText(int line, std::wstring_view text);
    static int NavKindToWaypointType(int kind);
    // A plan record of the database item a waypoint entry picked.
    static FlightPlanWaypoint WaypointFromCandidate(const WaypointCandidate& candidate);
    void InitDiscontinuityLeg();
    std::uint32_t RenewDiscontinuityId();

    // --- Scratchpad ----------------------------------------------------------------------------
    void TypeChar(wchar_t c);
    void TypeSpecialKey(int code);
    void PressClr();
    void ReleaseClr();
    void UpdateClrHold();
    bool HasScratchpadText() const { return scratchpad_[0] != 0; }
    void ClearScratchpad() { scratchpad_[0] = 0; }
    void SetScratchpad(std::wstring_view text);
    std::wstring_view GetScratchpad() const { return scratchpad_; }
    void ShowMessage(std::wstring_view message);
    std::wstring_view GetScratchpadMessage() const { return scratchpadMessage_; }
    // The text the scratchpad line shows now: prompt, message, "CLR" or the scratchpad.
    std::wstring_view GetScratchpadLine() const;

    // Parts of an entry "a/b": the first part (none when the entry begins with "/") and the second
    // (none without a "/"); text after a second "/" is ignored. The scratchpad keeps the whole
    // entry, so a handler that refuses it leaves it for correction.
    struct SplitEntry {
        bool hasFirst = false;
        bool hasSecond = false;
        std::wstring first;
        std::wstring second;
    };
    SplitEntry SplitScratchpad() const;

    // --- Entry parsers -------------------------------------------------------------------------
    static int ParseAltitudeEntry(std::wstring_view text);
    int TakeAltitudeEntry(int line);
    int TakeIntEntry(int line);
    void ParseWaypointEntry(WaypointPickHandler handler);
    void LookUpWaypointIdent(std::wstring_view ident, WaypointPickHandler handler);
    int ParsePlaceBearingDistance(FlightPlanWaypoint* record);
    int ParsePlaceBearingPlaceBearing(FlightPlanWaypoint* record);
    int GetCandidateCount() const { return candidateCount_; }
    const WaypointCandidate& GetCandidate(int i) const { return candidates_[i >= 0 && i < kCandidateCapacity ? i : 0]; }
    std::wstring_view GetBearingDistanceText() const { return bearingDistanceText_; }
    std::wstring_view GetBearingPlaceBearingText() const { return bearingPlaceBearingText_; }
    std::wstring_view GetLatLongTail() const { return latLongTail_; }
    FlightPlanWaypoint& PlaceBearingFix1() { return placeBearingFix1_; }
    FlightPlanWaypoint& PlaceBearingFix2() { return placeBearingFix2_; }

    // --- F-PLN ---------------------------------------------------------------------------------
    void EnterFplnPage();
    void DrawFplnPage();
    enum class LegListMode { Fpln, DirTo };
    void DrawFplnLines(int firstRow, LegListMode mode, LineSelectHandler left, LineSelectHandler right);
    void OnFplnLeft(int line);
    void OnFplnRight(int line);
    void SetOverfly(int line);
    void InsertFplnWaypoint(const WaypointCandidate& candidate);
    void EraseTemporaryPlan(int line = 0);
    void InsertTemporaryPlan(int line = 0);
    // Shows the temporary plan (the revisions that copy the active plan into it set this).
    void ShowTemporaryPlan() { temporaryPlanShown_ = 1; }
    void SetImportedPlanPending(bool pending) { importedPlanPending_ = pending ? 1 : 0; }

    // --- INIT A ---------------------------------------------------------------------------------
    void DrawInitAPage();
    void OnInitACoRte(int line);
    void OnInitAAltnRte(int line);
    void OnInitAFltNbr(int line);
    void OnInitALat(int line);
    void OnCostIndex(int line);
    void OnInitACrzFlTemp(int line);
    void OnInitAFromTo(int line);
    void OnInitAAltn(int line);
    void OnInitAAlignIrs(int line);
    void OnInitALong(int line);
    void OnInitATropo(int line);
    // The up and down keys on INIT A: the coordinate whose label carries the slew arrows moves by a
    // tenth of a minute, away from zero (up) or towards it (down).
    void SlewInitPosition(int direction);
    // The cruise line as the flight state file restores it: the level entered, the ISA temperature.
    void SetCruiseIsaTemp(int altitude);
    // INIT A after a plan came in whole (company route, imported plan): FROM/TO and the position
    // from its departure and arrival records.
    void FillInitAFromActivePlan();
    const double* GetInitPosition() const { return initPosition_; }
    std::wstring_view GetFlightNumber() const { return flightNumber_; }
    std::wstring_view GetCoRouteName() const { return coRouteName_; }
    std::wstring_view GetAlternateAirport() const { return alternateAirport_; }
    void SetFlightNumber(std::wstring_view text);
    void SetCoRouteName(std::wstring_view text);
    // The city pair the stored-route list searches, and whether its route may become the active plan.
    std::wstring_view GetRouteFrom() const { return routeFrom_; }
    std::wstring_view GetRouteTo() const { return routeTo_; }
    bool IsRouteListInsertable() const { return routeListInsertable_ != 0; }

    // --- INIT B --------------------------------------------------------------------------------
    void DrawInitBPage();
    void OnInitBTaxi(int line);
    void OnRteRsv(int line);
    void OnFinalTime(int line);
    void OnInitBZfwCgZfw(int line);
    void OnInitBBlock(int line);
    bool IsReserveFuelComputed() const { return reserveFuelComputed_ != 0; }
    bool IsReservePercentComputed() const { return reservePercentComputed_ != 0; }
    bool IsFinalFuelComputed() const { return finalFuelComputed_ != 0; }
    bool IsFinalTimeComputed() const { return finalTimeComputed_ != 0; }

    // --- PERF ----------------------------------------------------------------------------------
    void DrawPerfTakeOffPage();
    void DrawPerfApprPage();
    void DrawPerfGoAroundPage();
    void DrawFlapSpeedLines(bool withVls);
    void DrawPerfClbPage();
    void DrawPerfFlightPhasePage();
    void DrawPerfDesPage();
    void OnTakeOffV1(int line);
    void OnTakeOffVr(int line);
    void OnTakeOffV2(int line);
    void OnTransAlt(int line);
    void OnThrRedAcc(int line);
    void OnTakeOffShift(int line);
    void OnTakeOffFlapsThs(int line);
    void OnTakeOffFlexTemp(int line);
    void OnEngOutAcc(int line);
    void OnNextPhase(int line);
    void OnPrevPhase(int line);
    void OnActivateApprPhase(int line);
    void OnApprQnh(int line);
    void OnApprTemp(int line);
    void OnApprMagWind(int line);
    void OnApprVapp(int line);
    void OnApprMda(int line);
    void OnApprDh(int line);
    void OnApprConf3(int line);
    void OnApprConfFull(int line);
    void OnPerfClbEcon(int line);
    void OnPerfCrzEcon(int line);
    void OnPerfClbSpeed(int line);
    void OnPerfCrzSpeed(int line);
    void OnPerfDesSpeed(int line);
    void ResetDesSpeedToEcon();
    void OnPerfClbPredTo(int line);
    void OnPerfDesPredTo(int line);
    bool IsReductionAltitudeGenerated() const { return reductionAltitudeGenerated_ != 0; }
    bool IsAccelerationAltitudeGenerated() const { return accelerationAltitudeGenerated_ != 0; }
    void SetAltitudesGenerated(bool reduction, bool acceleration) {
        reductionAltitudeGenerated_ = reduction ? 1 : 0;
        accelerationAltitudeGenerated_ = acceleration ? 1 : 0;
    }
    int GetTakeoffFlapConfig() const { return takeoffFlapConfig_; }
    bool IsApproachPhaseArmed() const { return approachPhaseConfirm_ != 0; }
    bool IsGoAroundShown() const { return goAroundShown_ != 0; }
    bool IsDescentSpeedAuto() const { return descentSpeedAuto_ != 0; }
    float GetApproachQnh() const { return approachQnh_; }
    int GetApproachTemperature() const { return approachTemperature_; }
    int GetPredToAltitude() const { return predToAltitude_; }
    int GetPredToTime() const { return predToTime_; }
    int GetPredToDistance() const { return predToDistance_; }

    // --- RADIO NAV -----------------------------------------------------------------------------
    void DrawRadioNavPage();
    void OnRadioNavVor1(int line);
    void OnRadioNavCourse1(int line);
    void OnRadioNavIls(int line);
    void OnRadioNavAdf1(int line);
    void OnRadioNavAdfBfo(int line);
    void OnRadioNavVor2(int line);
    void OnRadioNavCourse2(int line);
    void OnVor1DuplicatePicked(const WaypointCandidate& candidate);
    void OnVor2DuplicatePicked(const WaypointCandidate& candidate);
    void OnIlsDuplicatePicked(const WaypointCandidate& candidate);
    void OnAdfDuplicatePicked(const WaypointCandidate& candidate);
    // The flight management's tuning: each acts on the first call of the process, afterwards only
    // while the receiver is tuned automatically. course -1 leaves the receiver's course.
    void AutoTuneVor1(const MapItem& navaid, int course);
    void AutoTuneVor2(const MapItem& navaid, int course);
    void AutoTuneIls(const MapItem& ils, int course);
    void ResetVor1Tuning();
    // A radio management panel has taken the receiver over.
    void SetVor1RmpBackup();
    void SetIlsRmpBackup();
    void SetAdfRmpBackup();
    // 0 automatic, 1 manual, 2 radio management panel.
    int GetVor1TuneMode() const;
    int GetVor2TuneMode() const;
    bool IsAdfBfoSelected() const { return radio_.adfBfo != 0; }
    bool IsVor1Automatic() const;
    bool IsVor2Automatic() const;
    std::wstring_view GetVor1Text() const { return radio_.vor1Text; }
    std::wstring_view GetVor2Text() const { return radio_.vor2Text; }
    std::wstring_view GetIlsText() const { return radio_.ilsText; }
    std::wstring_view GetAdfText() const { return radio_.adfText; }
    // The module load's state: every receiver's first automatic tuning still to come, the data cycle
    // lines of A/C STATUS still to be read.
    static void ResetProcessState();
    // The ident of the station on that frequency nearest the aircraft, "- - -" when there is none.
    std::wstring FindVorByFreq(std::wstring_view frequency);
    std::wstring FindNdbByFreq(std::wstring_view frequency);
    std::wstring FindIlsByFreq(std::wstring_view frequency);
    // kind 1 VOR family (VHF stations only), 4 NDB family, 32 ILS.
    void FindRadioNavaidByIdent(std::wstring_view ident, int kind, WaypointPickHandler handler);

    // --- DATA pages and A/C STATUS ------------------------------------------------------------
    void OnDataIndexNavData(int line);
    void OnDataIndexSaveFmgc(int line);
    void DrawDataIdentPage();
    void OnDataIdent(int line);
    void OnDataDuplicatePicked(const WaypointCandidate& candidate);
    void ShowWaypointData(const WaypointCandidate& candidate);
    void ShowNavaidData(const WaypointCandidate& candidate);
    void ShowRunwayData(const WaypointCandidate& candidate);
    void OnImportFsFlightPlan(int line);
    void DrawAcStatusPage();

    // --- Route pages ---------------------------------------------------------------------------
    void EnterRoutePage();
    void DrawRoutePage();
    void OnRouteCoRte(int line);
    void OnRouteFromTo(int line);
    void EnterRouteListPage();
    void DrawRouteListPage();
    void OnRouteListPick(int line);
    // NEXT PAGE on the route list: the next stored route of the pair, after the last the first.
    void ShowNextStoredRoute();
    void OnNewRouteName(int line);
    void OnStoreActivePlan(int line);
    void OnStoreSecondaryPlan(int line);
    void StorePlanAsRoute(const FlightPlan& plan);
    // "<from><to><n>" with the first n that names no stored route; empty when none is free.
    static std::wstring MakeRouteName(std::wstring_view from, std::wstring_view to);
    int GetRouteMatchCount() const { return int(routeNames_.size()); }
    int GetRouteIndex() const { return routeIndex_; }
    bool IsRouteLoaded() const { return routeLoaded_ != 0; }
    const CompanyRouteList& GetRouteList() const { return *routeList_; }
    std::wstring_view GetNewRouteName() const { return newRouteName_; }

    // --- PROG, FUEL PRED, DES FORECAST and WIND -------------------------------------------------
    void DrawProgPage();
    void OnProgCrzFl(int line);
    void OnProgBrgDistTo(int line);
    void SetProgBrgDistTo(const WaypointCandidate& candidate);
    void DrawFuelPredPage();
    void OnFuelPredGwCg(int line);
    void OnFuelPredFob(int line);
    void DrawDesForecastPage();
    void OnDesForecastWind(int line);
    void OnDesForecastCabRate(int line);
    void DrawWindPage();
    void OnWindLevel(int line);
    void OnWindInsert(int line);
    struct ForecastRow {
        int direction = -1; // degrees
        int speed = -1;     // knots
        int altitude = -1;  // feet
        int flightLevel = 0; // entered as "FL"
    };
    const ForecastRow& GetDesForecastRow(int row) const { return desForecastRows_[row >= 0 && row < 4 ? row : 0]; }
    int GetCabinRate() const { return cabinRate_; }
    int GetFobSource() const { return fobSource_; }
    struct PilotWind {
        int direction = 0;
        int speed = 0;
        int entered = 0;
    };
    const PilotWind& GetPilotWind(int level) const { return pilotWinds_[level >= 0 && level < 4 ? level : 0]; }
    const FlightPlanWaypoint& GetProgToWaypoint() const { return progToWaypoint_; }

    // --- Flight state file ---------------------------------------------------------------------
    // Section "MCDU" and the PERF pages' keys of section "FMGC".
    void SaveState(const std::string& path);
    // After the flight management has restored its part: the entries the pages show as entered.
    void LoadState(const std::string& path);

    // --- DUPLICATE NAMES -----------------------------------------------------------------------
    void DrawDuplicateNamesPage();
    void OnDuplicateNamePicked(int line);

    // --- LAT REV -------------------------------------------------------------------------------
    static constexpr int kAirwayPathCapacity = 100;
    void EnterLatRevPage();
    void DrawLatRevPage();
    void ShowHoldPage(int line = 0);
    void OnLatRevNextWpt(int line);
    void InsertNextWaypoint(const WaypointCandidate& candidate);
    void OnLatRevNewDest(int line);
    void OnLatRevViaGoTo(int line);
    // The airway's points after the from fix up to and including the to waypoint, as plan records in
    // airwayRecords_; their count, or 0 with the scratchpad message that says why.
    int InsertAirway(std::wstring_view airway, std::wstring_view fromFix, std::wstring_view toWaypoint);
    const FlightPlanWaypoint& GetAirwayRecord(int i) const {
        return airwayRecords_[i >= 0 && i < kAirwayPathCapacity ? i : 0];
    }
    // The title box the revision pages measured on entry (LAT REV, VERT REV) or at the last draw (HOLD).
    const plat::gfx::RectF& GetRevisionTitleBox() const { return revisionTitleBox_; }

    // --- VERT REV ------------------------------------------------------------------------------
    void EnterVertRevPage();
    void DrawVertRevPage();
    void OnVertRevClbSpdLim(int line);
    void OnVertRevDesSpdLim(int line);
    void OnVertRevUtcCstr(int line);
    void OnVertRevSpdCstr(int line);
    void OnVertRevAltCstr(int line);
    void OnVertRevWind(int line);

    // --- HOLD ----------------------------------------------------------------------------------
    void EnterHoldPage();
    void DrawHoldPage();
    void CreateComputedHold(int line = 0);
    void OnHoldInbCrs(int line);
    void OnHoldTurn(int line);
    void OnHoldTimeDist(int line);
    void OnHoldExit(int line);
    bool IsHoldComputed() const { return holdComputed_ != 0; }
    bool IsHoldDistanceComputed() const { return holdDistanceComputed_ != 0; }

    // --- DIR TO --------------------------------------------------------------------------------
    void DrawDirToPage();
    void OnDirToEntry(int line);
    void BuildDirectLeg();
    void SetDirToWaypoint(const WaypointCandidate& candidate);

    // --- DEPARTURE and ARRIVAL -----------------------------------------------------------------
    static constexpr int kRunwayListCapacity = 20;
    static constexpr int kProcedureListCapacity = 50;
    void EnterDeparturePage();
    void DrawDeparturePage();
    void EnterArrivalPage();
    void DrawArrivalPage();
    void OnDepartureRunway(int line);
    void OnDepartureSid(int line);
    void OnDepartureTrans(int line);
    void OnDepartureInsert(int line);
    void OnArrivalApproach(int line);
    void OnArrivalStar(int line);
    void OnArrivalTrans(int line);
    void OnArrivalInsert(int line);
    // The runways of an airport with their ILS, at most kRunwayListCapacity.
    void LoadAirportRunways(int airportId);
    // The SIDs (arrival 0) or the STARs and approaches of an airport for one runway, with their
    // transitions; procedures for no runway in particular belong to every runway.
    void LoadTerminalProcedures(int airportId, const PlanRunway& runway, int arrival);
    // Replaces the departure (usage 2) or arrival (usage 1) procedure of the temporary plan with the
    // legs of list entry procedureIndex (the list's count: none), from insertIndex on.
    void LoadTerminalLegs(int procedureIndex, std::uint32_t insertIndex, int usage);
    int GetRunwayCount() const { return runwayCount_; }
    const PlanRunway& GetRunway(int i) const { return runwayList_[i >= 0 && i < kRunwayListCapacity ? i : 0]; }
    int GetProcedureCount(bool arrival) const { return arrival ? arrivalProcCount_ : sidCount_; }
    const ProcedureRecord& GetProcedure(bool arrival, int i) const {
        const int k = i >= 0 && i < kProcedureListCapacity ? i : 0;
        return arrival ? arrivalProcList_[k] : sidList_[k];
    }
    int GetSelectedProcedure(bool arrival) const { return arrival ? selectedArrivalProc_ : selectedSid_; }
    int GetSelectedTransition(bool arrival) const { return arrival ? selectedArrivalTransition_ : selectedSidTransition_; }

    // A line of two parts, each large, small or a box. Both large or both small: the line's text,
    // drawn by the page; otherwise drawn at once and the line hidden. `right` lines end at the right
    // edge.
    void DrawMixedLine(int line, bool right, std::wstring_view text1, bool small1, bool box1,
                       std::wstring_view text2, bool small2, bool box2);

    // Line positions after ScaleToGauge.
    float LineY(int row) const { return lineY_[row]; }
    float LabelY(int row) const { return labelY_[row]; }
    wchar_t MandatoryChar() const { return mandatoryChar_; }

private:
    enum class HAlign { Left, Centre, Right };
    enum class VAlign { Top, Centre, Baseline, Bottom };

    void ApplyPageStatics();
    void EnterPage(McduPageId page);
    void DrawPageContents(McduPageId page);
    void DrawPage();
    void DrawLineText(int line);
    void DrawScratchpad();
    void DrawText(std::wstring_view text, int font, int colour, float x, float y, HAlign h, VAlign v);
    float MeasureWidth(std::wstring_view text, int font);
    void RefreshPerfPhaseFlags();
    void DrawPerfTitle(const wchar_t* title, bool current);
    // TakeIntEntry for entries that must reach a minimum: below it the entry stays in the scratchpad and
    // the line as it was; -9999 then, as for no entry.
    int TakeIntEntryAtLeast(int line, int minimum);
    void OnTakeOffSpeed(int line, int which);
    void DrawApproachPhasePrompt();
    void DrawPreviousPhasePrompt();
    void ScrollLegList(int direction);
    // The present position's distance to a point, -1 without a valid FMGC position.
    static float DistanceFromPresentPosition(double latitude, double longitude);
    bool InsertIntoShownPlan(FlightPlan* plan, std::uint32_t index, const FlightPlanWaypoint& record);
    // The candidates of an ident lookup's items; the distance from the FMGC position.
    void TakeCandidates(const MapItem* items, int count);
    // The current data page's show operation.
    void OnDataDuplicatePickedHere(const WaypointCandidate& candidate);
    void DrawRouteLines(const CompanyRouteList& route, int rows);
    void LoadListedRoute();
    bool IsRadioNavEntryRefused();
    // The VOR and ILS entries' common part: the panels' lock, CLR back to the flight management's
    // tuning, an ident looked up; true with the frequency when one in the NAV band was typed.
    enum class NavEntry { Vor1, Ils, Vor2 };
    bool TakeNavFrequencyEntry(NavEntry entry, double& frequency);
    void ReturnToAutomaticTuning(NavEntry entry);
    std::wstring NearestIdentOnFrequency(int kind, std::wstring_view frequency);
    void ResetRadioNavTuning();
    static void ResetRadioNavProcessState();
    static void ResetStatusProcessState();

    // The box of a title text centred on the title line, in the title font.
    plat::gfx::RectF MeasureTitleBox(std::wstring_view text);
    // A revision page's title: the words in TitleFontColor at the box's left edge, the record's name in
    // GreenColor ending at its right edge.
    void DrawRevisionTitle(std::wstring_view words, std::wstring_view name);
    // The shown plan's record at revisedLeg_; null once the leg is no longer in the plan.
    FlightPlanWaypoint* RevisedRecord();
    // The temporary plan, copied from the active plan when none is shown yet, and shown from now on.
    FlightPlan* StartTemporaryPlan();
    // The speed a hold's time and leg distance convert at.
    static double HoldSpeed(const FlightPlanWaypoint& fix);
    // The hold records of the fix at revisedLeg_ again, and the fix found where the rebuild left it.
    void RebuildHold(FlightPlan& plan);
    // Makes the record at index r of the active plan the TO waypoint, with the turn point before it.
    bool FlyDirectTo(std::uint32_t r);

    // The DEPARTURE page's fields or the ARRIVAL page's, for the logic the two pages share.
    struct ProcedureSide {
        bool arrival;
        ProcedureRecord* list;
        int& count;
        int& selected;
        int& selectedTransition;
        int& loadedAirport;
        int& loadedRunway;
    };
    ProcedureSide Side(bool arrival);
    void EnterProcedurePage(bool arrival);
    void ChooseProcedureRunway(bool arrival, int index);
    void ChooseProcedure(bool arrival, int index);
    void ChooseTransition(bool arrival, int index);
    void InsertProcedures(bool arrival, int line);
    void DrawProcedureRows(bool arrival, int firstLine, int rows);

    WaypointCandidate candidates_[kCandidateCapacity];
    int candidateCount_ = 0;
    McduPage pages_[kMcduPageCount];
    WaypointPickHandler pickHandler_ = nullptr;
    int revisedLeg_ = 0;
    McduPageId currentPage_ = McduPageId::McduMenu;
    McduPageId drawnPage_ = McduPageId::None;
    wchar_t scratchpad_[kTextCapacity + 1] = {};
    wchar_t scratchpadMessage_[kTextCapacity + 1] = {};
    wchar_t savedLine_[kTextCapacity] = {};
    float lineY_[McduPage::kRows] = {};
    float labelY_[McduPage::kRows] = {};
    double clrPressTime_ = 0.0;
    wchar_t mandatoryChar_ = 9633;
    wchar_t arrowLeftChar_ = 8592;
    wchar_t arrowRightChar_ = 8594;
    wchar_t arrowUpChar_ = 8593;
    wchar_t arrowDownChar_ = 8595;
    McduPageId returnPage_ = McduPageId::None;
    int clrMode_ = 0;
    int temporaryPlanShown_ = 0;
    int importedPlanPending_ = 0;
    wchar_t latLongTail_[kTextCapacity] = {};
    wchar_t bearingDistanceText_[kTextCapacity] = {};
    wchar_t bearingPlaceBearingText_[kTextCapacity] = {};
    FlightPlanWaypoint discontinuityLeg_;
    FlightPlanWaypoint progToWaypoint_;
    FlightPlanWaypoint placeBearingFix1_;
    FlightPlanWaypoint placeBearingFix2_;
    // Powered (or fading) since the last power-loss reset.
    bool poweredSinceReset_ = false;
    bool brightnessLinked_ = false;

    // INIT A and INIT B.
    wchar_t coRouteName_[kTextCapacity] = {};
    wchar_t flightNumber_[kTextCapacity] = {};
    wchar_t alternateRouteText_[kTextCapacity] = {};
    wchar_t alternateAirport_[kTextCapacity] = {};
    double initPosition_[2] = {0.0, 0.0};
    int reserveFuelComputed_ = 1;
    int reservePercentComputed_ = 1;
    int finalFuelComputed_ = 1;
    int finalTimeComputed_ = 1;
    // The route pages' search, set by INIT A FROM/TO.
    wchar_t routeFrom_[20] = {};
    wchar_t routeTo_[20] = {};
    int routeListInsertable_ = 0;

    // PERF pages.
    int reductionAltitudeGenerated_ = 1;
    int accelerationAltitudeGenerated_ = 1;
    int takeoffFlapConfig_ = -1; // 2, 3, 4 for FLAPS 1, 2, 3
    int perfTakeoffEditable_ = 0;
    int perfClimbActive_ = 0;
    int perfCruiseActive_ = 0;
    int descentSpeedAuto_ = 0; // the pilot selected the descent speed ("AUTO SPD")
    int perfDescentActive_ = 0;
    int predToAltitude_ = -1;
    int predToTime_ = -1;
    int predToDistance_ = -1;
    int approachPhaseConfirm_ = 0;
    int perfApproachActive_ = 0;
    float approachQnh_ = 0.0f;
    int approachTemperature_ = 0;
    int goAroundShown_ = 0;

    // Revision pages.
    plat::gfx::RectF revisionTitleBox_;
    FlightPlanWaypoint airwayRecords_[kAirwayPathCapacity];
    int holdComputed_ = 0;
    int holdDistanceComputed_ = 1;
    FlightPlanWaypoint directLeg_;

    // DEPARTURE and ARRIVAL: the lists of the airport of the page last entered, kept across entries.
    static constexpr int kNoList = -2;
    PlanRunway runwayList_[kRunwayListCapacity];
    int runwayCount_ = 0;
    ProcedureRecord sidList_[kProcedureListCapacity];
    ProcedureRecord arrivalProcList_[kProcedureListCapacity];
    int sidCount_ = 0;
    int arrivalProcCount_ = 0;
    int selectedSid_ = -1;
    int selectedArrivalProc_ = -1;
    int selectedSidTransition_ = -1;
    int selectedArrivalTransition_ = -1;
    // The airport and runway ids a procedure list was loaded for; kNoList before the first load.
    int sidListAirport_ = kNoList;
    int sidListRunway_ = kNoList;
    int arrivalListAirport_ = kNoList;
    int arrivalListRunway_ = kNoList;
    // RADIO NAV: the ident part each receiver's line shows, and which parts the flight management
    // (not the pilot) chose. The texts are filled from the receivers' frequencies when empty.
    struct RadioNavTuning {
        static constexpr int kTextCapacity = 20;
        int locked = 0;
        int vor1RmpBackup = 0, ilsRmpBackup = 0, adfRmpBackup = 0;
        int adfBfo = 1;
        wchar_t vor1Text[kTextCapacity] = {}, vor2Text[kTextCapacity] = {}, ilsText[kTextCapacity] = {},
                adfText[kTextCapacity] = {};
        int vor1IdentGenerated = 1, vor2IdentGenerated = 1, ilsIdentGenerated = 1, adfIdentGenerated = 1;
        int vor1FrequencyGenerated = 1, vor2FrequencyGenerated = 1, ilsFrequencyGenerated = 1,
            adfFrequencyGenerated = 1;
    };
    RadioNavTuning radio_;

    // DATA pages.
    int dataRecordShown_ = 0;

    // Route pages: the stored routes of the searched pair, the route shown, the NEW ROUTE name.
    std::vector<std::string> routeNames_;
    int routeIndex_ = 0;
    wchar_t newRouteName_[kTextCapacity] = {};
    std::unique_ptr<CompanyRouteList> routeList_;
    wchar_t routeName_[kTextCapacity] = {};
    int routeLoaded_ = 0;

    // PROG, FUEL PRED, DES FORECAST and WIND.
    int pilotWindShown_ = 0;
    PilotWind pilotWinds_[4];
    ForecastRow desForecastRows_[4];
    int cabinRate_ = -350;
    int fobSource_ = 0; // 0 "FF+FQ", 1 "FF", 2 "FQ"
};

// The one MCDU of the process; null while the MCDU gauge has no instance.
extern McduDisplay* gMcduDisplay;
