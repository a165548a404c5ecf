// Fixed wide-text fields of the flight management records: copies are cut to fit and always end in a
// terminator, so an ident from the database, a route file or a generated name never runs past its field.
#pragma once

#include <cstddef>
#include <cwchar>

template <std::size_t N> void CopyWideField(wchar_t (&field)[N], const wchar_t* text) {
    std::size_t n = 0;
    if (text)
        for (; text[n] && n < N - 1; ++n) field[n] = text[n];
    field[n] = L'\0';
}
