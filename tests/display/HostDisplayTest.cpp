// A display gauge in the substitute host: its surface goes into the window's picture, with the error
// screen until the configuration loads and the configured background after.
#include "core/ConfigCipher.h"
#include "host/Host.h"
#include "host/Panel.h"
#include "host/Picture.h"
#include "platform/files/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

TEST(HostDisplay, PicturesShowTheErrorScreenThenTheConfiguredDisplay) {
    // mkdtemp writes the chosen name over the six X in place, so the string has to be writable and
    // is turned into a path only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "display-host-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path root = pattern;
    std::filesystem::create_directories(root / "Gauges");
    std::filesystem::create_directories(root / "Data");
    std::filesystem::create_symlink(std::filesystem::path(ORVA_BINARY_DIR) / "tests" / "modules" / "DisplayTest.so",
                                    root / "Gauges" / "DisplayTest.so");
    // The temporary stream ends with this statement, so the file is complete on disk before the
    // host starts.
    std::ofstream(root / "Data" / "DisplayTest.bin", std::ios::binary)
        << *ConfigCipher::Encipher("[SCREEN]\nBackgroundColor = 0,0,128\nMarkerColor = GREEN\nSizeX = 160\nSizeY = 120\n");
    plat::files::SetRoot(root);

    const std::filesystem::path frames = std::filesystem::path(ORVA_BINARY_DIR) / "display_frames";
    std::filesystem::create_directories(frames);
    {
        simhost::Host host;
        // The gauge lies at (20, 15) and covers 160 by 120, so its own point (x, y) is found at (x
        // + 20, y + 15) in the window's picture.
        host.LoadPanel(simhost::ParsePanel("display.panel", "window 0 \"Main panel\" 200 150 shown\n"
                                                            "gauge DisplayTest!Loader 0 0 0 1 1\n"
                                                            "gauge DisplayTest!Screen 0 20 15 160 120\n"));
        host.Start();
        const auto picture = [&] { return simhost::ComposeWindow(200, 150, host.WindowGauges(0)); };
        const auto straight = [](uint32_t premultiplied) { return premultiplied | 0xFF000000u; };
        // Three frames stay short of the Loader gauge's tenth draw, which loads the configuration;
        // the ten run later make thirteen and leave a few for the display to settle.
        for (int i = 0; i < 3; ++i)
            host.RunFrame();
        simhost::Picture before = picture();
        EXPECT_TRUE(simhost::WritePng(before, (frames / "host_error_screen.png").string()));
        int red = 0;
        for (int y = 15; y < 45; ++y)
            for (int x = 20; x < 180; ++x)
                red += straight(before.At(x, y)) == 0xFFFF0000u;
        EXPECT_GT(red, 20) << "the error text shows in the window";

        for (int i = 0; i < 10; ++i)
            host.RunFrame();
        simhost::Picture after = picture();
        EXPECT_TRUE(simhost::WritePng(after, (frames / "host_configured.png").string()));
        EXPECT_EQ(straight(after.At(25, 20)), 0xFF000080u) << "the configured background";
        // The marker rectangle 40, 30, 80, 60 reaches from (60, 45) to (140, 105) in the window;
        // this is its centre.
        EXPECT_EQ(straight(after.At(100, 75)), 0xFF00FF00u) << "the marker";
        host.Stop();
    }
    // Removes the link in Gauges, not the module it points to.
    std::filesystem::remove_all(root);
}

} // namespace
