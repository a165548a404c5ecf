// The APU page (page 7): AVAIL, the APU generator with its load and its feed arrow, the bleed
// pressure with the bleed valve, the air-intake flap, and the dials of the APU speed (N) and the
// exhaust gas temperature (EGT).
#pragma once

#include "ecam/SystemPage.h"

class ApuPage : public SystemPage {
public:
    using SystemPage::SystemPage;
    void Draw();

private:
    void DrawFeedArrowhead(PointF anchor);
    void DrawSpeedGauge();
    void DrawEgtGauge();
    // A tick label centred 60 units out from the centre along the angle.
    void DrawTickLabel(const std::wstring& text, PointF centre, float angle);
};
