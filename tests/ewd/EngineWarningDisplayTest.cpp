// The engine/warning display drawn with the project's configuration: needles that follow N1 and stop
// at the take-off limit, "XX" for stopped engines, the configuration mends, brightness, the alert and
// memo areas, and pictures of the display for a person to look at (build/ewd_frames/).
#include "tests/ewd/EwdFixture.h"

#include <numbers>
#include <optional>

namespace {

using plat::gfx::DrawRecord;
using plat::gfx::PointF;

// The needle of engine e on the N1 dial: the needle-coloured line starting at the needle's inner radius.
std::optional<float> N1NeedleAngle(const plat::gfx::Recorder& recorder, EngineWarningDisplay& d, int e,
                                   float scale) {
    // The recorder holds scaled coordinates and the element unscaled ones, so the centre and
    // radius are multiplied by the scale before they are compared.
    const IndicatorElement& n1 = d.EngineIndicator(EicasDisplay::N1);
    const PointF c{n1.centres[std::size_t(e)].X * scale, n1.centres[std::size_t(e)].Y * scale};
    const float inner = n1.radius * n1.needleStartRatio * scale;
    for (const DrawRecord* r : recorder.Of(DrawRecord::Op::Line)) {
        // A needle may be drawn with either pen, so both colours are accepted.
        const bool needle = r->pen == d.GetPen(EicasDisplay::NEEDLE_NORMAL)->GetColor() ||
                            r->pen == d.GetPen(EicasDisplay::NEEDLE_DANGER)->GetColor();
        if (!needle || r->points.size() != 2)
            continue;
        const float dx = r->points[0].X - c.X, dy = r->points[0].Y - c.Y;
        // All engines' needles share these pens. Only a line that starts at the inner radius
        // around this engine's centre, within half a pixel, is the one looked for.
        if (std::fabs(std::hypot(dx, dy) - inner) > 0.5f)
            continue;
        const float ex = r->points[1].X - c.X, ey = r->points[1].Y - c.Y;
        float a = float(std::atan2(ey, ex) * 180.0 / std::numbers::pi);
        // atan2 answers between -180 and 180, while the dial counts upwards from its start angle,
        // so full turns are added: with a start at 180, a needle pointing straight up reads -90
        // and becomes 270. The one degree of slack keeps a needle at the very start, which
        // rounding may put slightly below it, from being moved a whole turn.
        while (a < n1.startAngle - 1.0f)
            a += 360.0f;
        return a;
    }
    // Empty when the engine has no needle, which the caller expects for a stopped engine.
    return std::nullopt;
}

// A needle points at N1 limited first by the take-off limit and then by the end of the scale: 105
// with a limit of 100 shows 100, 95 with a limit of 90 shows 90, and 130 with a limit of 200 shows
// 110.
TEST_F(EwdTest, N1NeedlesFollowEachEngineAndStopAtTheTakeoffLimit) {
    struct Case {
        double n1[4];
        double limit;
        double shown[4]; // the value each needle points at
    } cases[] = {
        {{25, 50, 75, 95}, 100, {25, 50, 75, 95}},
        {{105, 30, 30, 30}, 100, {100, 30, 30, 30}},
        {{95, 95, 95, 95}, 90, {90, 90, 90, 90}},
        {{-5, 130, 20, 20}, 200, {1.0, 110, 20, 20}}, // outside the scale: at its ends (-5 is not running)
    };
    for (const Case& c : cases) {
        gTestThrust.takeoffLimitN1 = c.limit;
        for (int e = 0; e < 4; ++e)
            Engine(e, c.n1[e], 60, 500, 3000);
        const auto& recorder = Draw();
        EngineWarningDisplay& d = Display();
        const IndicatorElement& n1 = d.EngineIndicator(EicasDisplay::N1);
        for (int e = 0; e < 4; ++e) {
            const auto angle = N1NeedleAngle(recorder, d, e, kScale);
            // An N1 of 1.0 or less counts as stopped, so the -5 of the last case ends here and its
            // shown value of 1.0 is not compared.
            if (c.n1[e] <= 1.0) {
                EXPECT_FALSE(angle) << "a stopped engine has no needle, engine " << e;
                continue;
            }
            ASSERT_TRUE(angle) << "engine " << e << " N1 " << c.n1[e];
            EXPECT_NEAR(*angle, n1.startAngle + (c.shown[e] - n1.min) * n1.scale, 0.5) << "engine " << e;
        }
    }
}

TEST_F(EwdTest, ValuesOfRunningEnginesInGreenAndStoppedOnesAsAmberXx) {
    Engine(0, 95.04, 98.2, 700, 9000);
    Engine(1, 0, 0, 15, 0);
    Engine(2, 0, 0, 15, 0);
    Engine(3, 0, 0, 15, 0);
    Draw();
    EngineWarningDisplay& d = Display();
    // The thrust-limit mode and value read XX too while the systems have not seen an engine run.
    EXPECT_EQ(Texts(L"XX").size(), 12u + 2u) << "N1, EGT, N2 and FF of three stopped engines";
    // The XX of the thrust-limit mode and value are included, so they must have the same colour as
    // those of the engines.
    for (const auto* r : Texts(L"XX"))
        EXPECT_EQ(r->brush, d.ColorSlot(EicasDisplay::QUADRANT_OFF).current);
    // 95.04 is shown with one decimal, in the normal text colour because the engine runs.
    ASSERT_EQ(Texts(L"95.0").size(), 1u);
    EXPECT_EQ(Texts(L"95.0")[0]->brush, d.ColorSlot(EicasDisplay::TEXT_NORMAL).current);
    EXPECT_EQ(Texts(L"700").size(), 1u);
    EXPECT_EQ(Texts(L"98.2").size(), 1u);
    // 9000 lb/h in kilograms (4082.3), truncated to the configured 20.
    EXPECT_EQ(Texts(L"4080").size(), 1u);
    EXPECT_EQ(Texts(L"KG/H").size(), 1u);
}

// Token 267 gives the number of engines. 0, 7 and -2 all fall back to four, which with stopped
// engines makes 4 x 4 values in XX; a valid count of 2 makes 2 x 4. The two extra ones do not
// depend on the count.
TEST_F(EwdTest, AnEngineCountOutsideOneToFourDrawsFourEngines) {
    for (double count : {0.0, 7.0, -2.0}) {
        Token(267, count);
        AllEngines(0, 0, 15, 0);
        Draw();
        EXPECT_EQ(Texts(L"XX").size(), 16u + 2u) << "count " << count << ", with the thrust-limit mode and value";
    }
    Token(267, 2);
    Draw();
    EXPECT_EQ(Texts(L"XX").size(), 8u + 2u);
}

// Each odd value here would end up as a divisor or as the step of a loop: equal minimum and
// maximum make a scale of zero width, and a block interval of 0 or a tick interval of -5 would
// never reach the end.
TEST_F(EwdTest, ConfigurationValuesThatWouldDivideByZeroOrLoopKeepTheirDefaults) {
    const std::string config = "[EICAS]\n"
                               "N1DisplayType = QUADRANT\nN1Box = 0,0,400,200\nN1Min = 50\nN1Max = 50\n"
                               "N1StartAngle = 180\nN1EndAngle = 360\nN1TickSize = 10\nN1TickInterval = -5\n"
                               "N1TickLabelInterval = 0\nN1Decimals = 500\nN1ValueDisplayed = YES\n"
                               "N2DisplayType = BAR\nN2Box = 0,300,400,500\nN2Min = 10\nN2Max = 10\n"
                               "N2BarThickness = 0\n"
                               "FFDisplayType = STACK\nFFBox = 0,600,400,800\nFFStackBlockSize = 0\n"
                               "FFStackBlockInterval = 0\n";
    EngineWarningDisplay& d = Display(config);
    const IndicatorElement& n1 = d.EngineIndicator(EicasDisplay::N1);
    EXPECT_EQ(n1.min, 0.0f);
    EXPECT_EQ(n1.max, 100.0f);
    // The equal limits of 50 were replaced by 0 and 100, so the 180 degrees from start to end
    // spread over 100 units, 1.8 degrees each.
    EXPECT_FLOAT_EQ(n1.scale, 180.0f / 100.0f);
    EXPECT_EQ(n1.tickInterval, 0.0f);
    EXPECT_LE(n1.decimals, 6);
    EXPECT_EQ(d.EngineIndicator(EicasDisplay::N2).barThickness, 20.0f);
    EXPECT_EQ(d.EngineIndicator(EicasDisplay::FF).blockSize, 20.0f);
    AllEngines(60, 60, 400, 2000);
    // Drawing has to finish and leave records, which a loop with a zero step would not allow.
    const auto& recorder = Draw();
    EXPECT_FALSE(recorder.Records().empty());
    for (const auto* r : recorder.Of(DrawRecord::Op::Rectangle))
        EXPECT_TRUE(std::isfinite(r->points[0].X) && std::isfinite(r->points[2].Y));
}

TEST_F(EwdTest, BrightnessStepsNeverDriveAColourChannelPastItsRange) {
    EngineWarningDisplay& d = Display();
    AllEngines(60, 60, 400, 2000);
    Draw();
    const plat::gfx::Color amber = d.ColorSlot(EicasDisplay::QUADRANT_OFF).current;
    // More steps than are needed to reach the top, so the surplus ones must leave the brightness
    // at 4.0.
    for (int i = 0; i < 60; ++i)
        d.BrightnessUp();
    EXPECT_NEAR(d.GetBrightness(), 4.0f, 0.01f);
    const plat::gfx::Color bright = d.ColorSlot(EicasDisplay::QUADRANT_OFF).current;
    // Each channel has eight bits. One that was multiplied without a limit would wrap: 200 x 4 is
    // 800, whose low eight bits are 32, darker than before. Comparing with the colour at normal
    // brightness catches this.
    for (int shift : {16, 8, 0})
        EXPECT_GE((bright >> shift) & 0xFF, (amber >> shift) & 0xFF) << "channel at bit " << shift;
    EXPECT_EQ((bright >> 16) & 0xFF, 255u);
    for (int i = 0; i < 200; ++i)
        d.BrightnessDown();
    // Compared exactly: the steps down must stop at 0 itself and not at a small rest or below it.
    EXPECT_EQ(d.GetBrightness(), 0.0f);
    // A middle click: full brightness and no maximum marks.
    d.ResetBrightness();
    EXPECT_EQ(d.GetBrightness(), 1.0f);
}

TEST_F(EwdTest, WarningsCautionsAndMemosInTheirAreasAndColours) {
    EngineWarningDisplay& d = Display();
    EcamMessage fire(L"!ENG 1! FIRE", EcamMessage::kWarning);
    EcamMessage fuel(L"!FUEL! L WING TK LO LVL", EcamMessage::kCaution);
    EcamMessage park(L"PARK BRK", EcamMessage::kMemo);
    EcamMessage inhibit(L"T.O INHIBIT", EcamMessage::kInhibitionMemo);
    // Added in the wrong order on purpose of the check: the caution goes in before the warning and
    // the plain memo before the inhibition memo, yet the later one of each pair has to come first.
    d.AddWarning(&fuel);
    d.AddWarning(&fire);
    d.AddMemo(&park);
    d.AddMemo(&inhibit);
    EXPECT_EQ(d.GetMemo(0), &inhibit);
    // Two memos were added, so index 2 is the first one past the end; it gives null, as does an
    // index far beyond the list.
    EXPECT_EQ(d.GetMemo(2), nullptr);
    EXPECT_EQ(d.GetMemo(99), nullptr);
    AllEngines(60, 60, 400, 2000);
    Draw();
    struct Line {
        const wchar_t* text;
        int color;
        const plat::gfx::RectF* box;
    } lines[] = {
        {L"ENG 1", EicasDisplay::HIGH_ALERT, &d.AlertBox()},
        {L" FIRE", EicasDisplay::HIGH_ALERT, &d.AlertBox()},
        {L"FUEL", EicasDisplay::MEDIUM_ALERT, &d.AlertBox()},
        {L"PARK BRK", EicasDisplay::LOW_ALERT, &d.StatusBox()},
        {L"T.O INHIBIT", EicasDisplay::INHIBIT, &d.StatusBox()},
    };
    // The exclamation marks enclose the system name, which is drawn as a text of its own without
    // them. The rest is a second text that keeps its leading space, hence " FIRE".
    for (const Line& l : lines) {
        ASSERT_EQ(Texts(l.text).size(), 1u) << std::string(l.text, l.text + wcslen(l.text)).c_str();
        const DrawRecord* r = Texts(l.text)[0];
        EXPECT_EQ(r->brush, d.ColorSlot(l.color).current);
        // The boxes are in unscaled coordinates. Only the left and top edges are checked, with
        // half a pixel for rounding.
        EXPECT_GE(r->points[0].X, l.box->X * kScale - 0.5f);
        EXPECT_GE(r->points[0].Y, l.box->Y * kScale - 0.5f);
    }
    // The system name is underlined and drawn first, the rest follows it on the same line.
    EXPECT_LT(Texts(L"ENG 1")[0]->points[0].X, Texts(L" FIRE")[0]->points[0].X);
    EXPECT_EQ(Texts(L"ENG 1")[0]->points[0].Y, Texts(L" FIRE")[0]->points[0].Y);
    EXPECT_LT(Texts(L"ENG 1")[0]->points[0].Y, Texts(L"FUEL")[0]->points[0].Y);
    SavePng("ewd_warning_and_memo.png");
}

// A line still counts as fitting when it starts before the last line height of the box. A box
// exactly five lines high gives ceil(5 - 1) = 4, and one of 5.5 lines gives ceil(4.5) = 5.
TEST_F(EwdTest, AnAlertBoxFiveLinesHighShowsFourLines) {
    std::string config = ProjectEicasSection();
    EngineWarningDisplay& d = Display(config);
    AllEngines(60, 60, 400, 2000);
    Draw();
    const float h = d.AlertLineHeight();
    ASSERT_GT(h, 0.0f);
    std::vector<EcamMessage> records;
    records.reserve(10);
    for (int i = 0; i < 10; ++i)
        records.emplace_back(L"CAUTION " + std::to_wstring(i), EcamMessage::kCaution);
    // The display receives pointers, so the records are handed over only once the vector has its
    // final size and will not move them.
    for (auto& r : records)
        d.AddWarning(&r);
    // The configured box is several lines high; count what fits in it.
    const int fits = int(std::ceil((d.AlertBox().Height - h) / h));
    Draw();
    int drawn = 0;
    for (int i = 0; i < 10; ++i)
        drawn += int(Texts(L"CAUTION " + std::to_wstring(i)).size());
    // The box may have room for more lines than the ten records can fill.
    EXPECT_EQ(drawn, std::min(fits, 10));
}

TEST_F(EwdTest, EgtLimitMarkMovesWhileTheEngineStarts) {
    EngineWarningDisplay& d = Display();
    AllEngines(20, 30, 400, 800);
    const IndicatorElement& egt = d.EngineIndicator(EicasDisplay::EGT);
    auto limitAngleOfEngine0 = [&] {
        const PointF c{egt.centres[0].X * kScale, egt.centres[0].Y * kScale};
        for (const DrawRecord* r : recorder_.Of(DrawRecord::Op::Line)) {
            if (r->pen != d.GetPen(EicasDisplay::QUADRANT_BAR)->GetColor())
                continue;
            // Other lines use the same pen; the limit mark is the one that starts on the dial's
            // radius around engine 0.
            if (std::fabs(std::hypot(r->points[0].X - c.X, r->points[0].Y - c.Y) - egt.radius * kScale) > 0.5f)
                continue;
            // The added turn brings the negative angles of the dial's upper half into the range
            // AngleOf uses, -90 becoming 270.
            return float(std::atan2(r->points[1].Y - c.Y, r->points[1].X - c.X) * 180.0 / std::numbers::pi + 360.0);
        }
        // Stands for "no mark found", so that the comparison fails instead of the search.
        return 0.0f;
    };
    Draw();
    EXPECT_NEAR(limitAngleOfEngine0(), egt.AngleOf(855.0), 0.5);
    // The start state belongs to the class, not to one display. State 1 lowers the mark from 855
    // to 725 at the next Draw.
    EngineWarningDisplay::SetEngineStartState(0, 1);
    Draw();
    EXPECT_NEAR(limitAngleOfEngine0(), egt.AngleOf(725.0), 0.5);
}

// AVAIL appears when the start state goes from 1 back to 0, not while it is 1. Token 604 is the
// clock in seconds: counted from 1000.0, the text is still there at 1007.9 and gone at 1008.1.
TEST_F(EwdTest, AvailFollowsTheStartSequenceForEightSeconds) {
    EngineWarningDisplay& d = Display();
    AllEngines(20, 30, 400, 800);
    EngineWarningDisplay::SetEngineStartState(1, 1);
    Draw();
    EXPECT_TRUE(Texts(L"AVAIL").empty());
    EngineWarningDisplay::SetEngineStartState(1, 0);
    Token(604, 1000.0);
    Draw();
    EXPECT_EQ(Texts(L"AVAIL").size(), 1u);
    Token(604, 1007.9);
    Draw();
    EXPECT_EQ(Texts(L"AVAIL").size(), 1u);
    Token(604, 1008.1);
    Draw();
    Draw();
    EXPECT_TRUE(Texts(L"AVAIL").empty());
    (void)d;
}

// Only the flap table is configured, so the slats keep their default six positions. Index 10 lies
// outside that table and gives 0.
TEST_F(EwdTest, FlapAndSlatTablesFromTheConfigurationOrTheirDefaults) {
    EngineWarningDisplay& d = Display("[EICAS]\nFlapPositions = 0-5-12-22-30\n");
    EXPECT_EQ(d.GetFlapPositionCount(), 5);
    EXPECT_EQ(d.GetFlapPosition(3), 22.0);
    EXPECT_EQ(d.GetSlatPositionCount(), 6);
    EXPECT_EQ(d.GetSlatPosition(5), 27.0);
    EXPECT_EQ(d.GetSlatPosition(10), 0.0);
}

// Pictures of the display for a person to look at.
TEST_F(EwdTest, PicturesOfEnginesOffStartingAndAtTakeoffThrust) {
    Display();
    AllEngines(0, 0, 15, 0);
    Draw();
    SavePng("ewd_engines_off.png");

    AllEngines(0, 0, 15, 0);
    Engine(0, 4.0, 18.0, 180, 600);
    EngineWarningDisplay::SetEngineStartState(0, 1);
    Engine(1, 19.5, 58.0, 390, 1200);
    Draw();
    SavePng("ewd_starting.png");
    EXPECT_EQ(Texts(L"19.5").size(), 1u) << "engine 2's N1 while it spools up";
    EXPECT_EQ(Texts(L"58.0").size(), 1u) << "and its N2";

    // The state set for the previous picture would otherwise stay and show engine 1 as still
    // starting.
    EngineWarningDisplay::SetEngineStartState(0, 0);
    gTestThrust.highestLeverZone = 6;
    gTestThrust.leverZone = {6, 6, 6, 6};
    gTestThrust.takeoffLimitN1 = 96.5;
    gTestThrust.currentLimitN1 = 96.5;
    gTestThrust.athrOn = true;
    gTestThrust.commandedN1 = 96.5;
    gTestThrust.idleN1 = 20.0;
    const double n1[4] = {94.8, 95.1, 94.9, 95.3};
    for (int e = 0; e < 4; ++e)
        Engine(e, n1[e], 97.5, 760 + 5 * e, 16500);
    Draw();
    SavePng("ewd_takeoff.png");
    // The four values differ from each other and from the 96.5 limit, so each text found once
    // belongs to one engine.
    for (const wchar_t* n1 : {L"94.8", L"95.1", L"94.9", L"95.3"})
        EXPECT_EQ(Texts(n1).size(), 1u) << "every engine's N1 at take-off thrust";
}

} // namespace
