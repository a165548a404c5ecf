// The element tree every display gauge hands the host: a square background image with the drawable
// surface over it, the surface being what the display draws into. One object per gauge, at namespace
// scope (its elements point at each other, so it is never copied).
#pragma once

#include "platform/gauge/Gauge.h"

class DisplayGaugeElements {
public:
    DisplayGaugeElements(const GaugeImage* background, int size) : size_(size) {
        images_[0] = background;
        surface_.kind = ELEMENT_DRAWABLE;
        surface_.width = size;
        surface_.height = size;
        children_[0] = &surface_;
        children_[1] = nullptr;
        root_.kind = ELEMENT_STATIC_IMAGE;
        root_.images = images_;
        root_.image_count = 1;
        root_.children = children_;
    }
    DisplayGaugeElements(const DisplayGaugeElements&) = delete;
    DisplayGaugeElements& operator=(const DisplayGaugeElements&) = delete;

    GaugeHeader MakeHeader(const char* name, MouseRow* rows, GaugeCallback callback) {
        GaugeHeader g;
        g.name = name;
        g.elements = &root_;
        g.size_mm = size_;
        g.mouse_rows = rows;
        g.callback = callback;
        return g;
    }

private:
    int size_;
    const GaugeImage* images_[1] = {};
    ElementHeader surface_;
    ElementHeader* children_[2] = {};
    ElementHeader root_;
};
