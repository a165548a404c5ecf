/*
 * Builds a record by copying at most 99 characters and zero-filling the rest of the array.
 */
#include "systems/EcamMessage.h"

#include <algorithm>

EcamMessage::EcamMessage(std::wstring_view text, int32_t level) : level_(level) {
    const size_t length = std::min(text.size(), static_cast<size_t>(kTextCapacity - 1));
    std::copy_n(text.data(), length, text_);
    std::fill(text_ + length, text_ + kTextCapacity, L'\0');
}
