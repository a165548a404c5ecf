// A temporary simulator root for the scenarios that play the built modules on the substitute host:
// the built Orva.so and Nodu.so, configuration, database and sounds, and a flight state folder of its
// own; and a count of the pixels of a colour in a box of the pictures a scenario wrote.
#pragma once

#include "host/Scenario.h"
#include "platform/files/Files.h"
#include "platform/profile/Profile.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
};
using ColourTest = std::function<bool(const Rgb&)>;

inline bool Red(const Rgb& c) { return c.r > 180 && c.g < 90 && c.b < 90; }
inline bool Cyan(const Rgb& c) { return c.r < 90 && c.g > 160 && c.b > 160; }
inline bool Amber(const Rgb& c) { return c.r > 200 && c.g > 110 && c.g < 210 && c.b < 90; }
inline bool Magenta(const Rgb& c) { return c.r > 180 && c.g < 90 && c.b > 180; }
inline bool Green(const Rgb& c) { return c.r < 90 && c.g > 160 && c.b < 90; }
inline bool White(const Rgb& c) { return c.r > 200 && c.g > 200 && c.b > 200; }

// The pixels of a box of a picture that pass the test; -1 when the picture cannot be read.
inline int CountPixels(const fs::path& picture, int x0, int y0, int x1, int y1, const ColourTest& test) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(picture.c_str());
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

class ScenarioRootTest : public ::testing::Test {
protected:
    const fs::path kBuiltRoot = ORVA_SIM_ROOT;

    // The root with these scenarios of data/panels in its Panels folder, and with the sample company
    // routes of data/routes in its FMGC folder when asked.
    void PrepareRoot(std::initializer_list<const char*> scenarios, bool routes) {
        for (const char* module : {"Orva.so", "Nodu.so"})
            if (!fs::exists(kBuiltRoot / "Gauges" / module)) GTEST_SKIP() << module << " is not built";
        std::string pattern = (fs::temp_directory_path() / "scenario-root-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "Tovra" / "Orvav2" / "FMGC");
        fs::create_directories(root_ / "Panels");
        fs::create_directory_symlink(kBuiltRoot / "Gauges", root_ / "Gauges");
        fs::create_directory_symlink(kBuiltRoot / "Tovra" / "NavDB", root_ / "Tovra" / "NavDB");
        for (const char* folder : {"Data", "Sounds"})
            fs::create_directory_symlink(kBuiltRoot / "Tovra" / "Orvav2" / folder, root_ / "Tovra" / "Orvav2" / folder);
        fs::copy_file(fs::path(ORVA_SOURCE_DIR) / "data" / "panels" / "orva.panel", root_ / "Panels" / "orva.panel");
        for (const char* file : scenarios)
            fs::copy_file(fs::path(ORVA_SOURCE_DIR) / "data" / "panels" / file, root_ / "Panels" / file);
        if (routes)
            for (const auto& entry : fs::directory_iterator(fs::path(ORVA_SOURCE_DIR) / "data" / "routes"))
                fs::copy_file(entry.path(), root_ / "Tovra" / "Orvav2" / "FMGC" / entry.path().filename());
        previousRoot_ = plat::files::Root();
        plat::files::SetRoot(root_);
    }
    void TearDown() override {
        if (root_.empty()) return;
        plat::files::SetRoot(previousRoot_);
        fs::remove_all(root_);
    }

    // Plays a scenario of the root's Panels folder with its pictures going to `frames`; true when it
    // ran and its expectations held (the report goes to the test's output otherwise).
    bool RunPanelScenario(const char* name, const fs::path& frames) {
        std::ifstream in(root_ / "Panels" / name);
        std::stringstream text;
        text << in.rdbuf();
        std::ostringstream report;
        fs::remove_all(frames);
        const simhost::Scenario scenario = simhost::ParseScenario(name, text.str());
        const int status = simhost::RunScenario(scenario, frames.string(), report);
        EXPECT_EQ(status, 0) << report.str();
        return status == 0;
    }

    std::string Saved(const char* section, const char* key) {
        return plat::ini::GetString("Tovra\\Orvav2\\FMGC\\fmgc.cfg", section, key, "");
    }

    fs::path root_, previousRoot_;
};

// One scenario of data/panels played in a root of its own: its pictures go to build/<frames>, and the
// pixel counts read them.
class ScenarioRoot : public ScenarioRootTest {
protected:
    explicit ScenarioRoot(const char* scenario) : scenario_(scenario) {}

    void SetUp() override { PrepareRoot({scenario_}, false); }

    void Play(const char* frames) {
        frames_ = fs::path(ORVA_BINARY_DIR) / frames;
        ASSERT_TRUE(RunPanelScenario(scenario_, frames_));
    }
    int Count(const std::string& picture, int x0, int y0, int x1, int y1, const ColourTest& test) const {
        return CountPixels(frames_ / picture, x0, y0, x1, y1, test);
    }

    const char* scenario_;
    fs::path frames_;
};
