// One configured indicator of an ECAM display: a dial, ring, bar, block stack or plain value, with
// its scale, danger zone and texts. An engine indicator is configured once and drawn in one column
// per engine; the derived fields (centres, radius, scale, value boxes) come from the layout.
#pragma once

#include "core/SimData.h"
#include "platform/gfx/Types.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

enum IndicatorType : int32_t {
    INDICATOR_NONE = 0,
    INDICATOR_QUADRANT = 1, // dial with filled sector, arcs, ticks and needle
    INDICATOR_RING = 2,     // filled ring sector and ticks
    INDICATOR_BAR = 3,
    INDICATOR_STACK = 4, // bar of discrete blocks
    INDICATOR_TEXT = 5,  // value only
};

enum DangerSide : int32_t {
    DANGER_NONE = 0,
    DANGER_AT_OR_BELOW = 1,
    DANGER_AT_OR_ABOVE = 2,
};

struct IndicatorElement {
    static constexpr int kTextCapacity = 49;

    int32_t type = INDICATOR_NONE;
    plat::gfx::RectF box{};
    float min = 0.0f, max = 100.0f;
    float firstTick = 0.0f;
    double precision = 1.0;
    float scale = 0.0f; // degrees per unit (dials) or design units per unit (bars and stacks)
    int32_t decimals = 0;
    int32_t displayZero = 1;
    int32_t frame = 0;
    float valueBoxWidth = 0.0f, valueBoxHeight = 0.0f;
    int32_t dangerZone = 0;
    float dangerThreshold = 0.0f;
    int32_t dangerSide = DANGER_NONE;
    int32_t extremumTick = 0;
    std::array<plat::gfx::PointF, SimData::kEngines> centres{};
    float radius = 0.0f;
    float needleStartRatio = 0.0f, needleEndRatio = 1.0f;
    float startAngle = 180.0f, endAngle = 180.0f;
    float barThickness = 20.0f;
    int32_t barFrame = 1;
    float blockSize = 20.0f, blockInterval = 5.0f;
    int32_t valueDisplayed = 0;
    std::array<plat::gfx::PointF, SimData::kEngines> valuePositions{};
    plat::gfx::PointF valueOffset{};
    std::wstring label;
    plat::gfx::PointF labelOffset{};
    std::wstring legend;
    plat::gfx::PointF legendOffset{};
    float tickSize = 0.0f;
    float tickInterval = 0.0f;
    float tickLabelInterval = 0.0f;
    int32_t tickLabelDecimals = 0;
    float tickValueDivider = 1.0f;
    float labelValueDivider = 1.0f;

    // The value source, by units (0 US, 1 METRIC); null for none.
    std::array<const SimData::IndicatorBinding*, 2> source{};

    bool IsInDanger(double value) const {
        return (dangerSide == DANGER_AT_OR_ABOVE && value >= dangerThreshold) ||
               (dangerSide == DANGER_AT_OR_BELOW && value <= dangerThreshold);
    }
    // Position along the scale, measured from min, with the value limited to the scale.
    double Position(double value) const {
        const double lo = std::min(min, max), hi = std::max(min, max);
        return (std::clamp(value, lo, hi) - min) * scale;
    }
    float ThresholdPosition() const { return (dangerThreshold - min) * scale; }
    // Angle of a value on a dial, unlimited (the thrust and EGT marks use it as such).
    float AngleOf(double value) const { return float((value - min) * scale + startAngle); }
};
