// Copies of configured or computed texts into the fixed text fields of display records: never more
// than the field holds, always terminated.
#pragma once

#include <cstddef>
#include <string_view>
#include <type_traits>

template <typename Char>
void CopyBounded(Char* destination, std::size_t capacity, std::type_identity_t<std::basic_string_view<Char>> source) {
    if (capacity == 0)
        return;
    const std::size_t n = source.size() < capacity - 1 ? source.size() : capacity - 1;
    source.copy(destination, n);
    destination[n] = Char(0);
}

template <typename Char, std::size_t N> void CopyBounded(Char (&destination)[N], std::type_identity_t<std::basic_string_view<Char>> source) {
    CopyBounded<Char>(destination, N, source);
}
