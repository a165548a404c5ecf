/*
 * Pins down the INI layer: how text is parsed, how a single key is updated in place, how numbers
 * become text and back, and when the cache must notice a change. Put and Text go round the INI
 * layer to the raw bytes, so a test can compare exact file contents or play another program that
 * edits the file. Values read through GetString and GetInt may come from the cache, which is why
 * several tests read once before they change the file. Memory files, a comma-decimal locale, a
 * concurrent reader and a relative root are covered at the end.
 */
#include "platform/files/Files.h"
#include "platform/profile/Profile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;
using namespace plat::ini;

namespace {

const std::string kPrefs = "Tovra\\Orvav2\\Prefs.cfg";

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "profile-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        root_ = templ;
        plat::files::SetRoot(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Written behind the layer's back, as another program would.
    void Put(const std::string& text, const std::string& file = kPrefs) {
        // The name goes through the same Resolve as the layer's own paths, so both sides mean the
        // same file.
        const fs::path path = plat::files::Resolve(file);
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // The marker keeps a missing file apart from an empty one.
    std::string Text(const std::string& file = kPrefs) { return plat::files::ReadAll(file).value_or("<none>"); }

    fs::path root_;
};

TEST_F(ProfileTest, MissingFileSectionOrKeyGivesTheDefault) {
    EXPECT_EQ(GetString(kPrefs, "Common", "PanelVolume", "<UNDEFINDED>"), "<UNDEFINDED>");
    EXPECT_EQ(GetInt(kPrefs, "Common", "PanelVolume", 100), 100);
    EXPECT_TRUE(GetSection(kPrefs, "Common").empty());
    EXPECT_TRUE(GetSectionNames(kPrefs).empty());

    // The file was looked up as missing just above; that answer must not stick in the cache once
    // the file appears.
    Put("[Common]\nPanelVolume=80\n");
    EXPECT_EQ(GetString(kPrefs, "Keys", "PanelVolume", "d"), "d");
    EXPECT_EQ(GetString(kPrefs, "Common", "AutoPause", "d"), "d");
    EXPECT_EQ(GetInt(kPrefs, "Common", "PanelVolume", 100), 80);
}

TEST_F(ProfileTest, SectionsAndKeysMatchWhateverTheirCase) {
    // With CRLF endings the carriage return must not become part of a section name or a value.
    Put("[Common]\r\nPanelVolume=80\r\n[orva_data]\r\nND_Mode=2\r\n");
    EXPECT_EQ(GetInt(kPrefs, "COMMON", "panelvolume", 0), 80);
    EXPECT_EQ(GetInt(kPrefs, "Orva_DATA", "nd_mode", 0), 2);
    EXPECT_EQ(GetString("Tovra/Orvav2/../Orvav2\\Prefs.cfg", "common", "PANELVOLUME", ""), "80")
        << "one file under two spellings of its path";
}

TEST_F(ProfileTest, ValuesLoseSurroundingBlanksAndQuotes) {
    // One file holds the odd cases together. Blanks around a value go, but those inside quotes
    // stay; a line without "=" and a comment line give no key. Of two equal keys the first wins,
    // and a second [S] block is not searched, so Late is not found.
    Put("; preferences\n[S]\n  Plain =  v a l  \t\nQuoted=\" keep  \"\nEmpty=\nNoEquals\n;Comment=1\nDup=first\n"
        "Dup=second\n[Other]\nDup=other\n[S]\nLate=hidden\n");
    const struct {
        const char* key;
        const char* expected;
    } cases[] = {{"Plain", "v a l"},  {"Quoted", " keep  "}, {"Empty", ""},           {"NoEquals", "-"},
                 {";Comment", "-"},   {"Comment", "-"},      {"Dup", "first"},        {"Late", "-"}};
    for (const auto& c : cases) EXPECT_EQ(GetString(kPrefs, "S", c.key, "-"), c.expected) << c.key;

    EXPECT_EQ(GetSectionNames(kPrefs), (std::vector<std::string>{"S", "Other"}));
    // Unlike a lookup by key, the section listing keeps both Dup entries in file order. It still
    // ends at the next header, so Late is absent here too.
    const std::vector<std::pair<std::string, std::string>> section{
        {"Plain", "v a l"}, {"Quoted", " keep  "}, {"Empty", ""}, {"Dup", "first"}, {"Dup", "second"}};
    EXPECT_EQ(GetSection(kPrefs, "s"), section);
}

TEST_F(ProfileTest, IntegersReadAsALeadingNumber) {
    // Blanks and one sign may come before the digits, and reading stops at the first character
    // that is not a digit: "12abc" gives 12 and "2.9" gives 2. With no digit after the sign, or a
    // number too large for an int, the default -1 comes back. The smallest int is written as a
    // subtraction because 2147483648 does not fit an int literal.
    const struct {
        const char* text;
        int expected;
    } cases[] = {{"12", 12},   {"  -7", -7},          {"+5", 5},          {"12abc", 12},     {"abc", -1},
                 {"", -1},     {"- 5", -1},           {"+-5", -1},        {"99999999999", -1}, {"2.9", 2},
                 {"-2147483648", -2147483647 - 1}};
    for (const auto& c : cases) {
        Put(std::string("[S]\nK=") + c.text + "\n");
        EXPECT_EQ(GetInt(kPrefs, "S", "K", -1), c.expected) << '"' << c.text << '"';
    }
}

TEST_F(ProfileTest, NumberTextTable) {
    EXPECT_EQ(FormatInt(-42), "-42");
    EXPECT_EQ(FormatDouble(1.5), "1.500000");
    EXPECT_EQ(FormatDouble(1013.254, 2), "1013.25");
    EXPECT_EQ(FormatDouble(-0.0001, 2), "-0.00");
    // 2.5 is exact in binary, so this is a true tie and goes to the even digit, 2. The line before
    // it shows that a value rounded to zero keeps its minus sign.
    EXPECT_EQ(FormatDouble(2.5, 0), "2");

    // ParseDouble also takes a leading number and ignores the rest: "1,5" stops at the comma and
    // gives 1.0. It fails only when no number can be read at the start.
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {{"1.5", true, 1.5},   {" 1.5x", true, 1.5}, {"+2", true, 2.0}, {"-.25", true, -0.25},
                 {"1e3", true, 1000},  {"abc", false, 0},    {"", false, 0},    {"-", false, 0},
                 {"1,5", true, 1.0}};
    for (const auto& c : cases) {
        double value = 0;
        EXPECT_EQ(ParseDouble(c.text, value), c.ok) << c.text;
        // On failure the table's value is a filler, so nothing is said about what the output holds
        // then.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST_F(ProfileTest, WriteIntoAMissingFolderCreatesIt) {
    const std::string file = "Tovra\\Orvav2\\FMGC\\fmgc.cfg";
    ASSERT_TRUE(WriteString(file, "Plan", "NumberOfWaypoints", "3"));
    EXPECT_TRUE(fs::is_regular_file(root_ / "Tovra/Orvav2/FMGC/fmgc.cfg"));
    // A file the layer creates itself gets CRLF endings; an existing file keeps the style it has.
    EXPECT_EQ(Text(file), "[Plan]\r\nNumberOfWaypoints=3\r\n");
    EXPECT_EQ(GetInt(file, "plan", "numberofwaypoints", 0), 3);
}

TEST_F(ProfileTest, UpdateKeepsEveryOtherLine) {
    // The text mixes spacing, comments and blank lines, and its last line has no line ending, so
    // each of the four writes below meets a different problem.
    const std::string before = "; Orva preferences\n"
                               "\n"
                               "[Common]\n"
                               "PanelVolume = 100\n"
                               "; the alignment, in seconds\n"
                               "IRSAlignmentTime=60\n"
                               "\n"
                               "; panel state\n"
                               "[Orva_DATA]\n"
                               "ND_Mode=2";
    Put(before);
    // Only the value is replaced: the spelling PanelVolume and the blanks around "=" stay,
    // although the call uses other capitals.
    ASSERT_TRUE(WriteString(kPrefs, "COMMON", "panelvolume", "80"));
    // A new key goes right after the last key of its section, before the blank line and the
    // comment that lead into the next header.
    ASSERT_TRUE(WriteString(kPrefs, "Common", "UnitSystem", "0"));
    // ND_Mode=2 has to be given a line ending first, or the new key would be glued to it.
    ASSERT_TRUE(WriteString(kPrefs, "Orva_DATA", "ND_Range", "40"));
    // An unknown section is appended at the end of the file, with no blank line before it.
    ASSERT_TRUE(WriteString(kPrefs, "Keys", "Modifier", "1"));
    EXPECT_EQ(Text(), "; Orva preferences\n"
                      "\n"
                      "[Common]\n"
                      "PanelVolume = 80\n"
                      "; the alignment, in seconds\n"
                      "IRSAlignmentTime=60\n"
                      "UnitSystem=0\n"
                      "\n"
                      "; panel state\n"
                      "[Orva_DATA]\n"
                      "ND_Mode=2\n"
                      "ND_Range=40\n"
                      "[Keys]\n"
                      "Modifier=1\n");
}

TEST_F(ProfileTest, WindowsLineEndingsStay) {
    Put("[Common]\r\nA=1\r\nB=2\r\n");
    ASSERT_TRUE(WriteString(kPrefs, "Common", "A", "3"));
    ASSERT_TRUE(WriteString(kPrefs, "Common", "C", "4"));
    EXPECT_EQ(Text(), "[Common]\r\nA=3\r\nB=2\r\nC=4\r\n");
}

TEST_F(ProfileTest, WritesThatWouldAddLinesAreRefused) {
    Put("[Common]\nA=1\n");
    // Each row would read back as something else: a line break could smuggle in a [Keys] section,
    // "]" would end the header early, "=" would split the key, "[A]" would look like a header, and
    // the leading blank of " A" would be trimmed, so the key could not be found again.
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {{"Common", "A", "1\n[Keys]\nModifier=1"}, {"Common", "A\r\nB", "1"}, {"Com]mon", "A", "1"},
                 {"Common", "A=B", "1"},                   {"Common", "", "1"},        {"Common", "[A]", "1"},
                 {"Common", " A", "1"}};
    for (const auto& c : cases) EXPECT_FALSE(WriteString(kPrefs, c.section, c.key, c.value)) << c.key << c.value;
    EXPECT_EQ(Text(), "[Common]\nA=1\n");
}

// printf and strtod follow LC_NUMERIC; a comma-decimal locale must not change what is written or read.
class CommaLocale {
public:
    // Tries the installed names first, then a locale built on the spot. Every early return leaves
    // active_ false, which makes the test skip instead of fail.
    CommaLocale() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
            if (Use(name)) return;
        // Not installed: build it into a private folder when the tools are there.
        std::string templ = (fs::temp_directory_path() / "locale-XXXXXX").string();
        if (!mkdtemp(templ.data())) return;
        // Set before the build is tried, so the destructor removes the folder even when localedef
        // fails.
        folder_ = templ;
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + (folder_ / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) return;
        // LOCPATH tells the C library where to look for locales, so it has to be set before
        // setlocale is called again.
        setenv("LOCPATH", folder_.c_str(), 1);
        Use("de_DE.UTF-8");
    }
    ~CommaLocale() {
        // The locale is shared by the whole process; the later tests rely on the "C" locale being
        // back.
        std::setlocale(LC_ALL, "C");
        if (!folder_.empty()) {
            unsetenv("LOCPATH");
            fs::remove_all(folder_);
        }
    }
    bool active() const { return active_; }

private:
    bool Use(const char* name) {
        if (!std::setlocale(LC_ALL, name)) return false;
        char text[16];
        // A locale that loads need not use a comma, so the test formats 1.5 and looks at the
        // result.
        std::snprintf(text, sizeof text, "%.1f", 1.5);
        active_ = std::string(text) == "1,5";
        return active_;
    }
    bool active_ = false;
    fs::path folder_;
};

TEST_F(ProfileTest, DoublesRoundTripUnderACommaDecimalLocale) {
    // Must live until the end of the test, since its destructor switches the locale back.
    CommaLocale locale;
    if (!locale.active()) GTEST_SKIP() << "no comma-decimal locale (de_DE) installed or buildable";
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {{1013.25, 6, "1013.250000"}, {-0.5, 2, "-0.50"}, {12345.678901, 6, "12345.678901"}, {29.92, 2, "29.92"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteString(kPrefs, "Orva_DATA", "PFD_Brightness", FormatDouble(c.value, c.decimals)));
        EXPECT_EQ(GetString(kPrefs, "Orva_DATA", "PFD_Brightness", ""), c.text);
        double back = 0;
        ASSERT_TRUE(ParseDouble(GetString(kPrefs, "Orva_DATA", "PFD_Brightness", ""), back));
        // Exact equality is intended: the chosen decimals are enough to get the same double back,
        // so any difference means a digit was lost or the comma was used.
        EXPECT_EQ(back, c.value);
    }
    // The last row left "29.92" in the file, of which the integer reader takes 29.
    EXPECT_EQ(GetInt(kPrefs, "Orva_DATA", "PFD_Brightness", 0), 29);
}

TEST_F(ProfileTest, CacheSeesChangesByOtherWriters) {
    Put("[S]\nK=1\n");
    // This first read fills the cache; without it the next check would prove nothing.
    EXPECT_EQ(GetInt(kPrefs, "S", "K", 0), 1);

    // Same size, same inode: only the time tells; set it apart, as a later save would be.
    Put("[S]\nK=2\n");
    const fs::path path = root_ / "Tovra/Orvav2/Prefs.cfg";
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(2));
    EXPECT_EQ(GetInt(kPrefs, "S", "K", 0), 2);

    Put("[S]\nK=345\n");
    EXPECT_EQ(GetInt(kPrefs, "S", "K", 0), 345) << "a new size";

    const fs::path other = root_ / "replacement";
    std::ofstream(other) << "[S]\nK=6\n";
    fs::rename(other, path);
    EXPECT_EQ(GetInt(kPrefs, "S", "K", 0), 6) << "replaced by rename";

    // With the file gone the default 0 must come back, not the cached 6.
    fs::remove(path);
    EXPECT_EQ(GetInt(kPrefs, "S", "K", 0), 0) << "removed";

    ASSERT_TRUE(WriteString(kPrefs, "S", "K", "7"));
    EXPECT_EQ(GetInt(kPrefs, "S", "K", 0), 7) << "written through the layer";
}

TEST_F(ProfileTest, MemoryFilesAreReadAndNeverWritten) {
    const std::string name = "Tovra\\Orvav2\\Data\\Orva.dll";
    // The text is registered under a path name and then parsed like a file, with the same
    // case-blind lookups.
    SetMemoryFile(name, "[PFD]\nSizeX=800\n[ND]\nSizeX=1000\n");
    EXPECT_EQ(GetInt(name, "pfd", "sizex", 0), 800);
    EXPECT_EQ(GetSectionNames(name), (std::vector<std::string>{"PFD", "ND"}));
    EXPECT_FALSE(WriteString(name, "PFD", "SizeX", "1"));
    EXPECT_EQ(GetInt(name, "PFD", "SizeX", 0), 800);
    EXPECT_FALSE(fs::exists(root_ / "Tovra/Orvav2/Data/Orva.dll")) << "the text never touches the disk";

    // Without the memory text the name means a file on the disk again; there is none, so the
    // default returns.
    RemoveMemoryFile(name);
    EXPECT_EQ(GetInt(name, "PFD", "SizeX", 0), 0);
}

// The map-data worker reads while the gauge thread writes: every read sees one whole version.
TEST_F(ProfileTest, ReadsDuringWritesSeeWholeVersions) {
    ASSERT_TRUE(WriteString(kPrefs, "S", "K", "0"));
    ASSERT_TRUE(WriteString(kPrefs, "S", "Check", "0"));
    std::atomic<bool> done{false};
    // Plain ints are enough: only the reader touches them while it runs, and the main thread looks
    // at bad after join.
    int bad = 0, last = 0;
    std::thread reader([&] {
        while (!done) {
            const int k = GetInt(kPrefs, "S", "K", -1);
            // The writer only counts up, so a smaller number is an old version. A missing or
            // half-written file would give the default -1, which is below last from the start and
            // so counts as well.
            if (k < last) ++bad;
            last = k;
        }
    });
    for (int i = 1; i <= 200; ++i) ASSERT_TRUE(WriteString(kPrefs, "S", "K", FormatInt(i)));
    done = true;
    reader.join();
    EXPECT_EQ(bad, 0);
    EXPECT_EQ(GetInt(kPrefs, "S", "K", 0), 200);
}

} // namespace

namespace {

// The host may be given its root as a relative path (`--root build/sim`): the files below it still
// read, through the INI layer's cache too.
TEST_F(ProfileTest, ARelativeRootReadsLikeAnAbsoluteOne) {
    Put("[Common]\nFsuipcUsage=1\n");
    const fs::path previous = fs::current_path();
    // The root's parent becomes the working folder, so the bare folder name is a valid relative
    // root for the file written above.
    fs::current_path(root_.parent_path());
    plat::files::SetRoot(root_.filename());
    EXPECT_EQ(GetString(kPrefs, "Common", "FsuipcUsage", "none"), "1");
    // root_ is absolute, so this holds only if Resolve returns an absolute path for a relative
    // root as well.
    EXPECT_EQ(plat::files::Resolve(kPrefs), root_ / "Tovra/Orvav2/Prefs.cfg");
    fs::current_path(previous);
    plat::files::SetRoot(root_);
}

} // namespace
