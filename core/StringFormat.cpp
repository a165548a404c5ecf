/*
 * Turns a flag word into the alignments of one static format object, so a reference kept from an
 * earlier call takes on the alignments of the latest one.
 */
#include "core/StringFormat.h"

plat::gfx::StringFormat& GetStringFormat(int flags) {
    using plat::gfx::StringAlignment;
    static plat::gfx::StringFormat format;
    format.SetAlignment((flags & 4)   ? StringAlignment::Far
                        : (flags & 2) ? StringAlignment::Center
                                      : StringAlignment::Near);
    format.SetLineAlignment((flags & 0x20)   ? StringAlignment::Far
                            : (flags & 0x40) ? StringAlignment::Center
                                             : StringAlignment::Near);
    return format;
}
