// The configuration readers over one in-memory section, as the displays read their keys.
#include "display/ConfigKeywords.h"
#include "display/ConfigReaders.h"
#include "platform/profile/Profile.h"
#include "platform/sys/Log.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// A name and not a path on disk; the profile layer keeps the text registered under it in memory.
const std::string kFile = "memory:readers-test";

// Registers one section that holds both good and damaged values, and removes it after each test.
// An absent key generally gives the default, while a key that is present with bad or empty text
// often gives zero, and the tests keep these two cases apart.
class Readers : public ::testing::Test {
protected:
    void SetUp() override {
        plat::ini::SetMemoryFile(kFile, "[pfd]\n"
                                        "AntiAliasing = off\n"
                                        "Blink = maybe\n"
                                        "Count = 42\n"
                                        "BadCount = abc\n"
                                        "Huge = 99999999999999999999\n"
                                        "Ratio = 0.25\n"
                                        "SkyColor = amber\n"
                                        "Odd = 300,20\n"
                                        "Wrapped = -1,256,abc\n"
                                        "Empty =\n"
                                        "FMABackgroundColor = TRANSPARENT\n"
                                        "AttitudeBox = 200,250,800,750\n"
                                        "AttitudeCenter = 400\n"
                                        "FlapPositions = 0-10-20-30\n"
                                        "LongList = 1-2-3-4-5-6\n"
                                        "Gaps = --5--7-\n"
                                        "Literal = <UNDEFINDED>\n"
                                        "FontQuality = clear_type\n"
                                        "SpeedTapeMaxSpeedShape = SCALE\n"
                                        "Label = FLAP_LIMIT\xB0\n"
                                        "Align = base_right\n"
                                        "Long = " + std::string(120, 'x') + "\n"
                                        "Step = 0\n"
                                        "NegativeStep = -2.5\n"
                                        "GoodStep = 2.5\n"
                                        "NanStep = nan\n");
    }
    void TearDown() override { plat::ini::RemoveMemoryFile(kFile); }
};

// An absent key or the undefined marker returns the default, but text that does not scan as a
// number returns 0. Booleans differ: an unknown word keeps the default, and the 7 shows that it is
// handed back as it is, not reduced to 0 or 1.
TEST_F(Readers, NumbersAndBooleans) {
    EXPECT_EQ(ReadConfigBool(kFile, "PFD", "AntiAliasing", 1), 0) << "sections match without case";
    EXPECT_EQ(ReadConfigBool(kFile, "pfd", "Blink", 7), 7) << "a word outside both lists keeps the default";
    EXPECT_EQ(ReadConfigBool(kFile, "pfd", "Missing", 1), 1);
    EXPECT_EQ(ReadConfigInt(kFile, "pfd", "Count", 0), 42);
    EXPECT_EQ(ReadConfigInt(kFile, "pfd", "BadCount", 5), 0) << "bad text reads 0";
    EXPECT_EQ(ReadConfigInt(kFile, "pfd", "Huge", 5), 0) << "a number past the range does not scan";
    EXPECT_EQ(ReadConfigInt(kFile, "pfd", "Missing", 5), 5);
    EXPECT_EQ(ReadConfigInt(kFile, "pfd", "Literal", 5), 5) << "the literal sentinel reads as absent";
    EXPECT_FLOAT_EQ(ReadConfigFloat(kFile, "pfd", "Ratio", 9.0f), 0.25f);
    EXPECT_DOUBLE_EQ(ReadConfigDouble(kFile, "pfd", "BadCount", 9.0), 0.0);
    EXPECT_DOUBLE_EQ(ReadConfigDouble(kFile, "pfd", "Missing", 9.0), 9.0);
    // The key exists with no text, so its first character is the terminator and the default z is
    // not used.
    EXPECT_EQ(ReadConfigChar(kFile, "pfd", "Empty", 'z'), '\0');
    EXPECT_EQ(ReadConfigChar(kFile, "pfd", "Label", 'z'), 'F');
}

TEST_F(Readers, Colours) {
    struct Case {
        const char* key;
        uint8_t r, g, b;
        bool transparent;
    };
    // Components are cut to a byte and missing or unreadable ones are 0: 300 becomes 300 − 256 =
    // 44, −1 becomes 255 and 256 becomes 0. An empty value therefore gives black, not the default
    // white, and TRANSPARENT gives black with the flag set.
    const Case cases[] = {
        {"SkyColor", 255, 150, 0, false},
        {"Odd", 44, 20, 0, false},
        {"Wrapped", 255, 0, 0, false},
        {"Empty", 0, 0, 0, false},
        {"FMABackgroundColor", 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected flag, so the check passes only if the reader
        // writes it.
        bool transparent = !c.transparent;
        const ConfigColor color = ReadConfigColorWithDefault(kFile, "pfd", c.key, "WHITE", &transparent);
        EXPECT_EQ(color, MakeConfigColor(c.r, c.g, c.b)) << c.key;
        EXPECT_EQ(transparent, c.transparent) << c.key;
    }
    EXPECT_EQ(ReadConfigColor(kFile, "pfd", "Missing", 0x123456u), 0x123456u);
    bool transparent = true;
    // The default is a colour word that goes through the same parsing, and the flag is cleared
    // even when the key is absent.
    EXPECT_EQ(ReadConfigColorWithDefault(kFile, "pfd", "Missing", "cyan", &transparent),
              MakeConfigColor(0, 255, 255));
    EXPECT_FALSE(transparent);
}

TEST_F(Readers, PointsAndBoxes) {
    // The width is 800 − 200 = 600 and the height 750 − 250 = 500.
    const plat::gfx::RectF box = ReadConfigBox(kFile, "pfd", "AttitudeBox", "0,0,1,1");
    EXPECT_EQ(box, (plat::gfx::RectF{200, 250, 600, 500})) << "two corners give x, y, width, height";
    // Only one number is given, so y falls back to 0 and not to the 1 of the default text.
    EXPECT_EQ(ReadConfigPoint(kFile, "pfd", "AttitudeCenter", "1,1"), (plat::gfx::PointF{400, 0}));
    EXPECT_EQ(ReadConfigPoint(kFile, "pfd", "Missing", "12.5,7"), (plat::gfx::PointF{12.5f, 7}));
    // The default text is also read as two corners, so 10,20,30,60 gives a size of 20 by 40.
    EXPECT_EQ(ReadConfigBox(kFile, "pfd", "Missing", "10,20,30,60"), (plat::gfx::RectF{10, 20, 20, 40}));
    // An empty value is still a value: the box is all zeros and the default is not used.
    EXPECT_EQ(ReadConfigBox(kFile, "pfd", "Empty", "10,20,30,60"), (plat::gfx::RectF{}));
}

TEST_F(Readers, NumberLists) {
    std::array<double, 10> values;
    // The −1 marks entries the reader leaves alone. Four numbers are stored, and the fifth entry
    // must still be −1.
    values.fill(-1.0);
    EXPECT_EQ(ReadConfigNumberList(kFile, "pfd", "FlapPositions", values), 4);
    EXPECT_EQ((std::vector<double>(values.begin(), values.begin() + 5)), (std::vector<double>{0, 10, 20, 30, -1}));

    // The size of the array sets the limit, so the last two of the six numbers are dropped without
    // an error.
    std::array<double, 4> small;
    EXPECT_EQ(ReadConfigNumberList(kFile, "pfd", "LongList", small), 4) << "a list too long stops at capacity";
    EXPECT_EQ((std::vector<double>(small.begin(), small.end())), (std::vector<double>{1, 2, 3, 4}));

    // The dash only separates here, so the one before 5 is not a minus sign.
    EXPECT_EQ(ReadConfigNumberList(kFile, "pfd", "Gaps", values), 2) << "empty pieces are skipped";
    EXPECT_EQ(values[0], 5.0);
    EXPECT_EQ(values[1], 7.0);

    // Filled again so that the zeros checked below can only come from the reader. Unlike a short
    // list, an absent key overwrites the whole array.
    values.fill(-1.0);
    EXPECT_EQ(ReadConfigNumberList(kFile, "pfd", "Missing", values), 0);
    for (double v : values)
        EXPECT_EQ(v, 0.0) << "an absent key zero-fills the whole array";
}

TEST_F(Readers, KeywordsAndAlignments) {
    // Returns the position of the word in its table, here 3. The number after the key limits how
    // many words are tried, and the last argument is the default.
    EXPECT_EQ(ReadConfigKeyword(kFile, "pfd", "FontQuality", 4, kFontQualityWords, 2), 3) << "keywords ignore case";
    EXPECT_EQ(ReadConfigKeyword(kFile, "pfd", "SpeedTapeMaxSpeedShape", 3, kLimitShapeWords, 3), 3)
        << "a word past the key's count is out of its table";
    // With four words allowed SCALE is found at position 3, and the default of 0 shows that the
    // result comes from the table.
    EXPECT_EQ(ReadConfigKeyword(kFile, "pfd", "SpeedTapeMaxSpeedShape", 4, kLimitShapeWords, 0), 3);
    EXPECT_EQ(ReadConfigKeyword(kFile, "pfd", "FontQuality", 99, kFontQualityWords, 1), 3)
        << "a count past the table reads the table only";
    // With no words allowed nothing can match, so the default 1 comes back although the word is in
    // the table.
    EXPECT_EQ(ReadConfigKeyword(kFile, "pfd", "FontQuality", 0, kFontQualityWords, 1), 1);
    EXPECT_EQ(ReadConfigKeyword(kFile, "pfd", "Blink", 4, kFontQualityWords, 1), 1);
    // One word can set both directions: base gives the baseline flag and right the horizontal one,
    // joined by OR.
    EXPECT_EQ(ReadConfigAlignment(kFile, "pfd", "Align", 9), ALIGN_BASELINE | ALIGN_RIGHT);
    EXPECT_EQ(ReadConfigAlignment(kFile, "pfd", "Blink", 9), 9);
}

TEST_F(Readers, TextsAreCutAndUnderscoresBecomeBlanks) {
    EXPECT_EQ(ReadConfigString(kFile, "pfd", "Long", "").size(), kConfigValueMax);
    // Only text from the file is cut or changed; the underscore in the default survives.
    EXPECT_EQ(ReadConfigString(kFile, "pfd", "Missing", "a_b"), "a_b") << "the default is returned as given";
    EXPECT_EQ(ReadConfigWideString(kFile, "pfd", "Label", L"-"), L"FLAP LIMIT\u00B0")
        << "the degree byte stays the degree sign";
}

TEST_F(Readers, StepsAndSizesOfZeroOrLessKeepTheirDefault) {
    // Static, so that the lambda below can reach it without a capture. It outlives a single run of
    // the test, hence the clear.
    static std::vector<std::string> logged;
    logged.clear();
    const auto previous = plat::sys::SetLogSink([](plat::sys::LogLevel, const std::string& text) { logged.push_back(text); });
    EXPECT_FLOAT_EQ(ReadConfigPositiveFloat(kFile, "pfd", "Step", 10.0f), 10.0f);
    EXPECT_DOUBLE_EQ(ReadConfigPositiveDouble(kFile, "pfd", "NegativeStep", 10.0), 10.0);
    // Every ordered comparison with NaN is false, so a test for "zero or less" would let it
    // through; the value has to be accepted only if it is greater than zero.
    EXPECT_DOUBLE_EQ(ReadConfigPositiveDouble(kFile, "pfd", "NanStep", 10.0), 10.0);
    EXPECT_EQ(ReadConfigPositiveInt(kFile, "pfd", "Ratio", 3), 3) << "0.25 is 0 as a whole number";
    // The text reads as 0, and that zero is then refused, so the default is used where the plain
    // integer reader returns 0.
    EXPECT_EQ(ReadConfigPositiveInt(kFile, "pfd", "BadCount", 3), 3);
    EXPECT_EQ(logged.size(), 5u) << "each refused value is named in the log";
    EXPECT_DOUBLE_EQ(ReadConfigPositiveDouble(kFile, "pfd", "GoodStep", 10.0), 2.5);
    EXPECT_EQ(ReadConfigPositiveInt(kFile, "pfd", "Count", 3), 42);
    EXPECT_EQ(ReadConfigPositiveInt(kFile, "pfd", "Missing", 3), 3);
    // Two good values and an absent key have added no line, so a missing setting is not reported
    // as a bad one.
    EXPECT_EQ(logged.size(), 5u);
    // Puts the earlier sink back, otherwise messages from later tests would still land in this
    // list.
    plat::sys::SetLogSink(previous);
}

} // namespace
