// Building blocks of the panels' element lists.
#pragma once

#include "platform/gauge/Gauge.h"

#include <string_view>

// An icon element at x, y showing images through a callback.
ElementHeader MakeIconElement(int x, int y, const GaugeImage* const* images, int count, ElementCallback callback);

// Copies a text into a string element's buffer, cut to the buffer.
void SetElementText(ElementHeader* element, std::string_view text);

// Refreshes an element's own host token and gives its value as a number.
double ReadElementToken(TokenRecord& record);

// A needle element: the image turns about its pivot (px, py), which stands at x, y.
ElementHeader MakeNeedleElement(int x, int y, const GaugeImage* const* image, int px, int py, ElementCallback callback);
