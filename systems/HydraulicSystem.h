// The hydraulic system, the most derived class of the environment systems. For now it adds nothing
// to its base.
#pragma once

#include "systems/EnvironmentSystem.h"

class HydraulicSystem : public EnvironmentSystem {
public:
    HydraulicSystem() = default;
};
