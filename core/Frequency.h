// Radio frequencies in the host's binary-coded-decimal form.
#pragma once

#include <cstdint>

// The ADF frequency in tenths of kHz as the host's four BCD digits: hundreds, tens, units and
// tenths of kHz, the first highest (2000 gives 0x2000, 12345 gives 0x2345); the thousands digit is
// the caller's to send (it picks the host event). -1 for a negative value or one above five digits.
int32_t FrequencyToBcd(int32_t tenthsKhz);
