// Engine-start sequencing, run on every call of a common-callback gauge. For now it does nothing;
// the sequencing comes with the engine starters.
#pragma once

inline void UpdateEngineStart() {}
