/*
 * Finds installed fonts through fontconfig and loads them as Cairo faces with their metrics.
 * ResolveFamily turns a configured name into an installed family or an empty string, and GetFace
 * loads a family in a given style. Both keep their answers until ClearFaceCache, under one mutex
 * that is not recursive, so code holding it must not call back into them.
 */
#include "platform/gfx/detail/FaceEntry.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

namespace plat::gfx::detail {
namespace {

std::mutex cacheMutex;
std::map<std::string, std::string> resolved;                       // lower-case name -> family or ""
std::map<std::string, std::shared_ptr<const FaceEntry>> faces;      // family|bold|italic -> face

std::string Lower(std::string s) {
    // tolower is undefined for negative values other than EOF, hence the unsigned char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Faces of the other platform that the displays' configurations name.
std::string AliasOf(const std::string& lower) {
    static const std::map<std::string, std::string> aliases = {
        {"courier", "Liberation Mono"}, {"courier new", "Liberation Mono"}, {"arial", "Liberation Sans"},
        {"tahoma", "DejaVu Sans"},      {"verdana", "DejaVu Sans"},         {"quartz", "DSEG7 Classic"},
    };
    const auto it = aliases.find(lower);
    return it == aliases.end() ? std::string() : it->second;
}

// The caller owns the result and must expect null.
FcPattern* Match(const std::string& family, bool bold, bool italic) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must precede the match. They also add fallback families, so the answer
    // may belong to a family that was not asked for.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    return match;
}

// fontconfig always answers with some font; the family is installed only when the answer is it.
bool MatchIsFamily(FcPattern* match, const std::string& family) {
    const std::string wanted = Lower(family);
    FcChar8* name = nullptr;
    // A font can carry several family names, for example in other languages, so each is tried.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (Lower(reinterpret_cast<const char*>(name)) == wanted)
            return true;
    return false;
}

// The entry keeps its former values when the font file can't be opened.
void ReadMetrics(FcPattern* match, FaceEntry& entry) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch)
        return;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0)
        return;
    FT_Face face;
    if (FT_New_Face(library, reinterpret_cast<const char*>(file), index, &face) == 0) {
        if (face->units_per_EM > 0) {
            const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
            const int ascent = os2 && os2->usWinAscent ? os2->usWinAscent : face->ascender;
            // FreeType's descender is normally negative below the baseline while the OS/2 value
            // counts downwards as positive, hence the changed sign.
            const int descent = os2 && os2->usWinDescent ? os2->usWinDescent : -face->descender;
            const int hhea = face->height; // ascender - descender + line gap
            entry.emHeight = face->units_per_EM;
            entry.cellAscent = uint16_t(std::clamp(ascent, 1, 65535));
            entry.cellDescent = uint16_t(std::clamp(descent, 0, 65535));
            // The larger of the two heights wins: ascent 1854, descent 434 and a face height of
            // 2355 give 2355, not 2288. The clamp keeps the result above zero and within 16 bits.
            entry.lineSpacing = uint16_t(std::clamp(std::max(ascent + descent, hhea), 1, 65535));
            // Advance and underline are stored as fractions of the em, so they scale with the font
            // size without the font's units.
            if (face->max_advance_width > 0)
                entry.maxAdvance = std::max(1.0, double(face->max_advance_width) / face->units_per_EM);
            if (face->underline_thickness > 0) {
                entry.underlinePosition = double(face->underline_position) / face->units_per_EM;
                entry.underlineThickness = double(face->underline_thickness) / face->units_per_EM;
            }
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
}

} // namespace

FaceEntry::~FaceEntry() {
    if (face)
        cairo_font_face_destroy(face);
}

std::string ResolveFamily(const std::string& name) {
    const std::string lower = Lower(name);
    std::lock_guard lock(cacheMutex);
    if (const auto it = resolved.find(lower); it != resolved.end())
        return it->second;
    // An alias goes before the name itself, so "Arial" leads to Liberation Sans even where Arial
    // is installed.
    std::string family = AliasOf(lower);
    if (family.empty())
        family = name;
    FcPattern* match = family.empty() ? nullptr : Match(family, false, false);
    if (!match || !MatchIsFamily(match, family))
        family.clear();
    if (match)
        FcPatternDestroy(match);
    // Misses are kept too, as empty strings, which saves asking fontconfig again. A family without
    // an alias keeps the spelling of its first request; GetFace lowers its key, so the spelling
    // makes no second face.
    resolved[lower] = family;
    return family;
}

std::string SansSerifFamily() {
    // Worked out once, on the first call, and not renewed by ClearFaceCache. The language makes
    // the initialisation of a local static thread-safe, so the mutex isn't needed.
    static const std::string family = [] {
        FcPattern* match = Match("sans-serif", false, false);
        FcChar8* name = nullptr;
        std::string result = "DejaVu Sans";
        if (match && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
            result = reinterpret_cast<const char*>(name);
        if (match)
            FcPatternDestroy(match);
        return result;
    }();
    return family;
}

std::shared_ptr<const FaceEntry> GetFace(const std::string& family, bool bold, bool italic) {
    // Liberation Sans gives "liberation sans|bi" for bold italic and "liberation sans|rn" for
    // regular.
    const std::string key = Lower(family) + (bold ? "|b" : "|r") + (italic ? "i" : "n");
    std::lock_guard lock(cacheMutex);
    if (const auto it = faces.find(key); it != faces.end())
        return it->second;
    auto entry = std::make_shared<FaceEntry>();
    if (FcPattern* match = Match(family, bold, italic)) {
        entry->face = cairo_ft_font_face_create_for_pattern(match);
        ReadMetrics(match, *entry);
        FcPatternDestroy(match);
    }
    // Cairo reports failure through a face in an error state, so a null check alone would not do.
    // The toy face then takes its place in the entry.
    if (!entry->face || cairo_font_face_status(entry->face) != CAIRO_STATUS_SUCCESS) {
        if (entry->face)
            cairo_font_face_destroy(entry->face);
        entry->face = cairo_toy_font_face_create("sans-serif", italic ? CAIRO_FONT_SLANT_ITALIC
                                                                      : CAIRO_FONT_SLANT_NORMAL,
                                                 bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    }
    faces[key] = entry;
    return entry;
}

// Entries already handed out live on through their shared pointers.
void ClearFaceCache() {
    std::lock_guard lock(cacheMutex);
    faces.clear();
    resolved.clear();
}

} // namespace plat::gfx::detail
