// The MCDU fixture with a substitute host behind SimData, for the pages that read the simulator:
// the aircraft's position, the engines, the weights and the calculator expressions.
#pragma once

#include "core/Host.h"
#include "core/SimData.h"
#include "host/Host.h"
#include "platform/profile/Profile.h"
#include "tests/mcdu/McduFixture.h"

#include <fstream>
#include <sstream>
#include <string>

class McduPagesTest : public McduTest {
protected:
    void SetUp() override {
        SimData::ResetForTesting();
        ImportTable.panels.services = &host_.Services();
        McduTest::SetUp();
        Read();
    }
    void TearDown() override {
        McduTest::TearDown();
        ImportTable.panels.services = nullptr;
        SimData::ResetForTesting();
    }

    // The simulator's tokens as SimData reads them at the start of a frame.
    void Read() { ReadSimulatorState(); }
    void Token(const char* name, double value) {
        host_.State().SetToken(*simhost::SimState::TokenIdByName(name), value);
        Read();
    }
    void PlaceAircraft(double latitude, double longitude) {
        Token("LATITUDE", latitude / 360.0 * 40007000.0);
        Token("LONGITUDE", longitude / 360.0 * 281474976710656.0);
    }
    void RunEngine(int engine) {
        Token(("ENG" + std::to_string(engine + 1) + "_N1").c_str(), 20.0);
    }

    // Types the entry, presses the line-select key and lets the page draw.
    void Enter(std::wstring_view text, int line) {
        mcdu_->ClearScratchpad();
        Type(text);
        Press(line);
    }
    void Show(McduPageId page) {
        mcdu_->SetCurrentPage(page);
        Draw();
    }
    // Rows added to the database fixture, which is closed meanwhile.
    void AddRows(const std::string& sql) {
        gNavDatabase = nullptr;
        navdb_.reset();
        root_->WriteDatabase(sql, false);
        navdb_ = std::make_unique<NavDatabase>();
        gNavDatabase = navdb_.get();
    }
    std::wstring Message() const { return std::wstring(mcdu_->GetScratchpadMessage()); }
    std::wstring Scratchpad() const { return std::wstring(mcdu_->GetScratchpad()); }
    McduPage& Page(McduPageId id) { return mcdu_->Page(id); }
    std::wstring LineText(McduPageId id, int line) { return Page(id).lineText[line]; }
    // Clears a message and the scratchpad between the rows of a table.
    void Reset() {
        if (!mcdu_->GetScratchpadMessage().empty()) mcdu_->PressClr();
        mcdu_->ClearScratchpad();
    }

    // Opens the MCDU on a screen with the module's own configuration, kept as the memory file `name`.
    template <typename PlacedScreen> void OpenOnScreen(const char* name, PlacedScreen& screen) {
        std::ifstream in(std::string(ORVA_SOURCE_DIR) + "/data/config/Orva.ini");
        std::stringstream text;
        text << in.rdbuf();
        plat::ini::SetMemoryFile(name, text.str());
        mcdu_->LoadConfig(name);
        gEnv.visibleWindows = {WINDOW_MAIN};
        mcdu_->OnOpen(&screen.header);
        mcdu_->ProcessEvents();
    }

    simhost::Host host_;
};

// Line indexes by key: 1L..6L are 0..5, 1R..6R are 6..11.
constexpr int L1 = 0, L2 = 1, L3 = 2, L4 = 3, L5 = 4, L6 = 5;
constexpr int R1 = 6, R2 = 7, R3 = 8, R4 = 9, R5 = 10, R6 = 11;
