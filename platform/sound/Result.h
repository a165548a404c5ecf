// Result codes of the sound layer, with the conventions of the audio interface it stands in for:
// 32-bit, negative is failure.
#pragma once

#include <cstdint>

namespace plat::sound {

using Result = int32_t;

constexpr Result kOk = 0;
constexpr Result kNothingToDo = 1; // buffer not lost; no buffer to set the volume of
constexpr Result kNotInitialized = static_cast<Result>(0x800401F0u);
constexpr Result kFail = static_cast<Result>(0x80004005u);
constexpr Result kInvalidArg = static_cast<Result>(0x80070057u);
constexpr Result kControlUnavailable = static_cast<Result>(0x8878001Eu);
constexpr Result kBadFormat = static_cast<Result>(0x88780064u);
constexpr Result kBufferLost = static_cast<Result>(0x88780096u);
constexpr Result kNoVirtualization = static_cast<Result>(0x0878000Au); // created without 3-D: success

constexpr bool Failed(Result r) { return r < 0; }

} // namespace plat::sound
