/*
 * Checks how radio, course, autobrake and bank limit requests become key events and come back as
 * readable state. The encoders pack a frequency into decimal digits, a setter sends such values to
 * the simulated host as key events, TakeKeys hands those over for comparison, and Run lets the
 * reader fetch what the host made of them. For these settings the order is therefore set, take the
 * keys, run, then read. The last test covers values that read back without a run in between.
 */
#include "core/Frequency.h"
#include "tests/simdata/SimDataFixture.h"

#include <cmath>
#include <functional>

namespace {

using Keys = std::vector<std::pair<uint32_t, uint32_t>>;

TEST_F(SimDataTest, FrequencyEncodersPackFourBcdDigitsAndRefuseWhatTheyCannotCarry) {
    // The hundreds digit is implied and not packed: 110.50 becomes 1050, and 100.0 becomes plain
    // 0. The digits stop at hundredths, so 118.025 gives 0x1802. Anything outside the 100 to 199
    // range gives -1. NAN and 1e300 must be caught before a conversion to an integer, which would
    // be undefined for them.
    const struct {
        double mhz;
        int32_t bcd;
    } mhz[] = {{110.50, 0x1050}, {108.10, 0x0810}, {117.95, 0x1795}, {118.025, 0x1802}, {100.0, 0x0000},
               {99.99, -1},      {200.0, -1},      {-5.0, -1},       {NAN, -1},         {1e300, -1}};
    for (const auto& c : mhz) EXPECT_EQ(SimData::EncodeFrequencyBcd(c.mhz), c.bcd) << c.mhz;

    // Five digits are accepted but four are packed, so 12345 tenths gives 0x2345 and the leading 1
    // is lost here. The first value refused at the top is 100000.
    const struct {
        int32_t tenths, bcd;
    } adf[] = {{2000, 0x2000}, {12345, 0x2345}, {3450, 0x3450}, {0, 0}, {99999, 0x9999}, {-1, -1}, {100000, -1}};
    for (const auto& c : adf) EXPECT_EQ(FrequencyToBcd(c.tenths), c.bcd) << c.tenths;
}

// Each setter's key events in the host's log, and what the next reader run reads back.
TEST_F(SimDataTest, SettersSendTheirEventsAndTheNextRunReadsTheValueBack) {
    // The first run gives the setters a state to start from, and taking the keys empties the log
    // so that the first case sees its own events alone.
    Run();
    TakeKeys();
    // The order of the cases matters, because each starts from the state the one before left. A
    // refused value must read back as the earlier one, and "autobrake 4 to 2" needs the 4 set
    // before it. ADF values below 1000 go out as 0x1024A and those from 1000 up as 0x1024B, which
    // makes up for the lost leading digit: 1500.0 is 15000 tenths, sent as 0x5000. Courses wrap
    // into one turn, even from below -360: -370 leaves -10, then 350.
    const struct {
        const char* what;
        std::function<void()> set;
        // Compared whole, so number, order and parameters count. An empty list means that the
        // setter must send nothing.
        Keys keys;
        std::function<bool()> readBack;
    } cases[] = {
        {"NAV 1 110.50", [] { SimData::SetRadioFrequencyA(110.50); }, {{0x100AC, 0x1050}},
         [] { return std::string(SimData::GetNav1FrequencyText()) == "110.500"; }},
        {"NAV 2 108.10", [] { SimData::SetRadioFrequencyB(108.10); }, {{0x100AD, 0x0810}},
         [] { return std::string(SimData::GetNav2FrequencyText()) == "108.100"; }},
        {"NAV 1 out of band", [] { SimData::SetRadioFrequencyA(121.5); }, {},
         [] { return std::string(SimData::GetNav1FrequencyText()) == "110.500"; }},
        {"ADF 350.5", [] { SimData::SetAdfFrequency(350.5); }, {{0x1024A, 0x3505}},
         [] { return std::string(SimData::GetAdfFrequencyText()) == "0350.50"; }},
        {"ADF 1500.0", [] { SimData::StepRadioValue(1500.0); }, {{0x1024B, 0x5000}},
         [] { return std::string(SimData::GetAdfFrequencyText()) == "1500.00"; }},
        {"ADF 1000.0", [] { SimData::SetAdfFrequency(1000.0); }, {{0x1024B, 0x0000}},
         [] { return std::string(SimData::GetAdfFrequencyText()) == "1000.00"; }},
        {"ADF out of range", [] { SimData::SetAdfFrequency(2000.0); }, {},
         [] { return std::string(SimData::GetAdfFrequencyText()) == "1000.00"; }},
        {"course -10", [] { SimData::SetNavCourse(1, -10); }, {{0x100B4, 350}},
         [] { return SimData::GetNavCourse(1) == 350; }},
        {"course 365", [] { SimData::SetNavCourse(2, 365); }, {{0x100B5, 5}},
         [] { return SimData::GetNavCourse(2) == 5; }},
        {"course -370", [] { SimData::SetNavCourse(1, -370); }, {{0x100B4, 350}},
         [] { return SimData::GetNavCourse(1) == 350; }},
        {"course, receiver 3", [] { SimData::SetNavCourse(3, 100); }, {}, [] { return true; }},
        {"auto-coordination on", [] { SimData::SendKeyEvent101A2(1); }, {{0x101A2, 1}},
         [] { return SimData::IsAutoCoordination() == 1; }},
        {"auto-coordination off", [] { SimData::SendKeyEvent101A2(0); }, {{0x101A2, 0}},
         [] { return SimData::IsAutoCoordination() == 0; }},
        {"autobrake 1 to 4", [] { SimData::StepAutobrakeTo(4); }, {{0x102FA, 0}, {0x102FA, 0}, {0x102FA, 0}},
         [] { return SimData::GetAutobrakeSetting() == 4; }},
        {"autobrake 4 again", [] { SimData::StepAutobrakeTo(4); }, {}, [] { return SimData::GetAutobrakeSetting() == 4; }},
        {"autobrake 4 to 2", [] { SimData::StepAutobrakeTo(2); }, {{0x102FB, 0}, {0x102FB, 0}},
         [] { return SimData::GetAutobrakeSetting() == 2; }},
        {"bank limit 15", [] { SimData::SetBankLimit(static_cast<float>(15.0 * M_PI / 180.0)); }, {{0x10495, 0}},
         [this] { return std::fabs(State().TokenNumber(958) * 180.0 / M_PI - 15.0) < 1e-6; }},
        {"bank limit 15 again", [] { SimData::SetBankLimit(static_cast<float>(15.0 * M_PI / 180.0)); }, {},
         [this] { return std::fabs(State().TokenNumber(958) * 180.0 / M_PI - 15.0) < 1e-6; }},
        {"bank limit 25", [] { SimData::SetBankLimit(static_cast<float>(25.0 * M_PI / 180.0)); }, {{0x10495, 0}},
         [this] { return std::fabs(State().TokenNumber(958) * 180.0 / M_PI - 25.0) < 1e-6; }},
    };
    // The keys are taken before the run. An event sent during the run itself would show up among
    // the next case's keys and fail that case.
    for (const auto& c : cases) {
        c.set();
        EXPECT_EQ(TakeKeys(), c.keys) << c.what;
        Run();
        EXPECT_TRUE(c.readBack()) << c.what;
    }
}

// A request is dropped when it equals the previous request, even though token 743 has changed and
// a run has read it since. The setter compares with what it was last asked for, not with the
// host's present state.
TEST_F(SimDataTest, ARepeatedAutobrakeRequestSendsNothingEvenAfterTheHostChanged) {
    Run();
    SimData::StepAutobrakeTo(3);
    Run();
    EXPECT_EQ(SimData::GetAutobrakeSetting(), 3);
    Token(743, 1.0); // the pilot changes it through the simulator
    Run();
    // Discards the steps sent for the first request, so that the check below sees the second one
    // alone.
    TakeKeys();
    SimData::StepAutobrakeTo(3);
    EXPECT_TRUE(TakeKeys().empty());
}

TEST_F(SimDataTest, HostAutobrakeStaysWithinItsSettings) {
    Run();
    SimData::StepAutobrakeTo(9);
    // From setting 1 to 9 makes eight steps. The setter sends them all; it is the host that stops
    // at 5, as the read after the next run shows.
    EXPECT_EQ(TakeKeys().size(), 8u);
    Run();
    EXPECT_EQ(SimData::GetAutobrakeSetting(), 5);
}

// No Run stands between setting and reading, so these values must be readable at once. 3.25 has an
// exact binary form, which makes the comparison for equality sound.
TEST_F(SimDataTest, OwnValuesReadBack) {
    SimData::SetCabinFlagA(1);
    SimData::SetCabinFlagB(0);
    SimData::SetUserExperience(2);
    SimData::SetAircraftHeight(3.25);
    EXPECT_EQ(SimData::GetCabinFlagA(), 1);
    EXPECT_EQ(SimData::GetCabinFlagB(), 0);
    EXPECT_EQ(SimData::GetUserExperience(), 2);
    EXPECT_EQ(SimData::GetAircraftHeight(), 3.25);
}

} // namespace
