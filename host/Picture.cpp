#include "host/Picture.h"

#include <cairo.h>

#include <cmath>
#include <cstring>

namespace simhost {
namespace {

constexpr int kMaxDepth = 32;

void SetColor(cairo_t* cr, uint32_t rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

// A surface over pixels that someone else owns; null when the layout is not one Cairo can read.
cairo_surface_t* WrapPixels(const uint32_t* pixels, int width, int height, int stride) {
    if (!pixels || width <= 0 || height <= 0 || stride < cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width) ||
        stride % 4 != 0)
        return nullptr;
    // Cairo only reads a source surface; the cast does not lead to a write.
    return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(pixels)),
                                               CAIRO_FORMAT_ARGB32, width, height, stride);
}

void PaintImage(cairo_t* cr, const GaugeImage* image, double x, double y) {
    if (!image) return;
    cairo_surface_t* surface = WrapPixels(image->pixels, image->width, image->height, image->stride);
    if (!surface) return;
    cairo_set_source_surface(cr, surface, x, y);
    cairo_rectangle(cr, x, y, image->width, image->height);
    cairo_fill(cr);
    cairo_surface_destroy(surface);
}

// "&&" is how the message texts write one '&'.
std::string DisplayText(const char* text, int capacity) {
    std::string raw(text, strnlen(text, capacity > 0 ? static_cast<size_t>(capacity) : 4096));
    std::string shown;
    for (size_t i = 0; i < raw.size(); ++i) {
        shown += raw[i];
        if (raw[i] == '&' && i + 1 < raw.size() && raw[i + 1] == '&') ++i;
    }
    return shown;
}

void DrawString(cairo_t* cr, const ElementHeader& e, double x, double y) {
    if (e.back_color != 0xFFFFFFFFu) {
        SetColor(cr, e.back_color);
        cairo_rectangle(cr, x, y, e.width, e.height);
        cairo_fill(cr);
    }
    if (!e.text) return;
    std::string text = DisplayText(e.text, e.text_capacity);
    if (text.empty()) return;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, e.width, e.height);
    cairo_clip(cr);
    cairo_select_font_face(cr, e.font_face ? e.font_face : "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           e.font_weight >= 600 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, e.font_height > 0 ? e.font_height : 12);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    double tx = x - extents.x_bearing;
    if (e.text_align & STRING_ALIGN_CENTER) tx = x + (e.width - extents.width) / 2 - extents.x_bearing;
    if (e.text_align & STRING_ALIGN_RIGHT) tx = x + e.width - extents.width - extents.x_bearing;
    double ty = y + (e.height - (font.ascent + font.descent)) / 2 + font.ascent;
    SetColor(cr, e.text_color);
    cairo_move_to(cr, tx, ty);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

void DrawDrawable(cairo_t* cr, const ElementHeader& e, double x, double y) {
    const DeviceContext* dc = e.dc;
    if (!dc) return;
    cairo_surface_t* surface = WrapPixels(dc->pixels, dc->width, dc->height, dc->stride);
    if (!surface) return;
    // The surface is in window pixels already: paint it one to one over the element's box.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, e.width / static_cast<double>(dc->width), e.height / static_cast<double>(dc->height));
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(surface);
}

void DrawNeedle(cairo_t* cr, const ElementHeader& e, double x, double y) {
    if (!e.images || e.image_count < 1 || !e.images[0]) return;
    const GaugeImage* image = e.images[0];
    cairo_surface_t* surface = WrapPixels(image->pixels, image->width, image->height, image->stride);
    if (!surface) return;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, e.angle * M_PI / 180.0);
    cairo_set_source_surface(cr, surface, -e.pivot_x, -e.pivot_y);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(surface);
}

void DrawElement(cairo_t* cr, const ElementHeader& e, double x, double y, int depth) {
    if (e.image_flags & IMAGE_HIDDEN) return;
    x += e.x;
    y += e.y;
    switch (e.kind) {
    case ELEMENT_STATIC_IMAGE:
        if (e.images && e.image_count > 0) PaintImage(cr, e.images[0], x, y);
        break;
    case ELEMENT_ICON:
        if (e.images && e.image_index >= 0 && e.image_index < e.image_count) PaintImage(cr, e.images[e.image_index], x, y);
        break;
    case ELEMENT_STRING: DrawString(cr, e, x, y); break;
    case ELEMENT_DRAWABLE: DrawDrawable(cr, e, x, y); break;
    case ELEMENT_NEEDLE: DrawNeedle(cr, e, x, y); break;
    default: break;
    }
    if (e.children && depth < kMaxDepth)
        for (ElementHeader* const* child = e.children; *child; ++child) DrawElement(cr, **child, x, y, depth + 1);
}

} // namespace

Picture ComposeWindow(int width, int height, const std::vector<const PlacedGauge*>& gauges) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(static_cast<size_t>(width) * height, 0xFF000000u);
    cairo_surface_t* surface = WrapPixels(picture.pixels.data(), width, height, width * 4);
    if (!surface) return picture;
    cairo_t* cr = cairo_create(surface);
    for (const PlacedGauge* gauge : gauges) {
        const GaugeHeader* header = gauge->Header();
        if (!header->elements) continue;
        const GaugePlacement& p = gauge->Placement();
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        cairo_scale(cr, gauge->ScaleX(), gauge->ScaleY());
        cairo_rectangle(cr, 0, 0, gauge->DesignWidth(), gauge->DesignHeight());
        cairo_clip(cr);
        DrawElement(cr, *header->elements, 0, 0, 0);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    return picture;
}

bool WritePng(const Picture& picture, const std::string& path) {
    cairo_surface_t* surface = WrapPixels(picture.pixels.data(), picture.width, picture.height, picture.width * 4);
    if (!surface) return false;
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    return status == CAIRO_STATUS_SUCCESS;
}

} // namespace simhost
