/*
 * Checks the text helpers: narrow and wide conversion, position, time and frequency texts in both
 * directions, unique ids, INI values and file listings, and the shared string format. Most tests
 * walk a table of inputs with their expected results, edge cases included. Those that need files
 * use a fixture that makes a temporary folder the root of the platform file layer, so the
 * backslash paths resolve inside it.
 */
#include "core/TextUtils.h"
#include "core/StringFormat.h"

#include "platform/files/Files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <stdlib.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Both directions turn underscores into blanks and cut the result at 199 characters. Narrowing
// keeps the low byte of a character without checking that it fits.
TEST(TextUtils, WideningIsLatin1AndNarrowingKeepsTheLowByte) {
    EXPECT_EQ(ToWideText("FL_350"), L"FL 350");
    EXPECT_EQ(ToWideText("12\xB0"), L"12\u00B0");
    EXPECT_EQ(ToWideText("\xE9\xFF"), L"\u00E9\u00FF") << "bytes above 0x7F widen unsigned";
    EXPECT_EQ(ToWideText(""), L"");
    EXPECT_EQ(ToNarrowText(L"CO_RTE 12\u00B0"), "CO RTE 12\xB0");
    // U+0141 has no Latin-1 form; its low byte 0x41 is the letter A, so the character changes
    // silently.
    EXPECT_EQ(ToNarrowText(L"\u0141\u00E9"), "\x41\xE9");

    EXPECT_EQ(ToWideText(std::string(250, 'A')).size(), 199u);
    EXPECT_EQ(ToNarrowText(std::wstring(250, L'A')).size(), 199u);
    // Holds the bytes 1 to 199, which is exactly the longest text that is not cut. The underscore
    // is replaced by x because it would come back as a blank and break the round trip.
    const std::string all = [] {
        std::string s;
        for (int c = 1; c < 200; ++c) s.push_back(c == '_' ? 'x' : static_cast<char>(c));
        return s;
    }();
    EXPECT_EQ(ToNarrowText(ToWideText(all)), all);
}

TEST(TextUtils, PositionTexts) {
    const struct {
        double degrees;
        const wchar_t* text;
    } latitudes[] = {{0.0, L"00\u00B000.00S"},        {-0.5, L"00\u00B030.00S"},  {51.47, L"51\u00B028.20N"},
                     {-33.9399, L"33\u00B056.39S"},   {0.99999, L"01\u00B000.00N"}, {-89.9999999, L"90\u00B000.00S"},
                     {12.0001, L"12\u00B000.01N"}},
      longitudes[] = {{0.0, L"000\u00B000.00W"},      {-0.4543, L"000\u00B027.26W"}, {151.1753, L"151\u00B010.52E"},
                      {179.9999999, L"180\u00B000.00E"}, {-73.7781, L"073\u00B046.69W"}};
    for (const auto& c : latitudes) EXPECT_EQ(FormatLatitude(c.degrees), c.text) << c.degrees;
    for (const auto& c : longitudes) EXPECT_EQ(FormatLongitude(c.degrees), c.text) << c.degrees;
    EXPECT_EQ(FormatLatLon(51.47, -0.4543), L"51\u00B028.20N/000\u00B027.26W");
}

// The last four digits are minutes and hundredths, and what stands before them is degrees. 512812N
// is 51° 28.12', while 4530N has no degrees left and is 45.30' or 0.755°. Only plain digits before
// a capital N or S are accepted; S makes the value negative.
TEST(TextUtils, PositionEntries) {
    const struct {
        const wchar_t* text;
        double expected;
        // What remains in the caller's string. The hemisphere letter is removed even if the number
        // is then refused, as with 6000N; a text without a valid letter stays whole.
        const wchar_t* left;
    } latitudes[] = {
        {L"4530N", 0.755, L"4530"},
        {L"512812N", 51 + 28.12 / 60, L"512812"},
        {L"512812S", -(51 + 28.12 / 60), L"512812"},
        {L"900000N", 90.0, L"900000"},
        {L"900001N", kInvalidCoordinate, L"900001"},
        {L"4560N", 0.76, L"4560"},
        {L"6000N", kInvalidCoordinate, L"6000"}, // 60 minutes
        {L"45.30N", kInvalidCoordinate, L"45.30"},
        {L"4530XN", kInvalidCoordinate, L"4530X"},
        {L" 4530N", kInvalidCoordinate, L" 4530"},
        {L"+4530N", kInvalidCoordinate, L"+4530"},
        {L"N", kInvalidCoordinate, L""},
        {L"", kInvalidCoordinate, L""},
        {L"4530", kInvalidCoordinate, L"4530"},
        {L"4530n", kInvalidCoordinate, L"4530n"},
        {L"4530E", kInvalidCoordinate, L"4530E"},
        {L"99999999999999999999999N", kInvalidCoordinate, L"99999999999999999999999"},
    };
    for (const auto& c : latitudes) {
        // A copy, since the parser changes the string it is given.
        std::wstring text = c.text;
        EXPECT_NEAR(ParseLatitude(text), c.expected, 1e-12) << c.text;
        EXPECT_EQ(text, c.left) << c.text;
    }
    // The same layout with E and W: 1511052E is 151° 10.52'. The limit is 180 inclusive, so one
    // hundredth of a minute more is refused, and so are 60 minutes or an N.
    const struct {
        const wchar_t* text;
        double expected;
    } longitudes[] = {{L"1800000E", 180.0},    {L"1800001W", kInvalidCoordinate}, {L"0002726W", -(27.26 / 60)},
                      {L"1511052E", 151 + 10.52 / 60}, {L"0006000E", kInvalidCoordinate}, {L"0730000N", kInvalidCoordinate}};
    for (const auto& c : longitudes) {
        std::wstring text = c.text;
        EXPECT_NEAR(ParseLongitude(text), c.expected, 1e-12) << c.text;
    }
}

// The elapsed text shows minutes and seconds below an hour and switches to hours and minutes at
// 3600. Both formats drop leftover seconds instead of rounding and wrap after a day: 90061 is one
// day, one hour, one minute and one second, and gives 01:01.
TEST(TextUtils, TimeAndCompassTexts) {
    const struct {
        int seconds;
        const char* elapsed;
        const char* clock;
    } cases[] = {{0, "00'00", "00:00"},       {59, "00'59", "00:00"},       {61, "01'01", "00:01"},
                 {3599, "59'59", "00:59"},    {3600, "01:00", "01:00"},     {45296, "12:34", "12:34"},
                 {86399, "23:59", "23:59"},   {90061, "01:01", "01:01"}};
    for (const auto& c : cases) {
        EXPECT_EQ(FormatMinutesSeconds(c.seconds), c.elapsed) << c.seconds;
        EXPECT_EQ(FormatClockTime(c.seconds), c.clock) << c.seconds;
    }
    // The four cardinal headings get a letter. Others show the tens of degrees, cut and not
    // rounded, so 45 gives 4 and 5 gives 0.
    const struct {
        int heading;
        const wchar_t* label;
    } labels[] = {{0, L"N"}, {90, L"E"}, {180, L"S"}, {270, L"W"}, {30, L"3"}, {330, L"33"}, {5, L"0"}, {45, L"4"}};
    for (const auto& c : labels) EXPECT_EQ(FormatCompassLabel(c.heading), c.label) << c.heading;
}

// Each hex digit of the packed value holds one decimal digit, three before the point and four
// after: 0x1134500 stands for 113.4500. The text shows only three decimals.
TEST(TextUtils, PackedFrequencies) {
    const struct {
        int packed;
        const wchar_t* text;
    } cases[] = {{0x1134500, L"113.450"}, {0x1180250, L"118.025"}, {0x1080000, L"108.000"}, {0x1369750, L"136.975"}};
    for (const auto& c : cases) EXPECT_EQ(FormatBcdFrequency(c.packed), c.text) << std::hex << c.packed;

    // Missing decimals count as zeros, so 113.45 packs like 113.450. Texts that give no positive
    // number pack to 0.
    EXPECT_EQ(ParseFrequencyToBcd(L"113.45"), 0x1134500);
    EXPECT_EQ(ParseFrequencyToBcd(L"108.000"), 0x1080000);
    EXPECT_EQ(ParseFrequencyToBcd(L"118.025"), 0x1180250);
    EXPECT_EQ(ParseFrequencyToBcd(L"ABC"), 0);
    EXPECT_EQ(ParseFrequencyToBcd(L""), 0);
    EXPECT_EQ(ParseFrequencyToBcd(L"-5"), 0);

    // Every channel of the VHF band in 25 kHz steps survives text → packed → text.
    for (int khz = 108000; khz <= 136975; khz += 25) {
        wchar_t text[16];
        // The padding to three digits matters: without it 118025 would print as 118.25, a
        // different frequency.
        std::swprintf(text, 16, L"%d.%03d", khz / 1000, khz % 1000);
        EXPECT_EQ(FormatBcdFrequency(ParseFrequencyToBcd(text)), text);
    }
}

// A channel is exactly three digits and an X or Y; other shapes give 000.000. From 017 to 059 the
// frequency rises by 0.1 per channel from 108.000, and Y adds 0.05: 059Y is 108 + 4.2 + 0.05 =
// 112.250.
TEST(TextUtils, DmeChannelsGiveTheirPairedFrequency) {
    const struct {
        const wchar_t* channel;
        const wchar_t* text;
    } cases[] = {{L"017X", L"108.000"}, {L"059Y", L"112.250"}, {L"060X", L"111.300"}, {L"126Y", L"117.950"},
                 {L"017Y", L"108.050"}, {L"17X", L"000.000"},  {L"0017X", L"000.000"}, {L"017Z", L"000.000"},
                 {L"A17X", L"000.000"}, {L"", L"000.000"}};
    for (const auto& c : cases) EXPECT_EQ(ChannelToFrequencyText(c.channel), c.text) << c.channel;
}

// Exponents are held between 0 and 9, because 10^9 is the largest power of ten that fits a 32-bit
// int.
TEST(TextUtils, PowerOfTenSaturates) {
    const struct {
        int n, expected;
    } cases[] = {{-2, 1}, {0, 1}, {1, 10}, {5, 100000}, {9, 1000000000}, {10, 1000000000}, {1000, 1000000000}};
    for (const auto& c : cases) EXPECT_EQ(PowerOfTen(c.n), c.expected) << c.n;
}

TEST(TextUtils, UniqueIdsStayUniqueAcrossThreads) {
    const uint32_t first = NextUniqueId();
    EXPECT_EQ(NextUniqueId(), first + 1);
    // One list per thread, all created before the threads start, so the id counter is the only
    // thing they share.
    std::vector<std::vector<uint32_t>> drawn(4);
    std::vector<std::thread> threads;
    for (auto& ids : drawn)
        threads.emplace_back([&ids] {
            for (int i = 0; i < 10000; ++i) ids.push_back(NextUniqueId());
        });
    // The lists may be read only after the threads have finished.
    for (auto& t : threads) t.join();
    std::set<uint32_t> all;
    for (const auto& ids : drawn) all.insert(ids.begin(), ids.end());
    // A set drops duplicates, so 40000 entries mean that no id was given twice. With the lowest
    // and highest id below, it also shows that none was skipped: first and first + 1 are used up,
    // and the threads get first + 2 to first + 40001.
    EXPECT_EQ(all.size(), 40000u);
    EXPECT_EQ(*all.begin(), first + 2);
    EXPECT_EQ(*all.rbegin(), first + 40001);
}

// Gives each test its own empty folder and points the platform file layer at it, so the tests
// neither see one another's files nor depend on the working directory.
class TextUtilsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, so it needs a writable buffer that ends with them.
        std::string templ = (fs::temp_directory_path() / "textutils-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        root_ = templ;
        plat::files::SetRoot(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    // Writes a file below the root. The folders come first because ofstream does not create them,
    // and the temporary stream closes at the end of the statement, so the text is on disk when a
    // reader opens it.
    void Put(const fs::path& relative, const std::string& text) {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative) << text;
    }
    fs::path root_;
};

TEST_F(TextUtilsFiles, IniReadersGiveSentinelsForMissingValues) {
    // The same file that Put writes with forward slashes; the readers must translate the
    // separators.
    const std::string file = "Tovra\\Orvav2\\FMGC\\fmgc.cfg";
    Put("Tovra/Orvav2/FMGC/fmgc.cfg", "[Plan]\nName=EGLL_KJFK\nInt=12\nJunk=abc\nPrefix=12abc\nUndef=<UNDEFINDED>\n"
                                      "Double=1013.25\nLong=" + std::string(150, 'x') + "\n");
    // Numbers are read from the start of the text: 12abc gives 12, and 1013.25 as an integer gives
    // 1013. A text without a leading number gives the sentinel, as an absent key does, and the
    // undefined marker reads as empty. The lookups ask for "plan" although the file says "Plan",
    // so section names must match without case.
    const struct {
        const char* key;
        const char* text;
        int integer;
        double real;
    } cases[] = {
        {"Name", "EGLL_KJFK", kIniMissingInt, kIniMissingDouble},
        {"Int", "12", 12, 12.0},
        {"Junk", "abc", kIniMissingInt, kIniMissingDouble},
        {"Prefix", "12abc", 12, 12.0},
        {"Undef", "", kIniMissingInt, kIniMissingDouble},
        {"Double", "1013.25", 1013, 1013.25},
        {"Missing", "", kIniMissingInt, kIniMissingDouble},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadIniStringOrEmpty(file, "plan", c.key), c.text) << c.key;
        EXPECT_EQ(ReadIniIntOrSentinel(file, "plan", c.key), c.integer) << c.key;
        EXPECT_EQ(ReadIniDoubleOrSentinel(file, "plan", c.key), c.real) << c.key;
    }
    // Of the 150 characters only 98 are returned.
    EXPECT_EQ(ReadIniStringOrEmpty(file, "Plan", "Long"), std::string(98, 'x'));
    EXPECT_EQ(ReadIniIntOrSentinel("Tovra\\Missing.cfg", "Plan", "Int"), kIniMissingInt);
}

TEST_F(TextUtilsFiles, FileChecksAndListings) {
    Put("FMGC/EGLLKJFK.rte", "");
    fs::create_directories(root_ / "FMGC/Folder");
    EXPECT_TRUE(FileExists("FMGC\\EGLLKJFK.rte"));
    EXPECT_FALSE(FileExists("FMGC\\Missing.rte"));
    // A folder does not count as a file, even though the path exists.
    EXPECT_FALSE(FileExists("FMGC\\Folder"));

    // With the two other route files this makes 106 matches, more than the 100 that a listing
    // returns.
    for (int i = 0; i < 104; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "R%03d.rte", i);
        Put(fs::path("FMGC") / name, "");
    }
    Put(fs::path("FMGC") / ("A" + std::string(120, 'b') + ".rte"), "");
    // The pattern matches without case and the names come back sorted. The long name has 125
    // characters and is cut to 99, losing its extension. Two names precede R000, so entry 99 is
    // R097 and the last six files are left out.
    const std::vector<std::string> names = ListFiles("FMGC", "*.RTE");
    ASSERT_EQ(names.size(), 100u);
    EXPECT_EQ(names[0], "A" + std::string(98, 'b'));
    EXPECT_EQ(names[1], "EGLLKJFK.rte");
    EXPECT_EQ(names[2], "R000.rte");
    EXPECT_EQ(names[99], "R097.rte");
    EXPECT_TRUE(ListFiles("FMGC", "*.xyz").empty());
}

} // namespace

TEST(StringFormatTest, FlagsSetBothAlignmentsAndFarWinsOverCentre) {
    using plat::gfx::StringAlignment;
    struct Case {
        int flags;
        StringAlignment horizontal, vertical;
    };
    // The order has a purpose: a near alignment follows a far or centred one, so a value left over
    // from the previous call would show.
    const Case cases[] = {
        {0, StringAlignment::Near, StringAlignment::Near},
        {2, StringAlignment::Center, StringAlignment::Near},
        {4 | 2, StringAlignment::Far, StringAlignment::Near},
        {0x40, StringAlignment::Near, StringAlignment::Center},
        {0x20 | 0x40, StringAlignment::Near, StringAlignment::Far},
        {2 | 0x40, StringAlignment::Center, StringAlignment::Center},
    };
    for (const Case& c : cases) {
        // The reference leads to one object that the next call sets anew, so the alignments must
        // be read before another format is asked for.
        plat::gfx::StringFormat& format = GetStringFormat(c.flags);
        EXPECT_EQ(format.GetAlignment(), c.horizontal) << c.flags;
        EXPECT_EQ(format.GetLineAlignment(), c.vertical) << c.flags;
    }
    EXPECT_EQ(&GetStringFormat(0), &GetStringFormat(4)) << "one shared format";
}
