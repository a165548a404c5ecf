// The MCDU pages fixture with the revision pages' database rows (tests/mcdu/procedures.sql), a plan
// between two airports of the database, and the drawing of a page through a recorder for the texts
// that pages draw directly.
#pragma once

#include "platform/gfx/Startup.h"
#include "platform/profile/Profile.h"
#include "tests/mcdu/McduPagesFixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

class RevisionTest : public McduPagesTest {
protected:
    std::string ExtraRows() const override {
        std::ifstream in(std::string(ORVA_SOURCE_DIR) + "/tests/mcdu/procedures.sql");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void TearDown() override {
        if (drawing_) {
            mcdu_->CurrentGraphics()->AttachRecorder(nullptr);
            plat::ini::RemoveMemoryFile(kConfig);
            plat::gfx::Shutdown();
        }
        McduPagesTest::TearDown();
    }

    // FROM/TO as INIT A makes it: the two airports, a discontinuity between them.
    void FromTo(const wchar_t* origin, int originId, const wchar_t* destination, int destinationId) {
        const double from[3] = {48.0, 11.0, 1500.0}, to[3] = {50.2, 8.7, 0.0};
        Active().InitFromTo(origin, originId, from, destination, destinationId, to);
        mcdu_->OnFplnKey();
        Draw();
    }
    FlightPlan& Temporary() { return *fmgc_->GetTemporaryPlan(); }
    // The revision page of the F-PLN line that lists the record: LAT REV (left key) or VERT REV (right).
    void OpenLatRev(const wchar_t* name) { OpenRevision(name, 0); }
    void OpenVertRev(const wchar_t* name) { OpenRevision(name, 6); }
    void OpenRevision(const wchar_t* name, int side) {
        mcdu_->OnFplnKey();
        Draw();
        const int row = RowOf(name);
        ASSERT_GE(row, 0) << "not listed";
        Press(row + side);
    }
    // The records of a plan as name and leg type, without computed points.
    std::vector<std::pair<std::wstring, int>> Records(const FlightPlan& plan) const {
        std::vector<std::pair<std::wstring, int>> out;
        for (std::uint32_t i = 0; i < plan.GetWaypointCount(); ++i)
            if (plan.GetWaypoint(i)->legType != LegComputedPoint)
                out.emplace_back(plan.GetWaypoint(i)->name, plan.GetWaypoint(i)->legType);
        return out;
    }
    // The first record of that name, or null.
    static const FlightPlanWaypoint* Find(const FlightPlan& plan, const wchar_t* name) {
        for (std::uint32_t i = 0; i < plan.GetWaypointCount(); ++i)
            if (std::wstring(plan.GetWaypoint(i)->name) == name) return plan.GetWaypoint(i);
        return nullptr;
    }
    static int IndexOf(const FlightPlan& plan, const wchar_t* name) {
        const FlightPlanWaypoint* w = Find(plan, name);
        return w ? int(w - plan.GetWaypoint(0)) : -1;
    }

    // The module's configuration and a screen, so that pages draw through the recorder from now on.
    void StartDrawing() {
        ASSERT_EQ(plat::gfx::Startup(), plat::gfx::Status::Ok);
        OpenOnScreen(kConfig, copy_);
        drawing_ = true;
    }
    // The texts of one draw of the current page.
    std::vector<std::wstring> DrawnTexts() {
        mcdu_->Redraw(&copy_.header);
        recorder_.Clear();
        mcdu_->CurrentGraphics()->AttachRecorder(&recorder_);
        mcdu_->Redraw(&copy_.header);
        mcdu_->CurrentGraphics()->AttachRecorder(nullptr);
        std::vector<std::wstring> texts;
        for (const plat::gfx::DrawRecord* r : recorder_.Of(plat::gfx::DrawRecord::Op::String))
            texts.push_back(r->text);
        return texts;
    }
    bool Drawn(const std::wstring& text) {
        const std::vector<std::wstring> texts = DrawnTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    static constexpr const char* kConfig = "memory:revision-test";
    PlacedCopy copy_{500, 500};
    plat::gfx::Recorder recorder_;
    bool drawing_ = false;
};

// Airports of the revision rows: EDPP (six runways and procedures), EDXX (fixture), EDBG (too many of
// everything), EDNW (a new destination).
constexpr int kEdpp = 3, kEdxx = 2, kEdbg = 4;
