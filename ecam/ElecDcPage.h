// The ELEC DC page (page 15): the AC buses that feed the transformer-rectifiers, the four
// transformer-rectifiers with their output, the two main batteries and the APU battery, the DC bus
// labels and green feed lines from each fed source; the batteries feed DC ESS (and on the ground DC
// BAT) while no main transformer-rectifier is fed.
#pragma once

#include "ecam/SystemPage.h"

class ElecDcPage : public SystemPage {
public:
    using SystemPage::SystemPage;
    void Draw();
};
