#include "ecam/EcamPageSelector.h"

#include "core/SimData.h"

void EcamPageSelector::SelectManualPage(int page) {
    eventTimes_.fill(0.0);
    manual_ = 1;
    manualPage_ = page;
}

void EcamPageSelector::ReleaseManualPage() {
    manual_ = 0;
    manualPage_ = 0;
}

void EcamPageSelector::SetEngineStart(int flag) {
    engineStart_ = flag;
    if (flag != 0) NoteEvent(EngineStart);
}

// An event shows its page for a while, so it ends a manual hold.
void EcamPageSelector::NoteEvent(Event event) {
    eventTimes_[event] = SimData::GetFrameTime();
    ReleaseManualPage();
}

int GetSdPage() {
    return 0;
}
