// Clips as device pixels: regions rasterised the way a clip covers pixels (the whole pixels whose
// centres the region holds) and the pixels as boxes. Internal to the drawing layer.
#pragma once

#include "platform/gfx/Recorder.h"

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace plat::gfx::detail {

cairo_matrix_t ToCairo(const Matrix& m);

// One mask byte per device pixel, rows of `stride` bytes, as Cairo's A8 images.
struct Mask {
    int x = 0, y = 0; // where its first pixel lies in the surface
    int width = 0, height = 0, stride = 0;
    std::vector<uint8_t> bytes;
    Mask(int w, int h, uint8_t fill);
    void Combine(const Mask& other, bool intersect);
};

// The region's pixels in the w x h surface; with `x`, `y`, `w`, `h` a part of it, whose boxes come
// back in surface coordinates from BoxesOf.
Mask Rasterize(const Region::Node& node, const Matrix& transform, int w, int h);
Mask Rasterize(const Region::Node& node, const Matrix& transform, int x, int y, int w, int h);
Mask RasterizeAreas(const ClipAreas& areas, int w, int h);

// The mask's pixels as device boxes: the runs of each row, merged into bands where rows repeat.
std::vector<cairo_rectangle_int_t> BoxesOf(const Mask& mask);

std::shared_ptr<const Region::Node> MakeNode(Region::Node::Kind kind, GraphicsPath path = GraphicsPath(),
                                             std::shared_ptr<const Region::Node> left = nullptr,
                                             std::shared_ptr<const Region::Node> right = nullptr);

// The mask's pixels as one area of device rectangles.
ClipArea PixelArea(const Mask& mask);

// The device box around the region's shapes, within the w x h surface.
cairo_rectangle_int_t PixelBounds(const Region::Node& node, const Matrix& transform, int w, int h);

// The same region: the same node, or nodes of the same shapes (a display may build its clip anew
// for every frame).
bool SameRegion(const Region::Node& a, const Region::Node& b);

// Rectangles that the transform keeps upright: Cairo snaps them to pixel boxes itself.
bool IsUprightBoxes(const Region::Node& node, const Matrix& transform);

// The areas a region makes with a transform: one per operand of its intersections.
void AddAreas(const std::shared_ptr<const Region::Node>& node, const Matrix& transform, ClipAreas& out);

} // namespace plat::gfx::detail
