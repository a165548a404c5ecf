/*
 * Exercises the file layer against a real folder on disk: path resolution, listing, atomic writes,
 * reading, removal and temporary files. The fixture makes a fresh folder and hands it to SetRoot,
 * which is shared by the whole process, so every layer-relative name in a test lands there. Tests
 * prepare their input with Put or std::filesystem, past the layer, and then compare what the layer
 * reports with what is on the disk. The last test goes one level up and runs the INI layer and
 * StateFile over a relative root.
 */
#include "platform/files/Files.h"

#include "fmgc/StateFile.h"
#include "platform/profile/Profile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdlib.h>

namespace fs = std::filesystem;
using namespace plat::files;

namespace {

// Each test gets a simulator root of its own, removed afterwards.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the template has to be a writable
        // string and is read back afterwards.
        std::string templ = (fs::temp_directory_path() / "files-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        root_ = templ;
        SetRoot(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    void Put(const fs::path& relative, const std::string& text = "x") {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }

    fs::path root_;
};

TEST_F(FilesTest, BackslashPathsResolveBelowTheRoot) {
    EXPECT_EQ(Resolve("Tovra\\Orvav2\\Prefs.cfg"), root_ / "Tovra/Orvav2/Prefs.cfg");
    // NavDB does not exist here, so the ".." must be collapsed in the text of the path, not by
    // asking the disk.
    EXPECT_EQ(Resolve("Tovra\\NavDB\\..\\Orvav2\\FMGC"), root_ / "Tovra/Orvav2/FMGC");
    // An absolute path skips the root; its backslashes are still converted.
    EXPECT_EQ(Resolve("/var/data\\x.bin"), fs::path("/var/data/x.bin"));

    Put("Tovra/Orvav2/Prefs.cfg");
    EXPECT_TRUE(Exists("Tovra\\Orvav2\\Prefs.cfg"));
    EXPECT_FALSE(Exists("Tovra\\Orvav2\\Missing.cfg"));
    EXPECT_FALSE(Exists("Tovra\\Orvav2")) << "a folder is not a file";
}

TEST_F(FilesTest, ListingMatchesWildcardsCaseInsensitivelyAndSorts) {
    for (const char* name : {"zulu.rte", "Alpha.RTE", "b.rte", "note.txt", "old.rte.bak", "ab.rte"}) Put(fs::path("FMGC") / name);
    fs::create_directories(root_ / "FMGC/folder.rte");

    // The order is by bytes, capitals first: a case-blind sort would put "ab.rte" before
    // "Alpha.RTE". The pattern has to cover the whole name, which drops "old.rte.bak", and the
    // folder with a matching name is left out.
    EXPECT_EQ(List("FMGC", "*.rte"), (std::vector<std::string>{"Alpha.RTE", "ab.rte", "b.rte", "zulu.rte"}));
    EXPECT_EQ(List("FMGC", "?.RTE"), (std::vector<std::string>{"b.rte"}));
    EXPECT_EQ(List("FMGC", "*b*"), (std::vector<std::string>{"ab.rte", "b.rte", "old.rte.bak"}));
    EXPECT_EQ(List("FMGC", "*"), List("fmgc\\..\\FMGC", "*"));
    EXPECT_TRUE(List("Missing", "*.rte").empty());
}

TEST_F(FilesTest, AtomicWriteCreatesFoldersAndReplacesTheWholeFile) {
    ASSERT_TRUE(WriteAtomic("Tovra\\Orvav2\\FMGC\\fmgc.cfg", "first version, rather long\n"));
    EXPECT_EQ(ReadAll("Tovra\\Orvav2\\FMGC\\fmgc.cfg"), "first version, rather long\n");
    // The second text is shorter than the first, so writing over the old bytes without truncating
    // would leave a tail behind.
    ASSERT_TRUE(WriteAtomic("Tovra\\Orvav2\\FMGC\\fmgc.cfg", "second"));
    EXPECT_EQ(ReadAll("Tovra\\Orvav2\\FMGC\\fmgc.cfg"), "second");

    // No temporary file stays behind.
    EXPECT_EQ(List("Tovra\\Orvav2\\FMGC", "*"), (std::vector<std::string>{"fmgc.cfg"}));
}

TEST_F(FilesTest, FailedWriteLeavesTheTargetAsItWas) {
    // A folder that is not empty holds the target's name, so no file can be renamed onto it.
    fs::create_directories(root_ / "busy.cfg/inner");
    EXPECT_FALSE(WriteAtomic("busy.cfg", "text"));
    EXPECT_TRUE(fs::is_directory(root_ / "busy.cfg/inner"));
    // Folders are not listed, so the list is empty unless a temporary file named after the target
    // was left behind.
    EXPECT_EQ(List("", "busy.cfg*"), std::vector<std::string>{});
}

TEST_F(FilesTest, ReadAllTellsMissingFromEmpty) {
    Put("empty.cfg", "");
    // The length is passed because the text holds a zero byte, at which a plain literal would end.
    Put("binary.bin", std::string("a\0b\xff", 4));
    EXPECT_EQ(ReadAll("empty.cfg"), std::string());
    EXPECT_EQ(ReadAll("binary.bin"), std::string("a\0b\xff", 4));
    EXPECT_EQ(ReadAll("missing.cfg"), std::nullopt);
    fs::create_directories(root_ / "folder");
    EXPECT_EQ(ReadAll("folder"), std::nullopt);
}

TEST_F(FilesTest, FoldersAndRemoval) {
    EXPECT_TRUE(CreateFolders("a\\b\\c"));
    EXPECT_TRUE(fs::is_directory(root_ / "a/b/c"));
    EXPECT_TRUE(CreateFolders("a\\b\\c")) << "an existing folder is fine";
    Put("a/file");
    EXPECT_FALSE(CreateFolders("a\\file"));
    EXPECT_TRUE(Remove("a\\file"));
    EXPECT_FALSE(Remove("a\\file"));
}

TEST(TempFile, ExistsWhileHeldAndGoesWithTheObject) {
    fs::path path;
    {
        // Both objects are alive at once with the same prefix, so the names must differ by more
        // than the prefix.
        TempFile first("orva-test"), second("orva-test");
        path = first.Path();
        EXPECT_TRUE(fs::is_regular_file(path));
        EXPECT_NE(first.Path(), second.Path());
    }
    EXPECT_FALSE(fs::exists(path));
}

} // namespace

// A root given relative to the working folder: every layer that resolves a path lands below it once,
// so preferences are read where they were written and a saved flight keeps its sections.
TEST_F(FilesTest, ARelativeRootIsResolvedOnce) {
    // The working folder belongs to the whole process and is put back at the end, before TearDown
    // deletes the folder it points to.
    const fs::path previous = fs::current_path();
    fs::current_path(root_);
    SetRoot("sim");
    const std::string prefs = "Tovra\\Orvav2\\Prefs.cfg";
    EXPECT_TRUE(plat::ini::WriteString(prefs, "Common", "UserExperience", "0"));
    EXPECT_TRUE(fs::exists(root_ / "sim/Tovra/Orvav2/Prefs.cfg"));
    // A path resolved twice would get the root prefixed twice and end up in sim/sim.
    EXPECT_FALSE(fs::exists(root_ / "sim/sim"));
    EXPECT_EQ(plat::ini::GetString(prefs, "Common", "UserExperience", "-"), "0");

    const std::string state = "Tovra\\Orvav2\\FMGC\\fmgc.cfg";
    StateFile first(state);
    first.SetInt("FMGC", "FlightPhase", 3);
    first.SetInt("Flight Plan", "NumberOfWaypoints", 5);
    ASSERT_TRUE(first.Commit());
    // This object is never given the first one's sections, so Commit has to keep what the file
    // already holds. If it looked for that file under a wrongly resolved path, both earlier
    // sections would be lost.
    StateFile second(state); // a later save that writes one section only
    second.SetInt("MCDU", "Page", 1);
    ASSERT_TRUE(second.Commit());
    EXPECT_EQ(plat::ini::GetString(state, "Flight Plan", "NumberOfWaypoints", "-"), "5");
    EXPECT_EQ(plat::ini::GetString(state, "FMGC", "FlightPhase", "-"), "3");
    EXPECT_FALSE(fs::exists(root_ / "sim/sim"));
    fs::current_path(previous);
}
