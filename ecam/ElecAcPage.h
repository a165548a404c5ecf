// The ELEC AC page (page 14): the four engine generators with their load, voltage and frequency,
// the APU generator, external power A and B, the AC buses 1-1, 1-2, 2-3 and 2-4 and AC ESS, green
// feed lines from each source that powers a bus, the fixed transformer-rectifier and emergency
// labels, and the IDG temperatures.
#pragma once

#include "ecam/SystemPage.h"

#include <array>

class ElecAcPage : public SystemPage {
public:
    using SystemPage::SystemPage;
    void Draw();

    struct Generator {
        float load = 0.0f, volts = 0.0f, hertz = 0.0f;
    };
    // Generator i (0..3) as the page shows it now.
    Generator GeneratorValues(int i) const;

private:
    void DrawFeeds(const std::array<bool, 4>& generatorOn, bool apuOn);
    void DrawSources(bool apuOn);
    void DrawFixedLabels();
    void DrawIdgs();
    void UpArrow(int pen, PointF at) const;

    // Each generator's scatter, drawn at the page's first draw.
    bool scatterDrawn_ = false;
    std::array<double, 4> scatter_{};
};
