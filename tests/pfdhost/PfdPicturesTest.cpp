// The primary flight display in the host, through the scenario of its pictures (data/panels/
// pfd.scenario): on the ground, climbing, on an ILS approach and on short final. The pictures are kept
// in the build folder (pfd_pictures) for a person to look at; the tests check in them what each shows.
#include "host/Scenario.h"
#include "platform/files/Files.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path kBuiltRoot = ORVA_SIM_ROOT;
// The panel places the display's 1000 x 1400 design units on 540 x 756 pixels.
constexpr double kPixelsPerUnit = 0.54;

struct Rgb {
    int r, g, b;
};

constexpr Rgb kMagenta{255, 0, 255}, kCyan{0, 255, 255}, kGreen{0, 255, 0}, kAmber{255, 150, 0},
    kGrey{80, 80, 80}, kRed{255, 0, 0};

class Picture {
public:
    explicit Picture(const fs::path& file) : surface_(cairo_image_surface_create_from_png(file.c_str())) {}
    ~Picture() { cairo_surface_destroy(surface_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool Loaded() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }

    // Pixels of about that colour in the box given in design units (x1, y1, x2, y2).
    int Count(Rgb c, double x1, double y1, double x2, double y2) const {
        const unsigned char* data = cairo_image_surface_get_data(surface_);
        const int stride = cairo_image_surface_get_stride(surface_);
        const int w = cairo_image_surface_get_width(surface_), h = cairo_image_surface_get_height(surface_);
        int n = 0;
        for (int y = int(y1 * kPixelsPerUnit); y <= int(y2 * kPixelsPerUnit) && y < h; ++y)
            for (int x = int(x1 * kPixelsPerUnit); x <= int(x2 * kPixelsPerUnit) && x < w; ++x) {
                const uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
                const int r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
                n += std::abs(r - c.r) + std::abs(g - c.g) + std::abs(b - c.b) < 60;
            }
        return n;
    }

private:
    cairo_surface_t* surface_;
};

// A simulator root of the built one's modules, panels and data, with the preferences of a pilot who
// skips the IRS alignment: attitude and heading are valid from power-up.
class PictureRoot {
public:
    bool Make() {
        if (!fs::exists(kBuiltRoot / "Gauges" / "Orva.so"))
            return false;
        std::string pattern = (fs::temp_directory_path() / "pfd-pictures-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return false;
        root_ = pattern;
        fs::create_directories(root_ / "Tovra" / "Orvav2" / "FMGC");
        for (const char* folder : {"Gauges", "Panels", "Tovra/NavDB", "Tovra/Orvav2/Data", "Tovra/Orvav2/Sounds"})
            if (fs::exists(kBuiltRoot / folder))
                fs::create_directory_symlink(kBuiltRoot / folder, root_ / folder);
        std::ofstream(root_ / "Tovra" / "Orvav2" / "Prefs.cfg") << "[Common]\nUserExperience=0\n";
        previous_ = plat::files::Root();
        plat::files::SetRoot(root_);
        return true;
    }
    ~PictureRoot() {
        if (root_.empty())
            return;
        plat::files::SetRoot(previous_);
        fs::remove_all(root_);
    }
    fs::path Out() const { return root_ / "out"; }
    // Runs the scenario text; the exit status, and its report in `report`.
    int Run(const std::string& name, const std::string& text, std::string& report) const {
        std::ostringstream out;
        const int status = simhost::RunScenario(simhost::ParseScenario(name, text), Out().string(), out);
        report = out.str();
        return status;
    }

private:
    fs::path root_, previous_;
};

class PfdPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = std::make_unique<PictureRoot>();
        if (!root_->Make()) {
            root_.reset();
            return;
        }
        out_ = root_->Out();
        std::ifstream in(kBuiltRoot / "Panels" / "pfd.scenario");
        std::stringstream text;
        text << in.rdbuf();
        status_ = root_->Run("pfd.scenario", text.str(), report_);
        // Kept for a person; each copy lands whole, as the tests of this suite run side by side.
        const fs::path kept = fs::path(ORVA_BINARY_DIR) / "pfd_pictures";
        fs::create_directories(kept);
        for (const auto& entry : fs::directory_iterator(out_)) {
            const fs::path part = kept / (entry.path().filename().string() + "." + std::to_string(getpid()));
            fs::copy_file(entry.path(), part, fs::copy_options::overwrite_existing);
            fs::rename(part, kept / entry.path().filename());
        }
    }
    static void TearDownTestSuite() { root_.reset(); }
    void SetUp() override {
        if (!root_)
            GTEST_SKIP() << "Orva.so is not built";
        ASSERT_EQ(status_, 0) << report_;
    }

    static std::unique_ptr<PictureRoot> root_;
    static fs::path out_;
    static int status_;
    static std::string report_;
};

std::unique_ptr<PictureRoot> PfdPictures::root_;
fs::path PfdPictures::out_;
int PfdPictures::status_ = -1;
std::string PfdPictures::report_;

TEST_F(PfdPictures, OnTheGroundTheHeadingTapeAndTheFlapsShow) {
    Picture p(out_ / "pfd-ground.png");
    ASSERT_TRUE(p.Loaded());
    EXPECT_GT(p.Count(kGrey, 220, 880, 640, 935), 500) << "the grey heading tape";
    EXPECT_EQ(p.Count(kRed, 220, 860, 640, 935), 0) << "no HDG flag: the attitude is valid";
    EXPECT_GT(p.Count(kGreen, 400, 1130, 520, 1200), 10) << "the configuration 1+F in the flap picture";
}

TEST_F(PfdPictures, ClimbingTheTrackDiamondAndTheSelectedHeadingStandRightOfTheNose) {
    Picture p(out_ / "pfd-climb.png");
    ASSERT_TRUE(p.Loaded());
    // Heading 120, 4 degrees of drift and the selection 135, at 8.8 units per degree from x 430.
    EXPECT_GT(p.Count(kGreen, 455, 852, 478, 892), 5) << "the track diamond";
    EXPECT_EQ(p.Count(kGreen, 415, 852, 445, 892), 0) << "not on the heading";
    EXPECT_GT(p.Count(kCyan, 548, 826, 576, 851), 5) << "the selected heading triangle";
    EXPECT_GT(p.Count(kAmber, 560, 1330, 630, 1365), 5) << "the load factor 1.3";
}

TEST_F(PfdPictures, OnTheIlsTheDeviationsTheCourseAndTheOuterMarkerShow) {
    Picture p(out_ / "pfd-ils.png");
    ASSERT_TRUE(p.Loaded());
    // Glide slope 0.5 (one dot of 80 units low of 500), localizer 0.15 (24 right of 430).
    EXPECT_GT(p.Count(kMagenta, 665, 566, 695, 594), 10) << "the glide-slope diamond";
    EXPECT_EQ(p.Count(kMagenta, 665, 486, 695, 514), 0) << "not centred";
    EXPECT_GT(p.Count(kMagenta, 440, 773, 470, 797), 10) << "the localizer diamond";
    EXPECT_GT(p.Count(kMagenta, 405, 905, 420, 960), 5) << "the ILS course 2 degrees left";
    EXPECT_GT(p.Count(kMagenta, 220, 680, 320, 708), 10) << "the ILS ident";
    EXPECT_GT(p.Count(kCyan, 650, 192, 730, 228), 10) << "OM";
}

TEST_F(PfdPictures, OnShortFinalTheRadioHeightTurnsAmberOverTheMiddleMarker) {
    Picture p(out_ / "pfd-low.png");
    ASSERT_TRUE(p.Loaded());
    EXPECT_GT(p.Count(kAmber, 370, 680, 490, 730), 20) << "the radio height 340 below 400 ft";
    EXPECT_GT(p.Count(kAmber, 650, 192, 730, 228), 10) << "MM";
    EXPECT_EQ(p.Count(kCyan, 650, 192, 730, 228), 0) << "no OM";
}

// On the cockpit's panel the navigation display draws its profile and separator at the height of the
// primary flight display's strip separator, which only the primary display's instance knows.
TEST(PfdOnTheMainPanel, TheNavigationDisplaySeparatorStandsAtThePfdSeparator) {
    PictureRoot root;
    if (!root.Make())
        GTEST_SKIP() << "Orva.so is not built";
    std::string report;
    ASSERT_EQ(root.Run("separator.scenario",
                       "panel Panels\\orva.panel\ntoken ENG1_GENERATOR_SOURCE 28\nat 2s png 0 main.png\n", report),
              0)
        << report;
    cairo_surface_t* png = cairo_image_surface_create_from_png((root.Out() / "main.png").c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    const unsigned char* data = cairo_image_surface_get_data(png);
    const int stride = cairo_image_surface_get_stride(png);
    // The displays stand at y 20, 504 pixels for 1400 units; the separator 14 units under the heading
    // tape's foot at 940. Count the white pixels of a band across the navigation display (x 920..1280).
    auto white = [&](int y) {
        int n = 0;
        for (int x = 930; x < 1270; ++x) {
            const uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
            n += ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 200;
        }
        return n;
    };
    const int y = 20 + int(954 * 504.0 / 1400.0);
    EXPECT_GT(white(y) + white(y + 1), 300) << "the separator across the navigation display";
    EXPECT_LT(white(y - 8), 100) << "no line above it";
    cairo_surface_destroy(png);
}

} // namespace
