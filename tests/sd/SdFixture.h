// The system display on the substitute host, configured with the project's "ECAM" section. The
// pages read the systems objects through inputs that a test sets (Inputs()); the simulator's values
// come from the host's tokens. A draw is recorded in device pixels, the design units times kScale.
#pragma once

#include "ecam/SystemDisplayGauge.h"
#include "tests/ewd/EwdFixture.h"

#include <algorithm>
#include <cmath>

inline SystemDisplayInputs gSdInputs;

// The angle of a line from a to b in degrees, clockwise on screen from the positive x axis, 0 to 360.
inline float AngleOf(plat::gfx::PointF a, plat::gfx::PointF b) {
    const float degrees = std::atan2(b.Y - a.Y, b.X - a.X) * 57.29577951f;
    return degrees < 0 ? degrees + 360.0f : degrees;
}

class SdTest : public EwdTest {
protected:
    using DrawRecord = plat::gfx::DrawRecord;
    using Op = DrawRecord::Op;
    using PointF = plat::gfx::PointF;

    void SetUp() override {
        EwdTest::SetUp();
        gSdInputs = SystemDisplayInputs{};
        EcamDisplay::SetInputsSource([] { return gSdInputs; });
    }
    void TearDown() override {
        sd_.reset();
        EcamDisplay::SetInputsSource(nullptr);
        EwdTest::TearDown();
    }

    SystemDisplayInputs& Inputs() { return gSdInputs; }

    SystemDisplayGauge& Sd(const std::string& config = ProjectEicasSection()) {
        if (!sd_) {
            plat::ini::SetMemoryFile(kConfig, config);
            sd_ = std::make_unique<SystemDisplayGauge>();
            sd_->LoadConfig(kConfig);
            for (int i = 0; i < 40; ++i)
                sd_->UpdatePower();
        }
        return *sd_;
    }
    // One frame of the display, recorded (the first draw of a surface makes its graphics).
    const plat::gfx::Recorder& DrawSd() {
        ReadSimulatorState();
        SystemDisplayGauge& d = Sd();
        for (int pass = 0; pass < 2; ++pass) {
            recorder_.Clear();
            if (d.CurrentGraphics()) d.CurrentGraphics()->AttachRecorder(&recorder_);
            d.Redraw(&copy_.header);
            if (d.CurrentGraphics() && pass == 0 && !recorder_.Records().empty()) break;
        }
        return recorder_;
    }
    const plat::gfx::Recorder& DrawPage(int page) {
        Sd().SetPage(page);
        return DrawSd();
    }

    plat::gfx::Color C(int entry) { return Sd().ColorSlot(entry).current; }
    static PointF P(float x, float y) { return PointF{x * kScale, y * kScale}; }
    static bool Near(PointF a, PointF b) {
        return std::abs(a.X - b.X) < 0.02f && std::abs(a.Y - b.Y) < 0.02f;
    }

    // The first text drawn with these characters; null when none.
    const DrawRecord* TextRecord(const std::wstring& text) const {
        const auto texts = Texts(text);
        return texts.empty() ? nullptr : texts.front();
    }
    // The brush of the text drawn at the design point (its layout origin).
    const DrawRecord* TextAt(const std::wstring& text, float x, float y) const {
        for (const DrawRecord* r : Texts(text))
            if (Near(r->points[0], P(x, y))) return r;
        return nullptr;
    }
    // The pen colour of the line between the design points (either way round); 0 when none.
    plat::gfx::Color LinePen(PointF a, PointF b) const {
        for (const DrawRecord* r : recorder_.Of(Op::Line)) {
            const PointF p = r->points[0], q = r->points[1];
            if ((Near(p, P(a.X, a.Y)) && Near(q, P(b.X, b.Y))) ||
                (Near(p, P(b.X, b.Y)) && Near(q, P(a.X, a.Y))))
                return r->pen;
        }
        return 0;
    }
    bool HasLine(PointF a, PointF b) const { return LinePen(a, b) != 0; }
    // The records of an operation with a point at the design point.
    std::vector<const DrawRecord*> At(Op op, float x, float y) const {
        std::vector<const DrawRecord*> out;
        for (const DrawRecord* r : recorder_.Of(op))
            if (std::any_of(r->points.begin(), r->points.end(), [&](PointF p) { return Near(p, P(x, y)); }))
                out.push_back(r);
        return out;
    }
    int CountLines(plat::gfx::Color pen) const {
        const auto lines = recorder_.Of(Op::Line);
        return int(
            std::count_if(lines.begin(), lines.end(), [&](const DrawRecord* r) { return r->pen == pen; }));
    }

    std::unique_ptr<SystemDisplayGauge> sd_;
};
