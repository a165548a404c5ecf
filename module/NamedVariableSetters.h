// The aircraft systems' setters of the named cockpit variables, bound into the poll table when the
// module comes up (the panels bind their own when they connect).
#pragma once

void InstallSystemsNamedVariableSetters();
