// The "Left RMP" and "Right RMP" pedestal gauges: the two radio management panels. Each selects a
// radio (COM1, COM2, VOR, ILS, ADF), tunes its standby frequency with the double knob and swaps it
// with the active one through the simulator's radio events, and reads both windows back from the
// simulator. After a VOR or ILS swap the standby window shows the receiver's course for 5 s, and the
// knob steps the course instead. The panels are twins; each tunes its own NAV receiver (the left one
// NAV1, the right one NAV2) and keeps its own ADF standby frequency for the one ADF.
#pragma once

#include "platform/gauge/Gauge.h"

#include <cstdint>
#include <string>

extern GaugeHeader gLeftRmpGauge;
extern GaugeHeader gRightRmpGauge;

class RadioManagementPanel {
public:
    enum Mode : int32_t { kCom1 = 0, kCom2 = 1, kVorLeft = 2, kVorRight = 3, kAdf = 4, kIls = 5 };
    enum class Knob { OuterDecrease, OuterIncrease, InnerDecrease, InnerIncrease };

    static constexpr double kCourseModeSeconds = 5.0;
    static constexpr int32_t kAdfLowest = 1000, kAdfHighest = 16999; // tenths of kHz
    static constexpr int32_t kAdfStart = 2000;

    // The panel's own side: its receiver, events and start mode.
    struct Side {
        const char* name;
        int32_t startMode;
        int32_t vorMode;
        int receiver;          // NAV receiver 1 or 2
        uint32_t navEvents[4]; // outer decrease, outer increase, inner decrease, inner increase
        uint32_t navSwapEvent;
        uint32_t courseEvent;
    };

    explicit RadioManagementPanel(const Side& side) : side_(side) { Reset(); }

    void SelectRmpRadio(int32_t mode);
    void ToggleRmpNavLock();
    void TurnRmpKnob(Knob knob);
    void SwapRmpFrequencies();

    int32_t GetMode() const { return mode_; }
    int32_t GetNavEnabled() const { return navEnabled_; }
    int32_t GetAdfStandby() const { return adfStandby_; }
    bool IsRmpCourseMode() const;
    bool IsPowered() const;

    // The windows' texts; empty without power.
    std::string RmpActiveWindowText() const;
    std::string RmpStandbyWindowText() const;
    // A selection key's light: lit while its radio is selected, plus 2 for the panel lights.
    int RmpRadioLightState(int32_t keyMode) const;
    int RmpNavLockIconState() const;

    const Side& GetSide() const { return side_; }
    void Reset();

private:
    bool IsNavMode() const { return mode_ == side_.vorMode || mode_ == kIls; }
    void SwapAdf();

    const Side& side_;
    int32_t mode_ = 0;
    int32_t navEnabled_ = 0;
    double courseTime_ = 0.0;
    int32_t adfStandby_ = kAdfStart;
    TokenRecord adfToken16_{16};
    TokenRecord adfToken18_{18};
};

extern RadioManagementPanel gLeftRmp;
extern RadioManagementPanel gRightRmp;

void RmpGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra);

// The host raises 0x1002D for the left panel's swap.
void SwapLeftRmpFrequencies();
int32_t ToggleRmpMaster(PixPoint* point, uint32_t flags);
// Non-zero while the panel's NAV keys are unlocked; the MCDU's radio page reads them.
int32_t GetLeftRmpNavLock();
int32_t GetRightRmpNavLock();

// The ADF frequency in tenths of kHz from the host's two ADF tokens: thousands in bits 8 to 11 of
// the second, hundreds, tens and units in the first, tenths in bits 0 to 3 of the second.
int32_t AdfTenthsFromTokens(int32_t token16, int32_t token18);

inline constexpr uint32_t kEventRmpMaster = 0x102F5;

void ResetRadioManagementPanelsForTesting();
