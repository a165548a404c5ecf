// The setters of the named cockpit variables that the aircraft systems and the pedestal's panels own,
// bound into the poll table when the module comes up (the EFIS panel binds its own when it connects).
#pragma once

void InstallSystemsNamedVariableSetters();
