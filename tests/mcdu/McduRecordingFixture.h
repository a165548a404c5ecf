// The MCDU fixture with the module's configuration and a drawing surface of 500 x 500 pixels, whose
// draws a test records: what the pages draw themselves, in which font, colour and place.
#pragma once

#include "platform/gfx/Startup.h"
#include "platform/profile/Profile.h"
#include "tests/mcdu/McduPagesFixture.h"

#include <filesystem>

class McduRecordingTest : public McduPagesTest {
protected:
    void SetUp() override {
        McduPagesTest::SetUp();
        ASSERT_EQ(plat::gfx::Startup(), plat::gfx::Status::Ok);
        OpenOnScreen(kConfig, copy_);
    }
    void TearDown() override {
        // The graphics is current only during a draw that had a surface.
        if (plat::gfx::Graphics* g = mcdu_->CurrentGraphics())
            g->AttachRecorder(nullptr);
        plat::ini::RemoveMemoryFile(kConfig);
        plat::gfx::Shutdown();
        McduPagesTest::TearDown();
    }
    // One draw of the page, recorded.
    void DrawRecorded(McduPageId page) {
        mcdu_->SetCurrentPage(page);
        mcdu_->Redraw(&copy_.header);
        recorder_.Clear();
        mcdu_->CurrentGraphics()->AttachRecorder(&recorder_);
        mcdu_->Redraw(&copy_.header);
    }
    const plat::gfx::DrawRecord* Text(const std::wstring& text) const {
        for (const plat::gfx::DrawRecord* r : recorder_.Of(plat::gfx::DrawRecord::Op::String))
            if (r->text == text) return r;
        return nullptr;
    }
    float FontSize(int font) { return float(mcdu_->FontSlot(font).size); }

    static constexpr const char* kConfig = "memory:mcdu-recording";
    static constexpr float kScale = 0.5f; // a 500-pixel screen for 1000 page units
    PlacedCopy copy_{500, 500};
    plat::gfx::Recorder recorder_;
};
