// The WHEEL page (page 10): the doors and legs of the nose, centre, left and right gear, the nose
// wheels and the twelve main wheels with their brake temperatures, tyre pressures and release bars,
// the spoilers, and the autobrake setting.
#pragma once

#include "ecam/SystemPage.h"

#include <array>

class WheelPage : public SystemPage {
public:
    using SystemPage::SystemPage;
    void Draw();

    enum GearKind : int { TWO_DOORS = 0, DOOR_HINGED_RIGHT = 1, DOOR_HINGED_LEFT = 2 };
    // Position 0 is retracted and 16383 extended, both with the doors closed.
    void DrawGearIndicator(const RectF& box, double position, int kind);
    // First wheel 0: the nose wheels; n: the main wheels n and n + 1.
    void DrawWheelPair(const RectF& box, int firstWheel);
    void DrawAutobrakeText(float x, float y, plat::gfx::StringAlignment alignment);

private:
    void DrawDoor(PointF hinge, PointF free, double degrees, bool clockwise, int pen);

    // The centre gear, the aft pairs and the centre pairs, from the configured boxes.
    RectF centreGear_{}, aftLeftBrake_{}, aftRightBrake_{}, centreBrake_{}, aftCentreBrake_{};
    // The text and release-bar spacings, taken at the first wheel pair drawn.
    bool spacingsSet_ = false;
    float textSpacing_ = 0.0f, barSpacing_ = 0.0f;
};
