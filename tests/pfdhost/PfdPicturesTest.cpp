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

class PfdPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!fs::exists(kBuiltRoot / "Gauges" / "Orva.so"))
            return;
        std::string pattern = (fs::temp_directory_path() / "pfd-pictures-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "Tovra" / "Orvav2" / "FMGC");
        for (const char* folder : {"Gauges", "Panels", "Tovra/NavDB", "Tovra/Orvav2/Data", "Tovra/Orvav2/Sounds"})
            if (fs::exists(kBuiltRoot / folder))
                fs::create_directory_symlink(kBuiltRoot / folder, root_ / folder);
        // A pilot who skips the IRS alignment: attitude and heading are valid from power-up.
        std::ofstream(root_ / "Tovra" / "Orvav2" / "Prefs.cfg") << "[Common]\nUserExperience=0\n";
        previousRoot_ = plat::files::Root();
        plat::files::SetRoot(root_);

        out_ = root_ / "out";
        std::ifstream in(kBuiltRoot / "Panels" / "pfd.scenario");
        std::stringstream text;
        text << in.rdbuf();
        std::ostringstream report;
        status_ = simhost::RunScenario(simhost::ParseScenario("pfd.scenario", text.str()), out_.string(), report);
        report_ = report.str();
        // Kept for a person; each copy lands whole, as the tests of this suite run side by side.
        const fs::path kept = fs::path(ORVA_BINARY_DIR) / "pfd_pictures";
        fs::create_directories(kept);
        for (const auto& entry : fs::directory_iterator(out_)) {
            const fs::path part = kept / (entry.path().filename().string() + "." + std::to_string(getpid()));
            fs::copy_file(entry.path(), part, fs::copy_options::overwrite_existing);
            fs::rename(part, kept / entry.path().filename());
        }
    }
    static void TearDownTestSuite() {
        if (root_.empty())
            return;
        plat::files::SetRoot(previousRoot_);
        fs::remove_all(root_);
    }
    void SetUp() override {
        if (root_.empty())
            GTEST_SKIP() << "Orva.so is not built";
        ASSERT_EQ(status_, 0) << report_;
    }

    static fs::path root_, previousRoot_, out_;
    static int status_;
    static std::string report_;
};

fs::path PfdPictures::root_, PfdPictures::previousRoot_, PfdPictures::out_;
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

} // namespace
