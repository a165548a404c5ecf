// One font slot of a display as its configuration gives it.
#pragma once

#include <cstdint>

struct FontRecord {
    static constexpr int kFaceNameCapacity = 100;
    int32_t size = 0;  // pixels of the design space
    int32_t style = 0; // font style keyword index: 0 regular, 1 bold, 2 italic, 3 bold italic, 4 underline
    wchar_t faceName[kFaceNameCapacity] = {};
};
