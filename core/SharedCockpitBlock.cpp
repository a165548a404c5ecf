/*
 * Defines the single instance behind the header's extern; empty braces zero it.
 */
#include "core/SharedCockpitBlock.h"

SharedCockpitBlock gSharedCockpitBlock{};
