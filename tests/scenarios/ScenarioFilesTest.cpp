// Every scenario of data/panels, run by the host from the built simulator root's Panels/ folder in a
// root of its own that links the built modules and data, must pass.
#include "host/Host.h"
#include "host/LineReader.h"
#include "host/Scenario.h"
#include "platform/files/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kBuiltRoot = ORVA_SIM_ROOT;

std::vector<std::string> ScenarioNames() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(ORVA_SOURCE_DIR) / "data" / "panels", ec))
        if (entry.path().extension() == ".scenario") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ScenarioFile : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (!fs::exists(kBuiltRoot / "Gauges" / "Orva.so")) GTEST_SKIP() << "the modules are not built";
        std::string pattern = (fs::temp_directory_path() / "scenario-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // The modules, data and sounds are shared; what a run may write (the preferences) is a copy.
        for (const char* shared :
             {"Gauges", "Panels", "Tovra/NavDB", "Tovra/Orvav2/Data", "Tovra/Orvav2/Sounds"}) {
            fs::create_directories((root_ / shared).parent_path());
            fs::create_directory_symlink(kBuiltRoot / shared, root_ / shared);
        }
        fs::copy_file(kBuiltRoot / "Tovra/Orvav2/Prefs.cfg", root_ / "Tovra/Orvav2/Prefs.cfg");
        previousRoot_ = plat::files::Root();
        plat::files::SetRoot(root_);
    }
    void TearDown() override {
        if (root_.empty()) return;
        plat::files::SetRoot(previousRoot_);
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    fs::path root_, previousRoot_;
};

TEST_P(ScenarioFile, Passes) {
    const fs::path file = kBuiltRoot / "Panels" / (GetParam() + ".scenario");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::ostringstream report;
    const simhost::Scenario scenario = simhost::ParseScenario(file.string(), text.str());
    EXPECT_EQ(simhost::RunScenario(scenario, (root_ / "out").string(), report), 0) << report.str();
}

INSTANTIATE_TEST_SUITE_P(Panels, ScenarioFile, ::testing::ValuesIn(ScenarioNames()),
                         [](const auto& info) {
                             std::string name = info.param; // a test name takes letters, digits and '_'
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

} // namespace
