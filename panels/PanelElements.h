// Building blocks of the panels' element lists.
#pragma once

#include "core/ControlLegends.h"
#include "core/GaugeBitmap.h"
#include "platform/gauge/Gauge.h"

#include <string_view>
#include <vector>

// A strip of images of one size, owned with its bitmaps.
struct ImageStrip {
    std::vector<GaugeBitmap> bitmaps;
    std::vector<const GaugeImage*> images;

    void Add(GaugeBitmap bitmap);
    const GaugeImage* const* Images() const { return images.data(); }
    int32_t Count() const { return static_cast<int32_t>(images.size()); }
};

ElementHeader IconElement(int x, int y, const ImageStrip& strip, ElementCallback callback,
                          void* user = nullptr);
ElementHeader StaticElement(const ImageStrip& strip, ElementHeader* const* children);

// An icon element at x, y showing images through a callback.
ElementHeader MakeIconElement(int x, int y, const GaugeImage* const* images, int count,
                              ElementCallback callback);

// Copies a text into a string element's buffer, cut to the buffer.
void SetElementText(ElementHeader* element, std::string_view text);

// Refreshes an element's own host token and gives its value as a number.
double ReadElementToken(TokenRecord& record);

// The look of a text window: font, size and colours (0xRRGGBB) and the alignment flags.
struct TextWindowStyle {
    const char* font = "Quartz";
    int32_t height = 11;
    int32_t weight = 400;
    uint32_t text = 0xDC9600;
    uint32_t back = 0x000000;
    int32_t align = 0;
};

// A text window at x, y of w x h, writing into `buffer` (the host gives every placement a copy).
ElementHeader MakeTextElement(int x, int y, int w, int h, char* buffer, int capacity,
                              const TextWindowStyle& style, ElementCallback callback, void* user = nullptr);

// A panel gauge's header, carrying its controls' legends.
GaugeHeader MakeGaugeHeader(const char* name, ElementHeader* root, int designWidth, MouseRow* rows,
                            GaugeCallback callback, const ControlLegendTable* legends = nullptr);

// A needle element: the image turns about its pivot (px, py), which stands at x, y.
ElementHeader MakeNeedleElement(int x, int y, const GaugeImage* const* image, int px, int py,
                                ElementCallback callback);
