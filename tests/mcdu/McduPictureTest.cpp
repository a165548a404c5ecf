// The F-PLN page after an insertion, drawn with the module's configuration, as a picture for a person
// to look at; and the front panel's keys as the gauge takes their clicks.
#include "mcdu/McduGauge.h"
#include "mcdu/McduPanelImage.h"
#include "platform/gfx/Startup.h"
#include "platform/profile/Profile.h"
#include "tests/mcdu/McduFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Reads data/config/Orva.ini from the source tree into one string, which the tests below register
// as a memory file before LoadConfig. A file that can't be opened yields an empty string instead
// of an error.
std::string ModuleConfiguration() {
    std::ifstream in(std::string(ORVA_SOURCE_DIR) + "/data/config/Orva.ini");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The insertion is keyed in before any surface exists, because Type and Press need only the page
// logic. The surface comes afterwards, and the picture then shows the finished state.
TEST_F(McduTest, TheFlightPlanPageAfterAnInsertionAsAPicture) {
    ASSERT_EQ(plat::gfx::Startup(), plat::gfx::Status::Ok);
    plat::ini::SetMemoryFile("memory:mcdu-test", ModuleConfiguration());
    mcdu_->LoadConfig("memory:mcdu-test");
    Type(L"NOF");
    Press(RowOf(L"WPT02"));
    // Typed without a line key, so it stays in the scratchpad and the picture has something to
    // show there.
    Type(L"WPT0");

    PlacedCopy copy(341 * 2, 286 * 2);
    gEnv.visibleWindows = {WINDOW_MAIN};
    plat::gfx::Recorder recorder;
    mcdu_->OnOpen(&copy.header);
    mcdu_->ProcessEvents();
    // This first draw makes the graphics current, since CurrentGraphics has nothing to give before
    // a draw with a surface. The recorder can be attached only then, so the same page is drawn a
    // second time and only that draw is recorded.
    mcdu_->Redraw(&copy.header);
    ASSERT_NE(mcdu_->CurrentGraphics(), nullptr);
    mcdu_->CurrentGraphics()->AttachRecorder(&recorder);
    mcdu_->Redraw(&copy.header);
    // The display belongs to the fixture and outlives this local recorder, so the recorder is
    // detached before the test body ends.
    mcdu_->CurrentGraphics()->AttachRecorder(nullptr);

    const std::filesystem::path frames = std::filesystem::path(ORVA_BINARY_DIR) / "mcdu_frames";
    std::filesystem::create_directories(frames);
    EXPECT_TRUE(copy.surface.SavePng((frames / "fpln_after_insert.png").string()));

    std::vector<std::wstring> texts;
    for (const plat::gfx::DrawRecord* r : recorder.Of(plat::gfx::DrawRecord::Op::String))
        texts.push_back(r->text);
    const auto drawn = [&](const std::wstring& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
    EXPECT_TRUE(drawn(L"NOF")) << "the new leg";
    EXPECT_TRUE(drawn(L"- - - - - - - - - - F-PLN DISCONTINUITY - - - - - - - - - -"));
    EXPECT_TRUE(drawn(L"EDXX")) << "the destination line";
    EXPECT_TRUE(drawn(L"WPT0")) << "the scratchpad";
    EXPECT_TRUE(drawn(L"FROM"));
    plat::ini::RemoveMemoryFile("memory:mcdu-test");
    plat::gfx::Shutdown();
}

TEST_F(McduTest, FlightLevelsAboveTheTransitionAltitudeGoInStepsOfFive) {
    ASSERT_EQ(plat::gfx::Startup(), plat::gfx::Status::Ok);
    plat::ini::SetMemoryFile("memory:mcdu-test", ModuleConfiguration());
    mcdu_->LoadConfig("memory:mcdu-test");
    // The altitudes round to the nearest 500 ft: 34800 becomes 35000, shown as FL350, and 34700
    // becomes 34500, shown as FL345. The third lies below the transition altitude and is shown in
    // feet, padded to five digits.
    Active().GetWaypoint(1)->predictedAltitude = 34800;
    Active().GetWaypoint(2)->predictedAltitude = 34700;
    Active().GetWaypoint(3)->predictedAltitude = 5000;
    PlacedCopy copy;
    gEnv.visibleWindows = {WINDOW_MAIN};
    plat::gfx::Recorder recorder;
    mcdu_->OnOpen(&copy.header);
    mcdu_->ProcessEvents();
    mcdu_->Redraw(&copy.header);
    ASSERT_NE(mcdu_->CurrentGraphics(), nullptr);
    mcdu_->CurrentGraphics()->AttachRecorder(&recorder);
    mcdu_->Redraw(&copy.header);
    mcdu_->CurrentGraphics()->AttachRecorder(nullptr);
    std::vector<std::wstring> texts;
    for (const plat::gfx::DrawRecord* r : recorder.Of(plat::gfx::DrawRecord::Op::String))
        texts.push_back(r->text);
    // The texts are looked for anywhere in the recorded draw, so this doesn't check which line
    // each altitude stands on.
    for (const wchar_t* t : {L"FL350", L"FL345", L"05000"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << std::wstring(t).size();
    plat::ini::RemoveMemoryFile("memory:mcdu-test");
    plat::gfx::Shutdown();
}

// The gauge's click areas, found by their boxes.
const MouseRow* RowAt(int x, int y) {
    // Walks the table up to its MOUSE_END row and keeps the last match, so a later area wins where
    // two overlap. The right and lower edges lie outside a box. Null means that no child area
    // covers the point.
    const MouseRow* found = nullptr;
    for (const MouseRow* row = gMcduGauge.mouse_rows; row->kind != MOUSE_END; ++row)
        if (row->kind == MOUSE_CHILD && x >= row->x && y >= row->y && x < row->x + row->width && y < row->y + row->height)
            found = row;
    return found;
}

// Hands the callback a point relative to its area's corner, not to the panel. A failed ASSERT
// leaves only this helper, and the calling test runs on.
void ClickAt(int x, int y, uint32_t flags = MOUSE_LEFT_PRESS) {
    const MouseRow* row = RowAt(x, y);
    ASSERT_NE(row, nullptr) << x << "," << y;
    PixPoint point{x - row->x, y - row->y};
    row->callback(&point, flags);
}

TEST(McduGauge, KeysTypeIntoTheDisplayOfTheGauge) {
    InstallFakeEnvironment();
    ASSERT_EQ(plat::gfx::Startup(), plat::gfx::Status::Ok);
    PixPoint nowhere{0, 0};
    EXPECT_EQ(RowAt(210, 490)->callback(&nowhere, MOUSE_LEFT_PRESS), 0) << "no display yet";
    PlacedCopy copy;
    gMcduGauge.callback(&copy.header, SERVICE_CONNECT, 0);
    McduDisplay* mcdu = GetMcduGaugeDisplay();
    ASSERT_NE(mcdu, nullptr);
    // Gives a point 5 pixels inside a key's cell, counting cells row by row from 0. In the letter
    // grid of 5 columns, index 13 is column 3 of row 2, and index 5 is column 0 of row 1.
    const auto cell = [](const McduKeyBox& grid, int columns, int rows, int index) {
        return std::pair{grid.x + (index % columns) * grid.width / columns + 5,
                         grid.y + (index / columns) * grid.height / rows + 5};
    };
    for (int letter : {13, 14, 5}) { // N, O, F
        auto [x, y] = cell(kMcduLetterGrid, 5, 6, letter);
        ClickAt(x, y);
    }
    for (int digit : {0, 10, 11}) { // 1, 0, /
        auto [x, y] = cell(kMcduDigitGrid, 3, 4, digit);
        ClickAt(x, y);
    }
    auto [dx, dy] = cell(kMcduLetterGrid, 5, 6, 28);
    ClickAt(dx, dy);
    EXPECT_EQ(mcdu->GetScratchpad(), L"NOF10/\u0394");
    // Cell 29, the last of the letter grid, clears. A press and its release together take away one
    // character, the delta, and leave the slash.
    auto [cx, cy] = cell(kMcduLetterGrid, 5, 6, 29);
    ClickAt(cx, cy);
    ClickAt(cx, cy, MOUSE_LEFT_RELEASE);
    EXPECT_EQ(mcdu->GetScratchpad(), L"NOF10/");
    ClickAt(kMcduPageKeys[4].x + 10, kMcduPageKeys[4].y + 10); // DATA
    EXPECT_EQ(mcdu->GetCurrentPage(), McduPageId::DataIndex);
    ClickAt(kMcduLskLeftX + 5, kMcduLskY[4] + 5); // 5L: A/C STATUS
    EXPECT_EQ(mcdu->GetCurrentPage(), McduPageId::AcStatus);

    PaintMcduPanelImage();
    const GaugeImage* panel = McduPanelImage();
    EXPECT_EQ(panel->width, 493);
    // The pixels lie in rows of 493, and the mask drops the top byte, so only the colour is
    // compared with black.
    EXPECT_EQ(panel->pixels[(kMcduScreenBox.y + 100) * 493 + kMcduScreenBox.x + 100] & 0x00FFFFFFu, 0u) << "the screen";
    gMcduGauge.callback(&copy.header, SERVICE_DISCONNECT, 0);
    EXPECT_EQ(GetMcduGaugeDisplay(), nullptr);
    plat::gfx::Shutdown();
    RemoveFakeEnvironment();
}

} // namespace
