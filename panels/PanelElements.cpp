/*
 * Fills in the host's element and gauge records for the panels and keeps the image strips that
 * those records point into. The icon, needle and text makers start from one common record and add
 * their own fields, while a gauge header ties the finished element tree to its mouse rows and
 * callback. The records hold plain pointers to images, text buffers and child lists, so what they
 * point at must outlive them. An element takes a strip's table address and count when it is made,
 * so the strip must be complete by then.
 */
#include "panels/PanelElements.h"

#include "core/Host.h"

#include <algorithm>
#include <cstring>

namespace {

// An element of the kind at its place, drawn through the callback.
ElementHeader Placed(int32_t kind, int x, int y, ElementCallback callback) {
    ElementHeader element;
    element.kind = kind;
    element.x = x;
    element.y = y;
    element.callback = callback;
    return element;
}

} // namespace

ElementHeader MakeIconElement(int x, int y, const GaugeImage* const* images, int count,
                              ElementCallback callback) {
    ElementHeader element = Placed(ELEMENT_ICON, x, y, callback);
    element.images = images;
    element.image_count = count;
    return element;
}

// The capacity counts the terminating zero: a buffer of 8 keeps at most 7 characters, and one of 1
// holds just the terminator. Turning away a capacity of 0 or less also keeps the subtraction from
// going negative and becoming a huge size_t.
void SetElementText(ElementHeader* element, std::string_view text) {
    if (!element || !element->text || element->text_capacity <= 0) return;
    const size_t n = std::min(text.size(), static_cast<size_t>(element->text_capacity - 1));
    std::memcpy(element->text, text.data(), n);
    element->text[n] = '\0';
}

// The refresh comes first, so the value read is the one of this call. An integer is widened to
// double, a text token counts as 0.0, and other types are read from the double member.
double ReadElementToken(TokenRecord& record) {
    Host::RefreshToken(record);
    return record.type == TOKEN_INT ? record.value.i : record.type == TOKEN_TEXT ? 0.0 : record.value.d;
}

ElementHeader MakeNeedleElement(int x, int y, const GaugeImage* const* image, int px, int py,
                                ElementCallback callback) {
    ElementHeader element = Placed(ELEMENT_NEEDLE, x, y, callback);
    element.images = image;
    element.image_count = 1;
    element.pivot_x = px;
    element.pivot_y = py;
    return element;
}

ElementHeader MakeTextElement(int x, int y, int w, int h, char* buffer, int capacity,
                              const TextWindowStyle& style, ElementCallback callback, void* user) {
    ElementHeader element = Placed(ELEMENT_STRING, x, y, callback);
    element.width = w;
    element.height = h;
    element.text = buffer;
    element.text_capacity = capacity;
    element.font_face = style.font;
    element.font_height = style.height;
    element.font_weight = style.weight;
    element.text_color = style.text;
    element.back_color = style.back;
    element.text_align = style.align;
    element.user = user;
    return element;
}

GaugeHeader MakeGaugeHeader(const char* name, ElementHeader* root, int designWidth, MouseRow* rows,
                            GaugeCallback callback, const ControlLegendTable* legends) {
    GaugeHeader header;
    header.name = name;
    header.elements = root;
    header.size_mm = designWidth;
    header.mouse_rows = rows;
    header.callback = callback;
    // The table is only read through GetControlLegends, which gives it back as constant.
    header.user = const_cast<ControlLegendTable*>(legends);
    return header;
}

void ImageStrip::Add(GaugeBitmap bitmap) {
    bitmaps.push_back(std::move(bitmap));
    // The table is rebuilt from the start because growing `bitmaps` can move the bitmaps that the
    // earlier pointers were taken from. The table itself can move too, so a pointer from Images()
    // must not be kept across an Add.
    images.clear();
    for (const GaugeBitmap& b : bitmaps)
        images.push_back(b.Image());
}

ElementHeader IconElement(int x, int y, const ImageStrip& strip, ElementCallback callback, void* user) {
    ElementHeader element = MakeIconElement(x, y, strip.Images(), strip.Count(), callback);
    element.user = user;
    return element;
}

ElementHeader StaticElement(const ImageStrip& strip, ElementHeader* const* children) {
    // Has no callback, and its position stays at the record's defaults.
    ElementHeader element;
    element.kind = ELEMENT_STATIC_IMAGE;
    element.images = strip.Images();
    element.image_count = strip.Count();
    element.children = children;
    return element;
}
