// The BLEED page (page 2): the four engines' bleed branches with their IP and HP ports and valves,
// the precoolers, the bleed manifold with the cross-bleed valve, the APU bleed, the two packs with
// their dials and valves, the ram air, the ground air connection, the wing anti-ice take-offs and the
// outlets to the cabin. The precooler and pack readings are fixed; the valves, the APU and ground-air
// branches, the anti-ice arrows and the engine numbers follow the systems.
#pragma once

#include "ecam/SystemPage.h"

class BleedPage : public SystemPage {
public:
    using SystemPage::SystemPage;
    void Draw();

private:
    void BuildPackOutlines();
    void DrawPack(int pack, float x);
    void DrawEngine(int engine, float x, float side);
    // A valve of radius 35 on a duct: open shows the bar along the duct.
    void Valve(PointF centre, bool horizontalDuct, bool open);
    void UpTriangle(int pen, PointF base);
};
