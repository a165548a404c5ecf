// The environment systems (air conditioning, pressurisation, IRS alignment time), the base of the
// hydraulic system. For now the object exists and takes part in the frame chain.
#pragma once

class EnvironmentSystem {
public:
    EnvironmentSystem() = default;
    virtual ~EnvironmentSystem() = default;

    // The per-frame update; the first virtual operation, as the frame chain calls it.
    virtual void Update() {}
};
