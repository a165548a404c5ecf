// The cockpit settings that several displays, panels and the standby module must agree on. Orva owns
// the storage and publishes it with the host by name; the standby module binds the same name and reads
// the barometric words, so the byte layout is an interface between the two modules and never moves.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

inline constexpr const char* kSharedCockpitBlockName = "Runo_SHARED_DATA";

struct SharedCockpitBlock {
    float PfdBrightness;
    float NdBrightness;
    float EwdBrightness;
    float SdBrightness;
    float McduBrightness;
    int32_t BaroFormat; // 1 hPa, 0 inHg
    int32_t BaroStandard;
    int32_t MachSelected;
    int32_t Reserved[5];
    int32_t NdMode; // 0 ARC, 1 ROSE, 2 PLAN
    float NdRangeNm;
    int32_t Vor1NeedleShown;
    int32_t CourseNeedleShown;
    int32_t Vor2NeedleShown;
    int32_t AdfNeedleShown;
    int32_t FlightPlanShown;
    int32_t RangeRingsShown;
    int32_t PlanCentreIndex;
    int32_t MainModuleActive;
    int32_t PanelLit;
    int32_t PanelFlooded;
    int32_t ConstraintLayer;
    int32_t WaypointLayer;
    int32_t VorLayer;
    int32_t NdbLayer;
    int32_t AirportLayer;
    int32_t LsShown;
    int32_t ChronoElapsed;
    int32_t ChronoState; // 0 reset, 1 running, 2 stopped
    int32_t AthrActive;
};

static_assert(std::endian::native == std::endian::little, "the block is little-endian words");
static_assert(sizeof(float) == 4 && sizeof(int32_t) == 4);
static_assert(sizeof(SharedCockpitBlock) == 136);
static_assert(offsetof(SharedCockpitBlock, PfdBrightness) == 0x00);
static_assert(offsetof(SharedCockpitBlock, NdBrightness) == 0x04);
static_assert(offsetof(SharedCockpitBlock, EwdBrightness) == 0x08);
static_assert(offsetof(SharedCockpitBlock, SdBrightness) == 0x0C);
static_assert(offsetof(SharedCockpitBlock, McduBrightness) == 0x10);
static_assert(offsetof(SharedCockpitBlock, BaroFormat) == 0x14);
static_assert(offsetof(SharedCockpitBlock, BaroStandard) == 0x18);
static_assert(offsetof(SharedCockpitBlock, MachSelected) == 0x1C);
static_assert(offsetof(SharedCockpitBlock, Reserved) == 0x20);
static_assert(offsetof(SharedCockpitBlock, NdMode) == 0x34);
static_assert(offsetof(SharedCockpitBlock, NdRangeNm) == 0x38);
static_assert(offsetof(SharedCockpitBlock, Vor1NeedleShown) == 0x3C);
static_assert(offsetof(SharedCockpitBlock, CourseNeedleShown) == 0x40);
static_assert(offsetof(SharedCockpitBlock, Vor2NeedleShown) == 0x44);
static_assert(offsetof(SharedCockpitBlock, AdfNeedleShown) == 0x48);
static_assert(offsetof(SharedCockpitBlock, FlightPlanShown) == 0x4C);
static_assert(offsetof(SharedCockpitBlock, RangeRingsShown) == 0x50);
static_assert(offsetof(SharedCockpitBlock, PlanCentreIndex) == 0x54);
static_assert(offsetof(SharedCockpitBlock, MainModuleActive) == 0x58);
static_assert(offsetof(SharedCockpitBlock, PanelLit) == 0x5C);
static_assert(offsetof(SharedCockpitBlock, PanelFlooded) == 0x60);
static_assert(offsetof(SharedCockpitBlock, ConstraintLayer) == 0x64);
static_assert(offsetof(SharedCockpitBlock, WaypointLayer) == 0x68);
static_assert(offsetof(SharedCockpitBlock, VorLayer) == 0x6C);
static_assert(offsetof(SharedCockpitBlock, NdbLayer) == 0x70);
static_assert(offsetof(SharedCockpitBlock, AirportLayer) == 0x74);
static_assert(offsetof(SharedCockpitBlock, LsShown) == 0x78);
static_assert(offsetof(SharedCockpitBlock, ChronoElapsed) == 0x7C);
static_assert(offsetof(SharedCockpitBlock, ChronoState) == 0x80);
static_assert(offsetof(SharedCockpitBlock, AthrActive) == 0x84);

// The module's own storage of the block (all words 0 at load). Panels, preferences, exports and the
// frame chain use it directly; displays go through GetSharedCockpitBlock (core/SystemObject.h), which
// is the same storage once the System gauge has bound it through the host, and null before.
extern SharedCockpitBlock gSharedCockpitBlock;
