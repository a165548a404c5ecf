// Faces behind the font families: a process-wide cache of Cairo font faces found through fontconfig,
// with the design metrics the layout uses. Internal to the drawing layer.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

namespace plat::gfx::detail {

struct FaceEntry {
    cairo_font_face_t* face = nullptr;
    uint16_t emHeight = 2048;
    uint16_t cellAscent = 1854;
    uint16_t cellDescent = 434;
    uint16_t lineSpacing = 2384;
    double underlinePosition = -0.1;   // em, negative below the baseline
    double underlineThickness = 0.05;  // em
    double maxAdvance = 2.0;           // em: no glyph advances further, so text can be bounded unmeasured
    ~FaceEntry();
};

// The installed family that draws `name` (after the face aliases), or "" when it is not installed.
std::string ResolveFamily(const std::string& name);
std::string SansSerifFamily();
std::shared_ptr<const FaceEntry> GetFace(const std::string& family, bool bold, bool italic);
void ClearFaceCache();

} // namespace plat::gfx::detail
