// The host's own tooltips, which a gauge's mouse area names by number instead of giving a text.
#pragma once

#include <cstdint>

namespace simhost {

// The text of a help number; null for one the host does not know.
const char* HelpText(int32_t id);

} // namespace simhost
