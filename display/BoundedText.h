// Copies of configured or computed texts into the fixed text fields of display records: never more
// than the field holds, always terminated.
#pragma once

#include <cstddef>
#include <cwchar>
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

// swprintf into a fixed field, always terminated: a text that does not fit (an absurd value from the
// simulator) leaves the field empty, where swprintf would leave it undefined.
template <std::size_t N, typename... Args> void FormatBounded(wchar_t (&field)[N], const wchar_t* format, Args... args) {
    static_assert(N > 0);
    if (std::swprintf(field, N, format, args...) < 0) field[0] = L'\0';
    field[N - 1] = L'\0';
}
