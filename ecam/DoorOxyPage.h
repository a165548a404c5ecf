// The DOOR/OXY page (page 9): a plan view of the fuselage with its doors, amber while open, the
// cockpit oxygen pressure and, in the climb, descent and approach, the cabin vertical speed.
#pragma once

#include "ecam/SystemPage.h"

class DoorOxyPage : public SystemPage {
public:
    using SystemPage::SystemPage;
    void Draw();

private:
    void DrawFuselage();
    void DrawDoors();
};
