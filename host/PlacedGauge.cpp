/*
 * Gives each placement its own deep copy of a gauge's element tree, so that string buffers and
 * drawables are not shared between placements. The constructor settles the design size first,
 * because the recursive copy sizes its drawable surfaces through ScaleX and ScaleY. Elements,
 * child lists, texts and surfaces live in deques, which leave existing entries in place when more
 * are appended, so the raw pointers between them stay valid.
 */
#include "host/PlacedGauge.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace simhost {
namespace {

constexpr int kMaxDepth = 32;
constexpr int kMaxChildren = 4096;

void DesignBox(const GaugeHeader& gauge, double& width, double& height) {
    width = height = 0.0;
    if (const ElementHeader* root = gauge.elements) {
        if ((root->kind == ELEMENT_STATIC_IMAGE || root->kind == ELEMENT_ICON) && root->images &&
            root->image_count > 0 && root->images[0]) {
            width = root->images[0]->width;
            height = root->images[0]->height;
        } else {
            width = root->width;
            height = root->height;
        }
    }
    // Without a usable element box the gauge counts as a square of its size_mm.
    if (width <= 0 || height <= 0) width = height = gauge.size_mm;
}

} // namespace

PlacedGauge::PlacedGauge(const GaugeHeader& source, const GaugePlacement& placement)
    : header_(source), placement_(placement) {
    DesignBox(source, designWidth_, designHeight_);
    if (designWidth_ <= 0 || designHeight_ <= 0) {
        designWidth_ = placement.width;
        designHeight_ = placement.height;
    }
    header_.elements = source.elements ? CopyTree(source.elements, 0) : nullptr;
    header_.host = this;
}

bool PlacedGauge::IsSystem() const { return header_.name && std::strcmp(header_.name, "System") == 0; }

ElementHeader* PlacedGauge::CopyTree(const ElementHeader* source, int depth) {
    ElementHeader& copy = elements_.emplace_back(*source);
    if (source->kind == ELEMENT_STRING && source->text) {
        size_t length = std::strlen(source->text);
        // Takes the larger of the declared capacity and the text with its terminator: "ABC" with
        // capacity 0 gets 4 bytes.
        size_t capacity = std::max<size_t>(length + 1, source->text_capacity > 0 ? source->text_capacity : 0);
        std::vector<char>& buffer = texts_.emplace_back(capacity, '\0');
        std::memcpy(buffer.data(), source->text, length);
        copy.text = buffer.data();
        copy.text_capacity = static_cast<int32_t>(capacity);
    }
    if (source->kind == ELEMENT_DRAWABLE) {
        Surface& surface = surfaces_.emplace_back();
        // At least one pixel each way; 101 units at scale 0.5 round to 51.
        int width = std::max(1, static_cast<int>(std::lround(source->width * ScaleX())));
        int height = std::max(1, static_cast<int>(std::lround(source->height * ScaleY())));
        surface.pixels.assign(static_cast<size_t>(width) * height, 0u);
        surface.dc = DeviceContext{width, height, width * 4, surface.pixels.data()};
        copy.dc = &surface.dc;
    }
    copy.children = nullptr;
    // An element at depth 32 gets no children, which also ends a tree that loops back on itself.
    if (source->children && depth < kMaxDepth) {
        std::vector<ElementHeader*>& list = children_.emplace_back();
        for (int i = 0; i < kMaxChildren && source->children[i]; ++i)
            list.push_back(CopyTree(source->children[i], depth + 1));
        list.push_back(nullptr);
        copy.children = list.data();
    }
    return &copy;
}

} // namespace simhost
