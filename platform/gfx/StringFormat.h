// Text layout settings: horizontal alignment, line (vertical) alignment and format flags. A plain
// value; Clone gives an independent copy.
#pragma once

#include "platform/gfx/Types.h"

#include <memory>

namespace plat::gfx {

// Both alignment setters go through Check, which stores only a known value, while the flags are
// kept as given. Everything is held by value, so the implicit copy that Clone makes shares nothing
// with its source, though it does take over last_.
class StringFormat {
public:
    StringFormat() = default;
    explicit StringFormat(int flags) : flags_(flags) {}

    Status SetAlignment(StringAlignment a) { return Check(a, align_); }
    Status SetLineAlignment(StringAlignment a) { return Check(a, lineAlign_); }
    StringAlignment GetAlignment() const { return align_; }
    StringAlignment GetLineAlignment() const { return lineAlign_; }
    // Any bit combination is accepted, and the new value replaces all earlier flags instead of
    // adding to them.
    Status SetFormatFlags(int flags) {
        flags_ = flags;
        return Status::Ok;
    }
    int GetFormatFlags() const { return flags_; }

    std::unique_ptr<StringFormat> Clone() const { return std::make_unique<StringFormat>(*this); }
    Status GetLastStatus() const { return last_; }

private:
    // An enum variable can hold a number cast from outside its enumerators, so the value is
    // compared with each of the three. `field` refers to the member being set, and a refusal
    // leaves it unchanged.
    Status Check(StringAlignment a, StringAlignment& field) {
        if (a != StringAlignment::Near && a != StringAlignment::Center && a != StringAlignment::Far)
            return last_ = Status::InvalidParameter;
        field = a;
        return Status::Ok;
    }

    StringAlignment align_ = StringAlignment::Near;
    StringAlignment lineAlign_ = StringAlignment::Near;
    int flags_ = 0;
    Status last_ = Status::Ok;
};

} // namespace plat::gfx
