/*
 * Turns region trees into masks of one byte per pixel, and masks back into device boxes. Rasterize
 * walks a tree, draws each path with Cairo and merges the operands' masks, while RasterizeAreas
 * intersects the areas of a whole clip. AddAreas splits a region into such areas, and PixelArea
 * makes one from a finished mask. PixelBounds, SameRegion and IsUprightBoxes judge a region by its
 * shapes alone, without drawing pixels.
 */
#include "platform/gfx/detail/ClipRaster.h"

#include "platform/gfx/detail/CairoPath.h"
#include "platform/gfx/detail/PixelRuns.h"

#include <algorithm>
#include <cmath>

namespace plat::gfx::detail {

// The six elements go over in order, so that x' = e0 * x + e2 * y + e4 and y' = e1 * x + e3 * y +
// e5.
cairo_matrix_t ToCairo(const Matrix& m) {
    const auto& e = m.Elements();
    cairo_matrix_t c;
    cairo_matrix_init(&c, e[0], e[1], e[2], e[3], e[4], e[5]);
    return c;
}

// Rows are padded as Cairo wants them, so a width of 5 takes 8 bytes; the fill covers the padding
// too.
Mask::Mask(int w, int h, uint8_t fill)
    : width(w), height(h), stride(cairo_format_stride_for_width(CAIRO_FORMAT_A8, w)),
      bytes(size_t(stride) * size_t(h), fill) {}

// The minimum keeps the pixels both masks hold, the maximum those either holds. Bytes are paired
// by index, so both masks need the same size and stride; their positions are not compared.
void Mask::Combine(const Mask& other, bool intersect) {
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = intersect ? std::min(bytes[i], other.bytes[i]) : std::max(bytes[i], other.bytes[i]);
}

Mask Rasterize(const Region::Node& node, const Matrix& transform, int w, int h) {
    return Rasterize(node, transform, 0, 0, w, h);
}

Mask Rasterize(const Region::Node& node, const Matrix& transform, int x, int y, int w, int h) {
    using K = Region::Node::Kind;
    const auto place = [x, y](Mask mask) {
        mask.x = x;
        mask.y = y;
        return mask;
    };
    switch (node.kind) {
    case K::Infinite:
        return place(Mask(w, h, 0xFF));
    case K::Empty:
        return place(Mask(w, h, 0));
    case K::Path: {
        Mask mask = place(Mask(w, h, 0));
        if (w <= 0 || h <= 0)
            return mask;
        // The surface borrows the mask's bytes, so it must be gone before the mask is handed out.
        cairo_surface_t* s =
            cairo_image_surface_create_for_data(mask.bytes.data(), CAIRO_FORMAT_A8, w, h, mask.stride);
        cairo_t* cr = cairo_create(s);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_matrix_t m = ToCairo(transform);
        // Moves the window's corner to the mask's first pixel: with x = 10, device column 12 lands
        // in column 2.
        m.x0 -= x;
        m.y0 -= y;
        cairo_set_matrix(cr, &m);
        AppendPath(cr, node.path);
        cairo_identity_matrix(cr);
        cairo_set_fill_rule(cr, node.path.GetFillMode() == FillMode::Winding ? CAIRO_FILL_RULE_WINDING
                                                                             : CAIRO_FILL_RULE_EVEN_ODD);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_fill(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(s);
        return mask;
    }
    case K::Intersect:
    case K::Union: {
        Mask a = Rasterize(*node.left, transform, x, y, w, h);
        a.Combine(Rasterize(*node.right, transform, x, y, w, h), node.kind == K::Intersect);
        return a;
    }
    }
    return place(Mask(w, h, 0));
}

namespace {

// An intersection is bounded by both operands together, and one infinite operand is enough to set
// `all`, so the box may be larger than the region needs.
void AddBounds(const Region::Node& node, const Matrix& m, double& x1, double& y1, double& x2, double& y2, bool& all) {
    using K = Region::Node::Kind;
    const auto add = [&](PointF p) {
        const PointF d = m.Transform(p);
        x1 = std::min(x1, double(d.X));
        y1 = std::min(y1, double(d.Y));
        x2 = std::max(x2, double(d.X));
        y2 = std::max(y2, double(d.Y));
    };
    switch (node.kind) {
    case K::Infinite:
        all = true;
        return;
    case K::Empty:
        return;
    case K::Path:
        for (const auto& e : node.path.Elements()) {
            for (const PointF& p : e.points)
                add(p);
            if (e.rect.Width > 0 || e.rect.Height > 0) {
                const RectF& r = e.rect;
                for (const PointF p : {PointF{r.X, r.Y}, PointF{r.Right(), r.Y}, PointF{r.Right(), r.Bottom()},
                                       PointF{r.X, r.Bottom()}})
                    add(p);
            }
        }
        return;
    case K::Intersect:
    case K::Union:
        AddBounds(*node.left, m, x1, y1, x2, y2, all);
        AddBounds(*node.right, m, x1, y1, x2, y2, all);
        return;
    }
}

bool SamePoints(const std::vector<PointF>& a, const std::vector<PointF>& b) { return a == b; }

} // namespace

cairo_rectangle_int_t PixelBounds(const Region::Node& node, const Matrix& transform, int w, int h) {
    double x1 = HUGE_VAL, y1 = HUGE_VAL, x2 = -HUGE_VAL, y2 = -HUGE_VAL;
    bool all = false;
    AddBounds(node, transform, x1, y1, x2, y2, all);
    if (all)
        return {0, 0, w, h};
    if (x1 > x2)
        return {0, 0, 0, 0};
    // One pixel of margin on each side, then held to the surface: a span of 10.3 to 20.2 gives l =
    // 9, r = 22 and a width of 13.
    const int l = std::clamp(int(std::floor(x1)) - 1, 0, w), t = std::clamp(int(std::floor(y1)) - 1, 0, h);
    const int r = std::clamp(int(std::ceil(x2)) + 1, 0, w), b = std::clamp(int(std::ceil(y2)) + 1, 0, h);
    return {l, t, r - l, b - t};
}

// Shapes are compared exactly and in order, so swapped operands count as different although their
// pixels agree. The transform plays no part here and must be compared apart.
bool SameRegion(const Region::Node& a, const Region::Node& b) {
    using K = Region::Node::Kind;
    if (&a == &b)
        return true;
    if (a.kind != b.kind)
        return false;
    switch (a.kind) {
    case K::Infinite:
    case K::Empty:
        return true;
    case K::Path: {
        const auto& ea = a.path.Elements();
        const auto& eb = b.path.Elements();
        if (a.path.GetFillMode() != b.path.GetFillMode() || ea.size() != eb.size())
            return false;
        for (size_t i = 0; i < ea.size(); ++i)
            if (ea[i].kind != eb[i].kind || !SamePoints(ea[i].points, eb[i].points) || !(ea[i].rect == eb[i].rect) ||
                ea[i].start != eb[i].start || ea[i].sweep != eb[i].sweep)
                return false;
        return true;
    }
    case K::Intersect:
    case K::Union:
        return SameRegion(*a.left, *b.left) && SameRegion(*a.right, *b.right);
    }
    return false;
}

Mask RasterizeAreas(const ClipAreas& areas, int w, int h) {
    // Starting full means that an empty list leaves the whole surface open.
    Mask mask(w, h, 0xFF);
    for (const ClipArea& a : areas)
        mask.Combine(Rasterize(*a.region, a.transform, w, h), true);
    return mask;
}

std::vector<cairo_rectangle_int_t> BoxesOf(const Mask& mask) {
    std::vector<cairo_rectangle_int_t> runs;
    for (int y = 0; y < mask.height; ++y) {
        const uint8_t* row = mask.bytes.data() + size_t(y) * size_t(mask.stride);
        ForEachCoveredRun(row, mask.width,
                          [&](int start, int end) { runs.push_back({mask.x + start, mask.y + y, end - start, 1}); });
    }
    // Equal runs in adjoining rows merge: columns 2 to 9 in rows 5 and 6 come back as the one box
    // {2, 5, 8, 2}.
    cairo_region_t* region = cairo_region_create_rectangles(runs.data(), int(runs.size()));
    std::vector<cairo_rectangle_int_t> boxes(size_t(cairo_region_num_rectangles(region)));
    for (size_t i = 0; i < boxes.size(); ++i)
        cairo_region_get_rectangle(region, int(i), &boxes[i]);
    cairo_region_destroy(region);
    return boxes;
}

std::shared_ptr<const Region::Node> MakeNode(Region::Node::Kind kind, GraphicsPath path,
                                             std::shared_ptr<const Region::Node> left,
                                             std::shared_ptr<const Region::Node> right) {
    return std::make_shared<const Region::Node>(Region::Node{kind, std::move(path), std::move(left), std::move(right)});
}

ClipArea PixelArea(const Mask& mask) {
    GraphicsPath path(FillMode::Winding);
    for (const cairo_rectangle_int_t& r : BoxesOf(mask))
        path.AddRectangle(RectF{float(r.x), float(r.y), float(r.width), float(r.height)});
    // The boxes are already in surface coordinates and need no transform. A mask without pixels
    // becomes an Empty node, not a path without shapes.
    return {path.IsEmpty() ? MakeNode(Region::Node::Kind::Empty) : MakeNode(Region::Node::Kind::Path, std::move(path)),
            Matrix()};
}

bool IsUprightBoxes(const Region::Node& node, const Matrix& transform) {
    const auto& e = transform.Elements();
    // Either pair of zeros keeps the sides parallel to the axes: plain scaling leaves e[1] and
    // e[2] at 0, a quarter turn e[0] and e[3].
    if (node.kind != Region::Node::Kind::Path || !((e[1] == 0 && e[2] == 0) || (e[0] == 0 && e[3] == 0)))
        return false;
    for (const auto& element : node.path.Elements())
        if (element.kind != GraphicsPath::Element::Kind::Rectangle)
            return false;
    return true;
}

// An infinite node limits nothing and adds no area. A union stays whole, because the areas of a
// list are intersected: A with (B or C) gives two areas, A and the union.
void AddAreas(const std::shared_ptr<const Region::Node>& node, const Matrix& transform, ClipAreas& out) {
    using K = Region::Node::Kind;
    if (node->kind == K::Infinite)
        return;
    if (node->kind == K::Intersect) {
        AddAreas(node->left, transform, out);
        AddAreas(node->right, transform, out);
        return;
    }
    out.push_back({node, transform});
}

} // namespace plat::gfx::detail
