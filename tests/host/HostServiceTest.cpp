/*
 * Runs the host with the test gauge module and checks the services it offers to gauges: the order
 * of service calls, frames and the clock, pause, key events, named variables, shared blocks,
 * tokens, calculator expressions, windows and drawing surfaces. Tests either load a panel and
 * start the host, then judge by the event log, or call the functions of Services() directly as a
 * module would. Log lines pile up over a test, so it clears them between phases.
 */
#include "HostFixture.h"

#include <cmath>
#include <cstdio>
#include <regex>

namespace {

// "HostTest <gauge> service <n> placed <p>" -> "<gauge> <n>"
std::vector<std::string> Services(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    // Searches anywhere in the line, so the text after the service number does not matter; lines
    // of another form are dropped.
    std::regex pattern("HostTest (\\w+) service (\\d+)");
    for (const std::string& line : lines) {
        std::smatch m;
        if (std::regex_search(line, m, pattern)) out.push_back(m[1].str() + " " + m[2].str());
    }
    return out;
}

} // namespace

TEST_F(HostTest, ConnectsEveryGaugeBeforeAnyPreInstallAndOpensShownWindows) {
    Load();
    // Has to be on before Start, or the calls made during it would not be logged.
    Trace();
    host.Start();
    // System comes first although the panel text lists Display before it. Services 14 and 2 each
    // go round all gauges, the one on the hidden window too, but 16 reaches only gauges whose
    // window is shown.
    EXPECT_EQ(Services(ModuleLines("service")),
              (std::vector<std::string>{"System 14", "Display 14", "Panel 14", "System 2", "Display 2", "Panel 2",
                                        "System 16", "Display 16"}));
}

TEST_F(HostTest, FrameServesSystemFirstThenGaugesOfShownWindowsOnly) {
    Load();
    host.Start();
    // Switched on after Start, so the log holds only what the frame itself does.
    Trace();
    host.RunFrame();
    // Each gauge gets 6 and then 10 before the next gauge has its turn; Panel gets neither while
    // its window is hidden.
    EXPECT_EQ(Services(ModuleLines("service")),
              (std::vector<std::string>{"System 6", "System 10", "Display 6", "Display 10"}));
    host.Events().Clear();
    host.OpenWindow(WINDOW_PEDESTAL);
    host.RunFrame();
    // Opening the window sends 16 to Panel at once, and from then on the frame includes it.
    EXPECT_EQ(Services(ModuleLines("service")), (std::vector<std::string>{"Panel 16", "System 6", "System 10",
                                                                          "Display 6", "Display 10", "Panel 6",
                                                                          "Panel 10"}));
    host.Events().Clear();
    host.Stop();
    // Stopping goes through the gauges in reverse, and all of them get 12 before the first gets
    // 15.
    EXPECT_EQ(Services(ModuleLines("service")), (std::vector<std::string>{"Panel 12", "Display 12", "System 12",
                                                                          "Panel 15", "Display 15", "System 15"}));
}

TEST_F(HostTest, SimulationTimeAdvancesByOneFrameOnlyWhileRunning) {
    Load();
    host.SetFrameRate(18.0);
    host.State().SetToken(simhost::TOKEN_SIMULATION_TIME, 100.0);
    host.Start();
    // Eighteen frames of 1/18 second make one second, so 100 becomes 101. The sum of the fractions
    // need not be exact, hence the tolerance.
    for (int i = 0; i < 18; ++i) host.RunFrame();
    EXPECT_NEAR(host.State().TokenNumber(simhost::TOKEN_SIMULATION_TIME), 101.0, 1e-9);
    auto* block = static_cast<const double*>(host.BlockAddress("HostTest_BLOCK"));
    ASSERT_NE(block, nullptr);
    EXPECT_NEAR(*block, 101.0, 1e-9) << "the System gauge reads the clock through a token record";
    host.SendKeyEvent(KEY_PAUSE_ON, 0);
    // Frames still run while paused but must not move the clock.
    for (int i = 0; i < 5; ++i) host.RunFrame();
    EXPECT_NEAR(host.State().TokenNumber(simhost::TOKEN_SIMULATION_TIME), 101.0, 1e-9);
}

TEST_F(HostTest, PauseEventsSetTheStateAndNeverToggle) {
    struct Case {
        std::vector<std::pair<int32_t, uint32_t>> events;
        bool paused;
    };
    // KEY_PAUSE_ON pauses whatever its value, while KEY_PAUSE_SET follows its value. Repeating
    // either one keeps the state, where a toggle would undo it.
    const Case cases[] = {
        {{{KEY_PAUSE_ON, 0}}, true},
        {{{KEY_PAUSE_ON, 0}, {KEY_PAUSE_ON, 0}}, true},
        {{{KEY_PAUSE_ON, 0}, {KEY_PAUSE_SET, 0}}, false},
        {{{KEY_PAUSE_SET, 1}}, true},
        {{{KEY_PAUSE_SET, 1}, {KEY_PAUSE_SET, 1}, {KEY_PAUSE_ON, 0}}, true},
        {{{KEY_PAUSE_SET, 0}}, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        host.SetPaused(false);
        host.Events().Clear();
        for (auto [event, value] : cases[i].events) host.SendKeyEvent(event, value);
        EXPECT_EQ(host.IsPaused(), cases[i].paused) << "case " << i;
        // The log notes a change of state only, so a repeated pause event adds no second line; a
        // case that does not pause has none.
        EXPECT_LE(host.Events().Count(simhost::EventKind::Log, "simulation paused"), 1) << "case " << i;
    }
}

TEST_F(HostTest, EventSentInsideHandlerArrivesOnceAfterItReturns) {
    Load();
    host.Start();
    host.SendKeyEvent(0x11000, 3);
    // The handler sends 0x11001 while it is still dealing with 0x11000. The second event has to
    // wait until the first call returns, so the two never nest.
    EXPECT_EQ(ModuleLines("HostTest handler"),
              (std::vector<std::string>{"HostTest handler got 0x11000 value 3", "HostTest handler returns 0x11000",
                                        "HostTest handler got 0x11001 value 7", "HostTest handler returns 0x11001"}));
    EXPECT_EQ(Var("HostTest_Events"), 2.0);
    EXPECT_TRUE(host.Events().Contains("key 0x11001 7"));
    // Stopping disconnects the gauges, so the same event sent again finds no handler of the
    // module.
    host.Stop();
    host.Events().Clear();
    host.SendKeyEvent(0x11000, 3);
    EXPECT_TRUE(ModuleLines("HostTest handler").empty()) << "the handler unregistered at its last disconnect";
}

TEST_F(HostTest, NamedVariableIdsStartAtOneAndUnknownNamesAnswerZero) {
    PanelServices& s = host.Services();
    // Id 0 means unknown, which is why the first registered name gets 1. Registering a name again
    // returns the id it already has.
    EXPECT_EQ(s.check_named_variable("QL_Autobrake"), 0);
    EXPECT_EQ(s.register_named_variable("QL_Autobrake"), 1);
    EXPECT_EQ(s.register_named_variable("QL_FloodLight"), 2);
    EXPECT_EQ(s.register_named_variable("QL_Autobrake"), 1);
    EXPECT_EQ(s.check_named_variable("QL_FloodLight"), 2);
    EXPECT_EQ(s.get_named_variable(2), 0.0);
    s.set_named_variable(2, 2.5);
    EXPECT_EQ(s.get_named_variable(2), 2.5);
    EXPECT_TRUE(host.Events().Contains("var QL_FloodLight = 2.5"));
    // Neither 0 nor 3 has been given out, so both writes must be ignored and disturb nothing.
    s.set_named_variable(0, 1.0);
    s.set_named_variable(3, 1.0);
    EXPECT_EQ(s.get_named_variable(0), 0.0);
    EXPECT_EQ(s.check_named_variable("QL_Unknown"), 0);
}

// A module writes some variables every frame; the log keeps the first write and every change only, so
// a long run's log does not grow with unchanged writes.
TEST_F(HostTest, NamedVariableWritesAreLoggedWhenTheValueChanges) {
    PanelServices& s = host.Services();
    const int32_t id = s.register_named_variable("QL_ElevatorTrim");
    const auto writes = [&] { return host.Events().Count(simhost::EventKind::Variable, "QL_ElevatorTrim"); };
    s.set_named_variable(id, 0.0);
    EXPECT_EQ(writes(), 1) << "the first write, even of the value a new variable reads";
    for (int i = 0; i < 100; ++i) s.set_named_variable(id, 0.0);
    EXPECT_EQ(writes(), 1);
    s.set_named_variable(id, 22.5);
    s.set_named_variable(id, 22.5);
    EXPECT_EQ(writes(), 2);
    // A NaN is unequal to itself, so a plain comparison would log both writes; only the change
    // from 22.5 counts.
    s.set_named_variable(id, std::nan(""));
    s.set_named_variable(id, std::nan(""));
    EXPECT_EQ(writes(), 3);
}

TEST_F(HostTest, BindGivesTheRegisteredAddressAndNullAfterUnregister) {
    PanelServices& s = host.Services();
    int block[34] = {};
    BindRecord record{};
    // Binding a name nobody has registered leaves a null pointer, so a module has to check before
    // it reads.
    s.bind_block(&record, "Runo_SHARED_DATA");
    EXPECT_EQ(record.pointer, nullptr);
    s.register_block(block, BLOCK_TYPE_SHARED, "Runo_SHARED_DATA");
    s.bind_block(&record, "Runo_SHARED_DATA");
    EXPECT_EQ(record.pointer, block);
    s.unregister_block("Runo_SHARED_DATA");
    // Binding again must replace the old address with null and not leave the stale one in the
    // record.
    s.bind_block(&record, "Runo_SHARED_DATA");
    EXPECT_EQ(record.pointer, nullptr);

    Load();
    host.Start();
    EXPECT_NE(host.BlockAddress("HostTest_BLOCK"), nullptr);
    // The module withdraws its own block when the host stops.
    host.Stop();
    EXPECT_EQ(host.BlockAddress("HostTest_BLOCK"), nullptr);
}

TEST_F(HostTest, TokenRecordsCarryTheirTypeAndTextIsNeverNull) {
    PanelServices& s = host.Services();
    // The record goes in with just an id; the refresh fills in the type and the value.
    TokenRecord com{23};
    s.refresh_token(&com);
    EXPECT_EQ(com.type, TOKEN_INT);
    EXPECT_EQ(com.value.i, 0x1800);

    TokenRecord ident{47};
    s.refresh_token(&ident);
    EXPECT_EQ(ident.type, TOKEN_TEXT);
    // A text token nobody has set gives an empty string, so a gauge can read it without a null
    // check.
    ASSERT_NE(ident.value.text, nullptr);
    EXPECT_STREQ(ident.value.text, "");
    host.State().SetTokenText(47, "OKB");
    s.refresh_token(&ident);
    // Kept across the next change: the host must hold on to the old text and not overwrite it in
    // place.
    const char* first = ident.value.text;
    host.State().SetTokenText(47, "OKC");
    EXPECT_STREQ(first, "OKB") << "a text handed out stays valid";

    TokenRecord unknown{99999};
    // Starts at a value other than 0 to show that the refresh really writes the 0 of an unknown
    // token.
    unknown.value.d = 5.0;
    s.refresh_token(&unknown);
    // The second refresh shows that the unknown id is logged once and not every time.
    s.refresh_token(&unknown);
    EXPECT_EQ(unknown.value.d, 0.0);
    EXPECT_EQ(host.Events().Count(simhost::EventKind::Log, "unknown token 99999"), 1);

    // Engine tokens repeat every 19, so engine 3 is two blocks on from 624, at 662.
    TokenRecord engine3{624 + 2 * 19};
    host.State().SetToken(engine3.id, 55.5);
    s.refresh_token(&engine3);
    EXPECT_EQ(engine3.value.d, 55.5);
    EXPECT_EQ(simhost::SimState::TokenIdByName("ENG3_N1"), engine3.id);
}

TEST_F(HostTest, CalculatorExpressionsAnswerNumberIntegerAndText) {
    PanelServices& s = host.Services();
    host.State().SetExpression("(A:AIRSPEED TRUE, knot)", 251.75);
    double number = 0;
    int32_t integer = 0;
    const char* text = nullptr;
    // Each output is optional: a caller passes null for the forms it does not want.
    EXPECT_TRUE(s.execute_calculator_code("(A:AIRSPEED TRUE, knot)", &number, nullptr, nullptr));
    EXPECT_EQ(number, 251.75);
    EXPECT_TRUE(s.execute_calculator_code("(A:AIRSPEED TRUE, knot)", nullptr, &integer, nullptr));
    // The integer form cuts off the fraction, so 251.75 gives 251 and not 252.
    EXPECT_EQ(integer, 251);
    EXPECT_TRUE(s.execute_calculator_code("(E:TIME OF DAY, number)", nullptr, &integer, nullptr));
    EXPECT_EQ(integer, 1) << "the day starts in daylight";
    host.State().SetExpressionText("(A:ATC FLIGHT NUMBER, string)", "QL123");
    EXPECT_TRUE(s.execute_calculator_code("(A:ATC FLIGHT NUMBER, string)", nullptr, nullptr, &text));
    EXPECT_STREQ(text, "QL123");

    // The outputs still hold values from before; a failed call must reset them to 0, 0 and an
    // empty text as well as return false.
    number = 9;
    EXPECT_FALSE(s.execute_calculator_code("(A:NO SUCH THING, number)", &number, &integer, &text));
    // Repeated to show that an unknown expression is logged only once.
    EXPECT_FALSE(s.execute_calculator_code("(A:NO SUCH THING, number)", &number, &integer, &text));
    EXPECT_EQ(number, 0.0);
    EXPECT_EQ(integer, 0);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(host.Events().Count(simhost::EventKind::Log, "NO SUCH THING"), 1);
}

TEST_F(HostTest, ServicesByNameAndWindowServices) {
    PanelServices& s = host.Services();
    int traffic = 0;
    EXPECT_EQ(s.query_service("ITrafficInfo"), nullptr);
    host.RegisterService("ITrafficInfo", &traffic);
    // The address comes back exactly as registered.
    EXPECT_EQ(s.query_service("ITrafficInfo"), &traffic);

    Load();
    host.Start();
    EXPECT_TRUE(s.is_panel_window_visible(WINDOW_MAIN));
    EXPECT_FALSE(s.is_panel_window_visible(WINDOW_PEDESTAL));
    s.toggle_panel_window(WINDOW_PEDESTAL);
    EXPECT_TRUE(s.is_panel_window_visible(WINDOW_PEDESTAL));
    s.close_panel_window(WINDOW_PEDESTAL);
    // Closing a window that is already closed does nothing, so the log counts a single close.
    s.close_panel_window(WINDOW_PEDESTAL);
    EXPECT_FALSE(s.is_panel_window_visible(WINDOW_PEDESTAL));
    EXPECT_EQ(host.Events().Count(simhost::EventKind::Window, "10 close"), 1);
    s.toggle_panel_window(WINDOW_MESSAGE_BOX);
    EXPECT_TRUE(s.is_panel_window_visible(WINDOW_MESSAGE_BOX)) << "a window not on the panel still keeps its state";
}

TEST_F(HostTest, EveryPlacementHasItsOwnHeaderAndSurfaceOfThePlacedSize) {
    Load(R"(window 0 "Main" 800 600 shown
gauge HostTest!Display 0 0 0 200 100
gauge HostTest!Display 0 0 200 400 200
)");
    const auto& gauges = host.Gauges();
    // The same gauge placed twice gives two entries, in the order of the panel text.
    ASSERT_EQ(gauges.size(), 2u);
    const GaugeHeader* a = gauges[0]->Header();
    const GaugeHeader* b = gauges[1]->Header();
    EXPECT_NE(a, b);
    EXPECT_EQ(a->host, gauges[0].get());
    // Element trees are separate too, so drawing in one placement cannot touch the other.
    EXPECT_NE(a->elements, b->elements);
    const DeviceContext* small = a->elements->children[0]->dc;
    const DeviceContext* large = b->elements->children[0]->dc;
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    // The element is 90 by 50 at design size; the second placement is twice as large in both
    // directions, and so is its surface.
    EXPECT_EQ(small->width, 90);
    EXPECT_EQ(small->height, 50);
    EXPECT_EQ(large->width, 180);
    EXPECT_EQ(large->height, 100);
    // Four bytes a pixel with no padding: 180 pixels make 720 bytes a row.
    EXPECT_EQ(large->stride, 180 * 4);
}

TEST_F(HostTest, LaterLayersAppendToTheCurrentHostsLog) {
    // Record is static and finds the host that currently exists, so code that holds no host can
    // still log to it.
    simhost::Host::Record(simhost::EventKind::Tone, "800 Hz 200 ms");
    plat::sys::LogWarning("sound device missing");
    // Both lines carry time 0 because no frame has run, and they keep the order in which they were
    // sent.
    EXPECT_EQ(host.Events().Text(), "0 tone 800 Hz 200 ms\n0 log warning: sound device missing\n");
}
