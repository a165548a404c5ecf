// Reading the tuning section of the deciphered configuration and handing each group to its receiver.
#pragma once

#include "core/TuningParameters.h"

#include <string>

// The section of an INI text (an in-memory file of the INI layer): a missing key keeps its default,
// a value that does not scan reads 0.
TuningParameters ReadTuningParameters(const std::string& path);

// Reads the section, keeps the values for the process and hands each group to its receiver when
// that object exists.
void LoadTuningParameters(const std::string& path);

// The values of the last load; the defaults before any.
const TuningParameters& GetLoadedTuningParameters();
void ResetTuningParametersForTesting();
