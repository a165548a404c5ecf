// Value types of the drawing layer: status codes, colours, points, rectangles and the enumerations the
// displays pass to it. Numbers follow the drawing interface the display code was written against, so
// configuration values and stored indices keep their meaning.
#pragma once

#include <cmath>
#include <cstdint>

namespace plat::gfx {

// Failures are reported, never thrown: each object keeps the status of its last failing call.
enum class Status : int {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    WrongState = 8,
    FontFamilyNotFound = 14,
    FontStyleNotFound = 15,
    NotInitialized = 18,
};

// Colours are 32-bit ARGB, alpha in the top byte, not premultiplied.
using Color = uint32_t;
constexpr Color MakeArgb(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
    return (Color(a) << 24) | (Color(r) << 16) | (Color(g) << 8) | Color(b);
}
constexpr uint8_t AlphaOf(Color c) { return uint8_t(c >> 24); }
constexpr uint8_t RedOf(Color c) { return uint8_t(c >> 16); }
constexpr uint8_t GreenOf(Color c) { return uint8_t(c >> 8); }
constexpr uint8_t BlueOf(Color c) { return uint8_t(c); }

struct PointF {
    float X = 0, Y = 0;
    friend bool operator==(const PointF&, const PointF&) = default;
};

struct RectF {
    float X = 0, Y = 0, Width = 0, Height = 0;
    float Right() const { return X + Width; }
    float Bottom() const { return Y + Height; }
    friend bool operator==(const RectF&, const RectF&) = default;
};

inline bool IsFinite(float v) { return std::isfinite(v); }
inline bool IsFinite(const PointF& p) { return std::isfinite(p.X) && std::isfinite(p.Y); }
inline bool IsFinite(const RectF& r) {
    return std::isfinite(r.X) && std::isfinite(r.Y) && std::isfinite(r.Width) && std::isfinite(r.Height);
}

// Order in which a transform step combines with the present transform. Prepend (the default) means
// the new step acts first, in the frame set up by the earlier steps.
enum class MatrixOrder { Prepend = 0, Append = 1 };

enum class SmoothingMode { Invalid = -1, Default = 0, HighSpeed = 1, HighQuality = 2, None = 3, AntiAlias = 4 };

enum class TextRenderingHint {
    SystemDefault = 0,
    SingleBitPerPixelGridFit = 1,
    SingleBitPerPixel = 2,
    AntiAliasGridFit = 3,
    AntiAlias = 4,
    ClearTypeGridFit = 5,
};

enum class FillMode { Alternate = 0, Winding = 1 };

// Font style bits; 0 to 4 are the font-style keyword indices of the configuration.
enum FontStyle : int {
    FontStyleRegular = 0,
    FontStyleBold = 1,
    FontStyleItalic = 2,
    FontStyleBoldItalic = 3,
    FontStyleUnderline = 4,
    FontStyleStrikeout = 8,
};

enum class Unit { World = 0, Pixel = 2, Point = 3 };

enum class StringAlignment { Near = 0, Center = 1, Far = 2 };

enum StringFormatFlags : int {
    StringFormatFlagsNoWrap = 0x1000,
    StringFormatFlagsNoClip = 0x4000,
};

enum class DashStyle { Solid = 0, Custom = 5 };

enum class HatchStyle {
    Horizontal = 0,
    Vertical = 1,
    ForwardDiagonal = 2,
    BackwardDiagonal = 3,
    Cross = 4,
    DiagonalCross = 5,
    LightVertical = 24,
    LightHorizontal = 25,
};

enum class CombineMode { Replace = 0, Intersect = 1, Union = 2 };

} // namespace plat::gfx
