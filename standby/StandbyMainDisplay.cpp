#include "standby/StandbyMainDisplay.h"

#include "core/Host.h"

const SharedCockpitBlock* StandbyMainDisplay::BindSharedBlock() {
    return static_cast<const SharedCockpitBlock*>(Host::BindBlock(kSharedCockpitBlockName));
}

void StandbyMainDisplay::Update() {
    // Without the block (the main module not loaded, or not up yet) the display keeps the unit and
    // flag it has. SharedBlock() stays null: the standby brightness is the instrument's own.
    if (const SharedCockpitBlock* block = BindSharedBlock()) {
        baroUnitMode_ = block->BaroFormat == 1 ? 2 : 1;
        baroStandard_ = block->BaroStandard != 0;
    }
    FlightInstrumentDisplay::Update();
}
