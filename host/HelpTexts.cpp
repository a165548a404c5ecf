/*
 * Finds a tooltip by its number with a linear search of a small constant table; the texts are
 * string literals, so a returned pointer stays valid and is not freed.
 */
#include "host/HelpTexts.h"

#include <iterator>

namespace simhost {
namespace {

struct Help {
    int32_t id;
    const char* text;
};

// The numbers Orva's panels use.
constexpr Help kHelp[] = {
    {43790, "Autopilot 1 Master Switch"}, {44419, "Approach Mode Switch"}, {44428, "Expedite Switch"},
    {44433, "Autothrottle Arm Switch"},   {43837, "Beacon Lights Switch"}, {43838, "Landing Lights Switch"},
    {43839, "Logo Lights Switch"},        {43842, "Strobe Lights Switch"}, {43906, "Wing Lights Switch"},
};

} // namespace

const char* HelpText(int32_t id) {
    for (const Help& h : kHelp)
        if (h.id == id) return h.text;
    return nullptr;
}

} // namespace simhost
