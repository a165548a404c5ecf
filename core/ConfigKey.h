// The key of the enciphered configuration files, shared by both modules and the enciphering tool.
// Its value is the build setting ORVA_CONFIG_KEY (cmake/Config.cmake).
#pragma once

#include <array>
#include <cstdint>

constexpr int kConfigKeyLength = 30;
const std::array<uint8_t, kConfigKeyLength>& ConfigKey();
