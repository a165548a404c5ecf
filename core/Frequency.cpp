/*
 * Peels off the four lowest decimal digits, each into its own four bits, lowest first.
 */
#include "core/Frequency.h"

int32_t FrequencyToBcd(int32_t tenthsKhz) {
    if (tenthsKhz < 0 || tenthsKhz > 99999) return -1;
    int32_t bcd = 0;
    int32_t rest = tenthsKhz % 10000;
    for (int shift = 0; shift < 16; shift += 4) {
        bcd |= (rest % 10) << shift;
        rest /= 10;
    }
    return bcd;
}
