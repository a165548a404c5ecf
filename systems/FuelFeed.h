// The fuel feed: the six overhead pump switches choose the simulator's tank selection, which is sent
// again every second; a rare feed fault in cruise starves one side when the aircraft feeds from a low
// wing; and the fuel used by each engine is integrated from its fuel flow.
//
// Pumps 1 and 4 are the main pumps of engines 1 and 2 (left wing), 2 and 5 those of engines 3 and 4
// (right wing), 3 and 6 the centre tank's.
#pragma once

#include "core/SimData.h"

#include <array>
#include <cstdint>

class FuelFeed {
public:
    static constexpr int32_t kEventFuelSelector = 0x101AA;
    static constexpr int32_t kEventFuelSelectorSecond = 0x103DB;
    static constexpr int32_t kEventFuelSelectorExtra = 0x10423;

    // The simulator's tank selections.
    static constexpr int32_t kSelectNone = 0;
    static constexpr int32_t kSelectLeft = 2;
    static constexpr int32_t kSelectRight = 3;
    static constexpr int32_t kSelectCentre = 6;
    static constexpr int32_t kSelectCentres = 7;
    static constexpr int32_t kSelectBoth = 16;

    static constexpr double kLowLevel = 22.0; // pounds: less than this in a tank feeds nothing

    FuelFeed();

    void SetPump1(int32_t on) { SetPump(0, on); }
    void SetPump2(int32_t on) { SetPump(1, on); }
    void SetPump3(int32_t on) { SetPump(2, on); }
    void SetPump4(int32_t on) { SetPump(3, on); }
    void SetPump5(int32_t on) { SetPump(4, on); }
    void SetPump6(int32_t on) { SetPump(5, on); }
    int32_t GetPump1() const { return pumps_[0]; }
    int32_t GetPump2() const { return pumps_[1]; }
    int32_t GetPump3() const { return pumps_[2]; }
    int32_t GetPump4() const { return pumps_[3]; }
    int32_t GetPump5() const { return pumps_[4]; }
    int32_t GetPump6() const { return pumps_[5]; }
    // Engine n (1..4): its main pump; other numbers read 0 and set nothing.
    int32_t GetEngineMainPump(int n) const;
    void SetEngineMainPump(int n, int32_t on);
    // Standby pump n (1..4): shown on the overhead and the fuel page only.
    int32_t GetStandbyPump(int n) const;
    void SetStandbyPump(int n, int32_t on);
    int32_t GetIndexedSwitch(int n) const { return GetStandbyPump(n); }

    bool IsLowFeedLevel() const { return lowLevelSelection_ != 0; }
    bool HasUnfedTank() const;
    bool HasLeftFeedFault() const { return leftFeedFault_ != 0; }
    bool HasRightFeedFault() const { return rightFeedFault_ != 0; }
    int32_t GetSelectionCode() const { return selectionCode_; }

    double GetFuelUsed(int engine) const;
    void ResetFuelUsed();

    void SendTankSelection(int32_t code);
    // The selection the pumps and tanks give now; notify shows the fuel page.
    void RecomputeTankSelection(bool notify);

    // One step of the frame chain.
    void Update();

private:
    void SetPump(int index, int32_t on);
    int32_t ChooseSelection();

    int32_t selectionCode_ = 0;
    std::array<double, SimData::kEngines> fuelUsed_{};
    double lastUpdateTime_ = 0.0;
    std::array<int32_t, 6> pumps_{1, 1, 1, 1, 1, 1};
    int32_t lowLevelSelection_ = 0;
    int32_t leftFeedFault_ = 0;
    int32_t rightFeedFault_ = 0;
    std::array<int32_t, 4> standbyPumps_{1, 1, 1, 1};
};

FuelFeed* CreateFuelFeed();

// The cruise-event altitude and the selection clock as at load.
void ResetFuelFeedProcessStateForTesting();
