/*
 * Checks how tuning values get from an INI section into a TuningParameters structure and on to the
 * running objects. Most tests put a section into an in-memory file, read it with
 * ReadTuningParameters and compare fields; one uses LoadTuningParameters, which also keeps the
 * values and passes them to receivers that exist. The last test reads the installed configuration
 * instead.
 */
#include "core/GlobalObjects.h"
#include "fmgc/Fmgc.h"
#include "tests/prefs/PrefsFixture.h"

#include <fstream>
#include <sstream>

namespace {

class Tuning : public PrefsTest {
protected:
    // The memory file lives outside the fixture under one shared name, so it is removed here to
    // keep its keys from reaching the next test.
    void TearDown() override {
        plat::ini::RemoveMemoryFile(kName);
        PrefsTest::TearDown();
    }
    // Adds the section header itself, so callers pass just the key lines, each ended by a newline.
    static void Section(const std::string& lines) {
        plat::ini::SetMemoryFile(kName, "[Orva_DATA]\n" + lines);
    }
    static constexpr const char* kName = "tuning-test.ini";
};

TEST_F(Tuning, AnEmptySectionGivesTheDefaultsInTheReceiversForm) {
    Section("");
    const TuningParameters t = ReadTuningParameters(kName);
    EXPECT_DOUBLE_EQ(t.autothrust.accelerationFactor, 8.0);
    EXPECT_EQ(t.autothrust.n1DeltaMax, 6000);
    EXPECT_DOUBLE_EQ(t.autothrust.maxReverse, 0.9);
    EXPECT_DOUBLE_EQ(t.fadec.fixed.proportionalFactor, 2000.0);
    EXPECT_DOUBLE_EQ(t.fadec.variable.variationMax, -1.0);
    // The sign changes between file and structure: a PitchFactor of 0.003 in the file arrives as
    // -0.003.
    EXPECT_DOUBLE_EQ(t.flyByWireLaws.pitchFactor, -0.003) << "passed negated";
    EXPECT_DOUBLE_EQ(t.flyByWireLaws.alphaProtMaxTrim, -5.0) << "passed negated";
    EXPECT_DOUBLE_EQ(t.flyByWireLaws.bankFactor, 1638.4);
    EXPECT_DOUBLE_EQ(t.flyByWirePid.pitch.derivative, 4.0);
    EXPECT_DOUBLE_EQ(t.flyByWirePid.loadFactor.integral, 0.01);
    EXPECT_DOUBLE_EQ(t.flyByWirePid.correctorN1Divider, 5.0);
    EXPECT_EQ(t.autoflight.altitudeCaptureDelta, -1);
    EXPECT_EQ(t.autoflight.autolandFlareVs, -400);
    EXPECT_EQ(t.spoilers.halfPosition, 8192);
    EXPECT_EQ(t.spoilers.minimumPosition, 5900);
    EXPECT_EQ(t.spoilers.handlePositions, 5);
    EXPECT_EQ(t.aircraft.v2Margin, 10);
    EXPECT_EQ(t.aircraft.aircraftType, "");
}

// Missing and unreadable differ here: without a MaxReverse key the result is 0.9, but "abc" gives
// 0. The preferences getters, in contrast, treat such text as missing.
TEST_F(Tuning, PresentValuesAreReadAndUnscannableOnesReadZero) {
    Section("MaxReverse = abc\nPitchFactor = 0.004\nAlphaProtMaxTrim = x\nFADECVariableIntegralMax = 7.5\n"
            "FBWLoadFactorTotalMax = 3\nSpoilerMinimumPosition = 6000\nAltitudeTolerance = 80\n"
            "V2Margin = 12\nEngineType = TF_70\n");
    const TuningParameters t = ReadTuningParameters(kName);
    EXPECT_DOUBLE_EQ(t.autothrust.maxReverse, 0.0) << "a typo passes 0, not the default";
    EXPECT_DOUBLE_EQ(t.flyByWireLaws.pitchFactor, -0.004);
    // Negating the 0 may give -0.0, which this comparison accepts as equal to 0.0.
    EXPECT_DOUBLE_EQ(t.flyByWireLaws.alphaProtMaxTrim, 0.0);
    EXPECT_DOUBLE_EQ(t.fadec.variable.integralMax, 7.5);
    // The fixed and variable sets have separate keys, so setting the variable one leaves this at
    // its default.
    EXPECT_DOUBLE_EQ(t.fadec.fixed.integralMax, -1.0);
    EXPECT_DOUBLE_EQ(t.flyByWirePid.loadFactorMax.total, 3.0);
    EXPECT_EQ(t.spoilers.minimumPosition, 6000);
    EXPECT_EQ(t.autoflight.altitudeTolerance, 80);
    EXPECT_EQ(t.aircraft.v2Margin, 12);
    // An underscore in the file stands for a space in the type text.
    EXPECT_EQ(t.aircraft.engineType, "TF 70");
}

// Zero and negative divisors are replaced by the default, here 5 for both, because they would
// break a later division.
TEST_F(Tuning, DivisorsOfZeroOrLessKeepTheirDefaults) {
    Section("FBWCorrectorN1Divider = 0\nSpoilerNumberOfHandlePositions = -2\n");
    const TuningParameters t = ReadTuningParameters(kName);
    EXPECT_DOUBLE_EQ(t.flyByWirePid.correctorN1Divider, 5.0);
    EXPECT_EQ(t.spoilers.handlePositions, 5);
}

TEST_F(Tuning, LongTypeTextsAreCut) {
    Section("AircraftType = " + std::string(80, 'A') + "\n");
    EXPECT_EQ(ReadTuningParameters(kName).aircraft.aircraftType.size(), AircraftConfigTuning::kTypeMax);
}

TEST_F(Tuning, TheLoaderKeepsTheValuesAndCallsOnlyExistingReceivers) {
    Section("V2Margin = 14\nAircraftType = WB4\nIdleN1 = 21.5\n");
    // Makes sure the first load really runs without a receiver; it must still store the values.
    ASSERT_EQ(gFmgc, nullptr);
    LoadTuningParameters(kName);
    EXPECT_DOUBLE_EQ(GetLoadedTuningParameters().autothrust.idleN1, 21.5);

    ConnectModule(baro_);
    // The first load had no object to call, so the values are loaded again now that gFmgc exists.
    LoadTuningParameters(kName);
    EXPECT_EQ(gFmgc->GetV2Margin(), 14);
    EXPECT_STREQ(gFmgc->GetAircraftType(), "WB4");
    // The key is absent, so an empty string is expected, not a null pointer.
    EXPECT_STREQ(gFmgc->GetEngineType(), "");
}

TEST_F(Tuning, TheInstalledConfigurationHoldsEveryKeyWithItsDefault) {
    std::ifstream in(std::string(ORVA_SOURCE_DIR) + "/data/config/Orva.ini");
    std::stringstream text;
    text << in.rdbuf();
    // A file that can't be opened also leaves the text empty, so the test stops here before
    // counting keys.
    ASSERT_FALSE(text.str().empty());
    plat::ini::SetMemoryFile(kName, text.str());
    size_t keys = plat::ini::GetSection(kName, "Orva_DATA").size();
    // The groups add up to 66 keys. Adding or removing a key in the configuration means changing
    // this sum.
    EXPECT_EQ(keys, 18u + 14u + 9u + 16u + 3u + 3u + 3u);

    // A default-constructed structure already holds the negated form, so its fields compare
    // directly with what was read.
    TuningParameters expected;
    const TuningParameters t = ReadTuningParameters(kName);
    EXPECT_DOUBLE_EQ(t.flyByWireLaws.pitchFactor, expected.flyByWireLaws.pitchFactor);
    EXPECT_DOUBLE_EQ(t.autothrust.maxReverse, expected.autothrust.maxReverse);
    EXPECT_FALSE(t.aircraft.aircraftType.empty());
}

} // namespace
