// A fresh simulator root around the built modules, configuration, database and sounds, with a flight
// state of its own, in which a panel scenario of data/panels/ plays on the substitute host; and the
// pixel counts by which the tests read the pictures it left.
#pragma once

#include "host/Scenario.h"
#include "platform/files/Files.h"
#include "platform/profile/Profile.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace preparation {

namespace fs = std::filesystem;

inline const fs::path kBuiltRoot = ORVA_SIM_ROOT;

struct Rgb {
    int r, g, b;
};
using ColourTest = std::function<bool(const Rgb&)>;

inline bool Red(const Rgb& c) { return c.r > 180 && c.g < 90 && c.b < 90; }
inline bool Cyan(const Rgb& c) { return c.r < 90 && c.g > 160 && c.b > 160; }
inline bool Amber(const Rgb& c) { return c.r > 200 && c.g > 110 && c.g < 210 && c.b < 90; }
inline bool Magenta(const Rgb& c) { return c.r > 180 && c.g < 90 && c.b > 180; }

// The pixels of a box of a picture that pass the test.
inline int Count(const fs::path& frames, const std::string& picture, int x0, int y0, int x1, int y1, const ColourTest& test) {
    cairo_surface_t* s = cairo_image_surface_create_from_png((frames / picture).c_str());
    int n = -1;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        n = 0;
        const unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        for (int y = y0; y < y1 && y < cairo_image_surface_get_height(s); ++y)
            for (int x = x0; x < x1 && x < cairo_image_surface_get_width(s); ++x) {
                const uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
                n += test(Rgb{int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)}) ? 1 : 0;
            }
    }
    cairo_surface_destroy(s);
    return n;
}

class ScenarioRoot : public ::testing::Test {
protected:
    // A scenario file of data/panels/, played with the default panel.
    explicit ScenarioRoot(const char* scenario) : scenario_(scenario) {}

    void SetUp() override {
        for (const char* module : {"Orva.so", "Nodu.so"})
            if (!fs::exists(kBuiltRoot / "Gauges" / module)) GTEST_SKIP() << module << " is not built";
        std::string pattern = (fs::temp_directory_path() / "preparation-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // The built modules, configuration, database and sounds; a flight state of its own.
        fs::create_directories(root_ / "Tovra" / "Orvav2" / "FMGC");
        fs::create_directories(root_ / "Panels");
        fs::create_directory_symlink(kBuiltRoot / "Gauges", root_ / "Gauges");
        fs::create_directory_symlink(kBuiltRoot / "Tovra" / "NavDB", root_ / "Tovra" / "NavDB");
        for (const char* folder : {"Data", "Sounds"})
            fs::create_directory_symlink(kBuiltRoot / "Tovra" / "Orvav2" / folder, root_ / "Tovra" / "Orvav2" / folder);
        for (const char* file : {"orva.panel", scenario_})
            fs::copy_file(fs::path(ORVA_SOURCE_DIR) / "data" / "panels" / file, root_ / "Panels" / file);
        previousRoot_ = plat::files::Root();
        plat::files::SetRoot(root_);
    }
    void TearDown() override {
        if (root_.empty()) return;
        plat::files::SetRoot(previousRoot_);
        fs::remove_all(root_);
    }

    // Plays the scenario; its pictures go to build/<frames>.
    void Play(const char* frames) {
        frames_ = fs::path(ORVA_BINARY_DIR) / frames;
        std::ifstream in(root_ / "Panels" / scenario_);
        std::stringstream text;
        text << in.rdbuf();
        std::ostringstream report;
        fs::remove_all(frames_);
        const simhost::Scenario scenario = simhost::ParseScenario(scenario_, text.str());
        ASSERT_EQ(simhost::RunScenario(scenario, frames_.string(), report), 0) << report.str();
    }
    int Count(const std::string& picture, int x0, int y0, int x1, int y1, const ColourTest& test) const {
        return preparation::Count(frames_, picture, x0, y0, x1, y1, test);
    }

    std::string Saved(const char* section, const char* key) {
        return plat::ini::GetString("Tovra\\Orvav2\\FMGC\\fmgc.cfg", section, key, "");
    }

    const char* scenario_;
    fs::path root_, previousRoot_, frames_;
};

} // namespace preparation
