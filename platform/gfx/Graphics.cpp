/*
 * Draws shapes and text onto the host's pixels through Cairo, under a stack of containers that
 * each carry a transform and a clip. A drawing call checks its arguments, logs itself if a
 * recorder listens, makes sure the surface matches the device context, and picks a route: skipped,
 * drawn without a clip, drawn on a kept clipped context, or laid as a coverage mask. Impl holds
 * the state the calls share, and Ready must run before a context is asked for. Transform and clip
 * changes go through UpdateDevice and UpdateClip, which keep the derived values in step.
 */
#include "platform/gfx/Graphics.h"

#include "platform/gfx/Recorder.h"
#include "platform/gfx/detail/CairoPath.h"
#include "platform/gfx/detail/ClipRaster.h"
#include "platform/gfx/detail/CoverageCache.h"
#include "platform/gfx/detail/FaceEntry.h"
#include "platform/gfx/detail/Text.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace plat::gfx {

using detail::ToCairo;

namespace {

// Text in a layout box keeps this much room at its near and far side, as the displays' layouts
// were made with it.
constexpr float kTextPadding = 1.0f / 6.0f; // of the em size

// A mitred join reaches at most half the miter limit (10) in pen widths beyond its corner.
constexpr double kMiterReach = 5.0;

// A call straddling the edge of a clip of more boxes than this (a shape that is no upright rectangle)
// is drawn into a mask and laid through the boxes: Cairo would clip every edge of it against every box.
constexpr int kFewBoxes = 8;

// Fills up to this many device pixels keep their coverage when drawn alike again.
constexpr double kKeptFillArea = 48.0 * 48.0;



bool AllFinite(const PointF* points, int count) {
    for (int i = 0; i < count; ++i)
        if (!IsFinite(points[i]))
            return false;
    return true;
}

bool IsSmooth(SmoothingMode mode) { return mode == SmoothingMode::AntiAlias || mode == SmoothingMode::HighQuality; }

void SetSourceColor(cairo_t* cr, Color c) {
    cairo_set_source_rgba(cr, RedOf(c) / 255.0, GreenOf(c) / 255.0, BlueOf(c) / 255.0, AlphaOf(c) / 255.0);
}

// The form of Cairo's ARGB32 pixels: each channel times alpha over 255, rounded. Alpha 128 with
// channel 200 gives (25600 + 127) / 255 = 100, and no channel can exceed its alpha.
uint32_t Premultiplied(Color c) {
    const uint32_t a = AlphaOf(c);
    const auto mul = [a](uint32_t v) { return (v * a + 127) / 255; };
    return (a << 24) | (mul(RedOf(c)) << 16) | (mul(GreenOf(c)) << 8) | mul(BlueOf(c));
}

// A box in device pixels.
struct Box {
    // Starts inside out, so the first Add sets all four edges, and a box nothing was added to
    // meets no other box. Growing it changes nothing, so a call with an empty path ends up hidden.
    double x1 = HUGE_VAL, y1 = HUGE_VAL, x2 = -HUGE_VAL, y2 = -HUGE_VAL;
    bool Meets(const Box& o) const { return x1 < o.x2 && o.x1 < x2 && y1 < o.y2 && o.y1 < y2; }
    void Add(double x, double y) {
        x1 = std::min(x1, x);
        y1 = std::min(y1, y);
        x2 = std::max(x2, x);
        y2 = std::max(y2, y);
    }
    Box Grown(double margin) const { return {x1 - margin, y1 - margin, x2 + margin, y2 + margin}; }
};

void AddPoints(Box& b, const Matrix& m, const PointF* points, int count) {
    const auto& e = m.Elements();
    for (int i = 0; i < count; ++i)
        b.Add(points[i].X * e[0] + points[i].Y * e[2] + e[4], points[i].X * e[1] + points[i].Y * e[3] + e[5]);
}

// All four corners are carried over, since under a rotation the extremes may come from any of
// them. A negative width or height gives the same box, as Add sorts the edges.
void AddRect(Box& b, const Matrix& m, const RectF& r) {
    const PointF corners[4] = {{r.X, r.Y}, {r.Right(), r.Y}, {r.Right(), r.Bottom()}, {r.X, r.Bottom()}};
    AddPoints(b, m, corners, 4);
}

// How much a transform stretches a length at most (the Frobenius norm bounds the largest stretch).
double Stretch(const Matrix& m) {
    // An upper bound and not the exact factor: a uniform scale of 2 gives sqrt(4 + 4), about 2.83.
    // Too large a value only widens boxes, while too small a one would cut off drawing.
    const auto& e = m.Elements();
    return std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2] + e[3] * e[3]);
}

// How far a stroke of the pen reaches beyond its path, in device pixels, and a pixel more for
// smoothing.
double StrokeReach(const Pen& pen, const Matrix& m) {
    // A pen of width 0 or less is one device pixel wide at every scale, so the transform is left
    // out. A pen of width 2 under the identity counts as 2 * 1.41 = 2.83 pixels and reaches 5 *
    // 2.83 + 1, about 15.1.
    const double width = pen.GetWidth() > 0 ? pen.GetWidth() * Stretch(m) : 1.0;
    return kMiterReach * width + 1.0;
}

std::vector<PointF> PointsOf(const GraphicsPath& path) {
    std::vector<PointF> out;
    for (const auto& e : path.Elements()) {
        out.insert(out.end(), e.points.begin(), e.points.end());
        if (e.rect.Width > 0 || e.rect.Height > 0) {
            const RectF& b = e.rect;
            out.insert(out.end(), {{b.X, b.Y}, {b.Right(), b.Y}, {b.Right(), b.Bottom()}, {b.X, b.Bottom()}});
        }
    }
    return out;
}

using RegionHandle = std::shared_ptr<cairo_region_t>;
RegionHandle Own(cairo_region_t* region) { return RegionHandle(region, cairo_region_destroy); }

// A rasterised area, kept with its region so that the region cannot go and another take its address.
struct RasterEntry {
    std::shared_ptr<const Region::Node> region;
    Matrix transform;
    int width = 0, height = 0;
    std::vector<cairo_rectangle_int_t> boxes;
};
constexpr size_t kRasterEntries = 24;

// One open container. The first level is the graphics itself, with id 0, and is never removed.
// Each clip area carries the transform it was set with, so a later change of the world transform
// leaves the clip where it was.
struct Level {
    GraphicsContainer id = 0;
    Matrix base;  // world to device of the enclosing container at the time this one began
    Matrix local; // this container's own world transform
    bool clipped = false; // the container has a clip of its own: the intersection of `clip`
    ClipAreas clip;
};

// A Cairo context on the surface that holds one clip, made when the clip is first drawn in and
// kept: the displays set the same clips in every frame.
struct ClipContext {
    std::shared_ptr<const ClipAreas> areas; // null: no clip
    cairo_t* cr = nullptr;
    RegionHandle total; // the pixels the clip leaves, as Cairo holds them; null: all, or not known
    Box visible;        // their extents within the surface
    bool smooth = false;
    cairo_antialias_t text = CAIRO_ANTIALIAS_GRAY;
};
constexpr size_t kClipContexts = 32;

// Compares in order, so the same areas added in another order count as a different clip and merely
// get a context of their own.
bool SameAreas(const ClipAreas& a, const ClipAreas& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i].transform == b[i].transform) || !detail::SameRegion(*a[i].region, *b[i].region))
            return false;
    return true;
}

// One line of a text: its UTF-8 in the text buffer, where it goes, and its glyphs once measured.
struct LaidLine {
    size_t offset = 0; // into the UTF-8 buffer, terminated there
    size_t glyphStart = 0, glyphCount = 0;
    float width = 0, x = 0, baseline = 0;
};

// A font at an identity transform, for measuring without a surface.
struct MeasureFont {
    // The scaled font holds a reference to the face, so while the entry lives this address cannot
    // pass to another face.
    cairo_font_face_t* face;
    float em;
    cairo_scaled_font_t* font;
};
constexpr size_t kMeasureFonts = 32;

// Where a call draws: nowhere (wholly outside the clip), on the context without a clip (wholly
// inside it), on the clipped context, or into a mask laid through the clip's boxes.
enum class Route { Hidden, Free, Clipped, Masked };

// Surfaces whose graphics log into a recorder, whoever made the graphics.
std::mutex gContextMutex;
std::vector<std::pair<HDC, Recorder*>> gContextRecorders;
std::atomic<int> gContextRecorderCount{0};

} // namespace

void RecordContext(HDC dc, Recorder* recorder) {
    std::lock_guard lock(gContextMutex);
    // The old entry goes first, so a surface has one recorder at most; a null recorder just ends
    // the recording.
    std::erase_if(gContextRecorders, [dc](const auto& e) { return e.first == dc; });
    if (recorder)
        gContextRecorders.emplace_back(dc, recorder);
    gContextRecorderCount = int(gContextRecorders.size());
}

// A shape of one drawing call, in world units.
struct Graphics::Shape {
    // The kind decides which fields count: points and count for Lines and Polygon, rect for
    // Rectangle and Ellipse, rect with start and sweep for Arc, path for Path. The pointers are
    // borrowed from the caller and used only during the call.
    enum class Kind { Lines, Polygon, Rectangle, Ellipse, Arc, Path };
    Kind kind;
    const PointF* points = nullptr;
    int count = 0;
    RectF rect{};
    float start = 0, sweep = 0;
    const GraphicsPath* path = nullptr;
};

struct Graphics::Impl {
    cairo_surface_t* surface = nullptr;
    DeviceContext made{}; // the context fields the surface was made for
    // Never empty: EndContainer searches from the second level on, so back() has a level to
    // return.
    std::vector<Level> levels{Level{}};
    GraphicsContainer nextId = 1;
    Matrix device;                         // world to device, through every open container
    std::shared_ptr<const ClipAreas> clip; // the areas of every container; null: no clip
    // Held by pointer so that a reference to one context survives the growth of the list.
    std::vector<std::unique_ptr<ClipContext>> contexts; // the first holds no clip
    ClipContext* current = nullptr; // the context of the present clip, once looked up
    std::vector<RasterEntry> rasters;
    std::vector<uint8_t> maskBytes;
    std::vector<double> dashes;
    cairo_font_options_t* fontOptions = cairo_font_options_create();
    std::vector<MeasureFont> measureFonts;
    // One text at a time: its lines' UTF-8 back to back, the lines, their glyphs.
    std::string utf8;
    std::vector<LaidLine> lines;
    std::vector<cairo_glyph_t> glyphs;
    // The last hatch, kept as long as brush and transform stay.
    cairo_pattern_t* hatch = nullptr;
    std::array<uint8_t, 8> hatchRows{};
    Color hatchFore = 0, hatchBack = 0;
    Matrix hatchDevice;

    Impl() {
        cairo_font_options_set_hint_style(fontOptions, CAIRO_HINT_STYLE_NONE);
        // Advances that scale linearly keep measured layouts valid at every world scale.
        cairo_font_options_set_hint_metrics(fontOptions, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(fontOptions, CAIRO_ANTIALIAS_GRAY);
    }
    ~Impl() {
        DropSurface();
        DropMeasureFonts();
        if (hatch)
            cairo_pattern_destroy(hatch);
        cairo_font_options_destroy(fontOptions);
    }
    // Contexts go before the surface they draw on, and the kept coverages go too because they were
    // cut to its size. Clip rasters stay, since they are matched by width and height, and
    // measuring fonts do not depend on a surface.
    void DropSurface() {
        coverages.Clear();
        for (const auto& c : contexts)
            cairo_destroy(c->cr);
        contexts.clear();
        current = nullptr;
        if (surface)
            cairo_surface_destroy(surface);
        surface = nullptr;
    }
    void DropMeasureFonts() {
        for (const MeasureFont& f : measureFonts)
            cairo_scaled_font_destroy(f.font);
        measureFonts.clear();
    }
    static void InitContext(cairo_t* c, const cairo_font_options_t* options, bool smooth) {
        cairo_set_line_cap(c, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(c, CAIRO_LINE_JOIN_MITER);
        // kMiterReach is half this limit: raising the limit alone would let mitred corners stick
        // out of the box that decides the route.
        cairo_set_miter_limit(c, 10.0);
        cairo_set_font_options(c, options);
        cairo_set_antialias(c, smooth ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    }
    void UpdateDevice() {
        // Points pass through the container's own transform first and then through its base.
        // Inside a container begun under a scale of 2, a local translation by 5 takes x = 1 to 6
        // and then to 12.
        device = levels.back().local;
        device.Multiply(levels.back().base, MatrixOrder::Append);
    }
    // Contexts are kept from call to call, so each shape or text sets the matrix again before it
    // adds a path; Cairo converts path points as they are added.
    void SetWorld(cairo_t* c) const {
        const cairo_matrix_t m = ToCairo(device);
        cairo_set_matrix(c, &m);
    }

    // ---- Clips ---------------------------------------------------------------------------------
    //
    // A clip covers the whole pixels whose centres it holds. Cairo keeps such a clip exactly only as
    // pixel boxes (a path clipped without smoothing loses the smoothing of straight lines drawn in
    // it), so an area goes to Cairo as boxes: a rectangle that stays upright as itself, any other
    // shape rasterised once and kept for as long as the same shapes are set with the same transform.

    // The areas of every container, as a recorder reports them and the contexts are kept by.
    void UpdateClip() {
        // A fresh list each time, since contexts and drawing records share the old one and must go
        // on seeing it unchanged.
        auto all = std::make_shared<ClipAreas>();
        bool clipped = false;
        for (const Level& l : levels) {
            if (!l.clipped)
                continue;
            clipped = true;
            all->insert(all->end(), l.clip.begin(), l.clip.end());
        }
        clip = clipped ? std::move(all) : nullptr;
        // The context in use may no longer fit; Clipped looks for the right one at the next draw.
        current = nullptr;
    }

    // Looks for boxes made from the same region, transform and surface size, and rasterises only
    // on a miss. The reference returned holds until the next call, which may reorder or drop
    // entries.
    const std::vector<cairo_rectangle_int_t>& RasterOf(const ClipArea& area) {
        const int w = made.width, h = made.height;
        for (size_t i = 0; i < rasters.size(); ++i) {
            const RasterEntry& e = rasters[i];
            if (e.width == w && e.height == h && e.transform == area.transform &&
                detail::SameRegion(*e.region, *area.region)) {
                // Moves the hit to the front and shifts those before it by one: a hit at index 2
                // turns A B C into C A B. The entry dropped when the list is full is therefore the
                // one unused the longest.
                std::rotate(rasters.begin(), rasters.begin() + std::ptrdiff_t(i), rasters.begin() + std::ptrdiff_t(i) + 1);
                return rasters.front().boxes;
            }
        }
        if (rasters.size() == kRasterEntries)
            rasters.pop_back();
        const cairo_rectangle_int_t b = detail::PixelBounds(*area.region, area.transform, w, h);
        rasters.insert(rasters.begin(),
                       RasterEntry{area.region, area.transform, w, h,
                                   detail::BoxesOf(detail::Rasterize(*area.region, area.transform, b.x, b.y, b.width, b.height))});
        return rasters.front().boxes;
    }
    // Narrows the context's clip to the area; smoothing is off, so rectangles snap to pixels.
    void ClipTo(cairo_t* c, const ClipArea& a) {
        using K = Region::Node::Kind;
        const Region::Node& node = *a.region;
        cairo_new_path(c);
        if (node.kind == K::Infinite)
            return;
        if (node.kind == K::Empty) {
            cairo_clip(c);
            return;
        }
        if (detail::IsUprightBoxes(node, a.transform)) {
            // The path is added under the area's own transform, the one in force when the clip was
            // set. Cairo stores it in device space at once, so the identity can be restored before
            // the clip.
            const cairo_matrix_t m = ToCairo(a.transform);
            cairo_set_matrix(c, &m);
            detail::AppendPath(c, node.path);
            cairo_identity_matrix(c);
            cairo_set_fill_rule(c, node.path.GetFillMode() == FillMode::Winding ? CAIRO_FILL_RULE_WINDING
                                                                                : CAIRO_FILL_RULE_EVEN_ODD);
        } else {
            cairo_identity_matrix(c);
            // The boxes are device pixels already. With the winding rule, rectangles running the
            // same way cannot cancel each other, and no boxes at all clip everything away.
            for (const cairo_rectangle_int_t& r : RasterOf(a))
                cairo_rectangle(c, r.x, r.y, r.width, r.height);
            cairo_set_fill_rule(c, CAIRO_FILL_RULE_WINDING);
        }
        cairo_clip(c);
    }
    // The pixels of the context's clip as Cairo holds them: boxes.
    static RegionHandle ClipPixels(cairo_t* c) {
        // Cairo gives the list in user space, so the caller sets the identity first. If the clip
        // cannot be given as rectangles the handle stays null, which RouteOf and Lays read as not
        // known.
        cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(c);
        RegionHandle region;
        if (list->status == CAIRO_STATUS_SUCCESS) {
            std::vector<cairo_rectangle_int_t> boxes;
            boxes.reserve(size_t(list->num_rectangles));
            for (int i = 0; i < list->num_rectangles; ++i) {
                const cairo_rectangle_t& r = list->rectangles[i];
                const int x = int(std::floor(r.x)), y = int(std::floor(r.y));
                boxes.push_back({x, y, int(std::ceil(r.x + r.width)) - x, int(std::ceil(r.y + r.height)) - y});
            }
            region = Own(cairo_region_create_rectangles(boxes.data(), int(boxes.size())));
        }
        cairo_rectangle_list_destroy(list);
        return region;
    }
    ClipContext& MakeContext(const std::shared_ptr<const ClipAreas>& areas, bool smooth) {
        // When the list is full, the oldest context after the first goes, in order of making and
        // not of use. Only Clipped comes here with a full list, and it does so with no current
        // context, so `current` cannot be left pointing at the one destroyed.
        if (contexts.size() == kClipContexts) {
            cairo_destroy(contexts[1]->cr);
            contexts.erase(contexts.begin() + 1);
        }
        auto made_ = std::make_unique<ClipContext>();
        ClipContext& ctx = *made_;
        ctx.areas = areas;
        ctx.cr = cairo_create(surface);
        InitContext(ctx.cr, fontOptions, false);
        ctx.visible = {0, 0, double(made.width), double(made.height)};
        if (areas) {
            // Each clip narrows the one before, so the context ends with the intersection of the
            // areas of every open container.
            for (const ClipArea& a : *areas)
                ClipTo(ctx.cr, a);
            cairo_identity_matrix(ctx.cr);
            ctx.total = ClipPixels(ctx.cr);
            Box b;
            cairo_clip_extents(ctx.cr, &b.x1, &b.y1, &b.x2, &b.y2);
            ctx.visible = {std::max(b.x1, 0.0), std::max(b.y1, 0.0), std::min(b.x2, double(made.width)),
                           std::min(b.y2, double(made.height))};
        }
        // Set to the opposite of what is wanted, so the next Use finds a difference and gives
        // Cairo the real mode.
        ctx.smooth = !smooth; // given by Use
        ctx.text = cairo_font_options_get_antialias(fontOptions);
        contexts.push_back(std::move(made_));
        return ctx;
    }
    // The context as the graphics now draws: its smoothing and font options.
    ClipContext& Use(ClipContext& ctx, bool smooth) const {
        if (ctx.smooth != smooth) {
            cairo_set_antialias(ctx.cr, smooth ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
            ctx.smooth = smooth;
        }
        if (ctx.text != cairo_font_options_get_antialias(fontOptions)) {
            cairo_set_font_options(ctx.cr, fontOptions);
            ctx.text = cairo_font_options_get_antialias(fontOptions);
        }
        return ctx;
    }
    ClipContext& Unclipped(bool smooth) {
        if (contexts.empty())
            MakeContext(nullptr, smooth);
        return Use(*contexts.front(), smooth);
    }
    // The context of the present clip.
    ClipContext& Clipped(bool smooth) {
        if (!current) {
            if (!clip) {
                current = &Unclipped(smooth);
            } else {
                // Makes the clipless context first if there is none yet, as the search starts at
                // index 1 and passes over index 0.
                Unclipped(smooth);
                // Setting the same clip again finds the context used before, even though the list
                // of areas is a new object.
                for (size_t i = 1; i < contexts.size() && !current; ++i)
                    if (SameAreas(*contexts[i]->areas, *clip))
                        current = contexts[i].get();
                if (!current)
                    current = &MakeContext(clip, smooth);
            }
        }
        return Use(*current, smooth);
    }
    // Cairo's errors are sticky: a context in error is dropped, to be made again when next needed.
    bool Healthy(cairo_t* c) {
        if (cairo_status(c) == CAIRO_STATUS_SUCCESS)
            return true;
        for (size_t i = 0; i < contexts.size(); ++i)
            if (contexts[i]->cr == c) {
                if (current == contexts[i].get())
                    current = nullptr;
                cairo_destroy(c);
                contexts.erase(contexts.begin() + std::ptrdiff_t(i));
                break;
            }
        current = nullptr;
        return false;
    }

    // Where a call reaching over the device box draws; `maskable` when the mask can take it.
    Route RouteOf(const ClipContext& ctx, const Box& box, bool maskable) const {
        if (!box.Meets(ctx.visible))
            return Route::Hidden;
        const cairo_region_t* total = ctx.total.get();
        // Without areas this context is the clipless one, and without known pixels nothing can be
        // proved, so the call goes through the context as it stands.
        if (!ctx.areas || !total)
            return Route::Clipped;
        // Every pixel the call may touch, within the surface.
        const int x1 = int(std::floor(std::max(box.x1, 0.0))), y1 = int(std::floor(std::max(box.y1, 0.0)));
        // Rounded outwards: a box from 3.2 to 7.5 touches pixels 3 to 7, so x1 = 3 and x2 = 8.
        // Rounding inwards could take a shape for wholly inside that spills over the clip's edge.
        const int x2 = int(std::ceil(std::min(box.x2, double(made.width))));
        const int y2 = int(std::ceil(std::min(box.y2, double(made.height))));
        const cairo_rectangle_int_t touched{x1, y1, x2 - x1, y2 - y1};
        // When the box lies wholly inside, the clip cannot change the result, so the clipless
        // context gives the same pixels without the cost of clipping.
        switch (cairo_region_contains_rectangle(total, &touched)) {
        case CAIRO_REGION_OVERLAP_IN:
            return Route::Free;
        case CAIRO_REGION_OVERLAP_OUT:
            return Route::Hidden;
        default:
            break;
        }
        return maskable && cairo_region_num_rectangles(total) > kFewBoxes ? Route::Masked : Route::Clipped;
    }

    // ---- Shapes ----------------------------------------------------------------------------------

    Box BoxOf(const Shape& s) const {
        // Encloses the bare shape in device pixels; the caller adds the reach of the pen or of
        // smoothing. An arc is taken as its whole ellipse, which may be larger than needed but not
        // too small.
        Box b;
        switch (s.kind) {
        case Shape::Kind::Lines:
        case Shape::Kind::Polygon:
            AddPoints(b, device, s.points, s.count);
            break;
        case Shape::Kind::Rectangle:
        case Shape::Kind::Ellipse:
        case Shape::Kind::Arc:
            AddRect(b, device, s.rect);
            break;
        case Shape::Kind::Path:
            for (const auto& e : s.path->Elements()) {
                if (!e.points.empty())
                    AddPoints(b, device, e.points.data(), int(e.points.size()));
                if (e.rect.Width > 0 || e.rect.Height > 0)
                    AddRect(b, device, e.rect);
            }
            break;
        }
        return b;
    }
    static void Append(cairo_t* c, const Shape& s) {
        cairo_new_path(c);
        switch (s.kind) {
        case Shape::Kind::Lines:
            detail::AppendPolygon(c, s.points, s.count, false);
            break;
        case Shape::Kind::Polygon:
            detail::AppendPolygon(c, s.points, s.count, true);
            break;
        case Shape::Kind::Rectangle:
            cairo_rectangle(c, s.rect.X, s.rect.Y, s.rect.Width, s.rect.Height);
            break;
        case Shape::Kind::Ellipse:
            detail::AppendEllipse(c, s.rect);
            break;
        case Shape::Kind::Arc:
            detail::AppendArc(c, s.rect, s.start, s.sweep, false);
            break;
        case Shape::Kind::Path:
            detail::AppendPath(c, *s.path);
            break;
        }
    }
    // Strokes the context's path; `base` is the device as the context sees it (a width-0 pen is
    // one device pixel whatever the world transform).
    void StrokeOn(cairo_t* c, const Pen& pen, const cairo_matrix_t& base) {
        // The path was added before this point and is fixed in device space, so for a pen of width
        // 0 the matrix can be swapped for `base` and affects only the pen. Without the swap a
        // scale of 3 would make the one-pixel line three pixels wide.
        const double width = pen.GetWidth() > 0 ? pen.GetWidth() : 1.0;
        if (pen.GetWidth() <= 0)
            cairo_set_matrix(c, &base);
        const auto& pattern = pen.GetDashPattern();
        dashes.assign(pattern.begin(), pattern.end());
        // Dash lengths are given in pen widths: the pattern 3, 1 with a width of 2 becomes 6 on
        // and 2 off. An empty pattern turns dashing off, which also clears what the last stroke
        // set.
        for (double& d : dashes)
            d *= width;
        cairo_set_dash(c, dashes.data(), int(dashes.size()), 0);
        cairo_set_line_width(c, width);
        cairo_stroke(c);
    }
    void SetSource(cairo_t* c, const Brush& brush) {
        if (brush.GetKind() == Brush::Kind::Solid) {
            SetSourceColor(c, static_cast<const SolidBrush&>(brush).GetColor());
            return;
        }
        const auto& h = static_cast<const HatchBrush&>(brush);
        // Keeps one hatch and rebuilds it when pattern, colours or transform differ. The transform
        // matters because it becomes the pattern's matrix.
        if (!hatch || hatchRows != h.Rows() || hatchFore != h.GetForegroundColor() ||
            hatchBack != h.GetBackgroundColor() || !(hatchDevice == device)) {
            if (hatch)
                cairo_pattern_destroy(hatch);
            cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
            // Cairo has to be told before and after its pixels are touched directly: flush here,
            // mark dirty below.
            cairo_surface_flush(tile);
            unsigned char* data = cairo_image_surface_get_data(tile);
            const int stride = cairo_image_surface_get_stride(tile);
            const uint32_t fore = Premultiplied(h.GetForegroundColor());
            const uint32_t back = Premultiplied(h.GetBackgroundColor());
            for (int y = 0; y < 8; ++y) {
                auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
                // The top bit is the leftmost pixel: row 0x88 paints pixels 0 and 4 in the fore
                // colour and the other six in the back colour.
                for (int x = 0; x < 8; ++x)
                    row[x] = (h.Rows()[y] & (0x80 >> x)) ? fore : back;
            }
            cairo_surface_mark_dirty(tile);
            hatch = cairo_pattern_create_for_surface(tile);
            cairo_surface_destroy(tile);
            cairo_pattern_set_extend(hatch, CAIRO_EXTEND_REPEAT);
            cairo_pattern_set_filter(hatch, CAIRO_FILTER_NEAREST);
            // Pattern space is device space: the tiles stay on the pixel grid under any world transform.
            const cairo_matrix_t m = ToCairo(device);
            cairo_pattern_set_matrix(hatch, &m);
            hatchRows = h.Rows();
            hatchFore = h.GetForegroundColor();
            hatchBack = h.GetBackgroundColor();
            hatchDevice = device;
        }
        cairo_set_source(c, hatch);
    }

    // ---- Coverage ---------------------------------------------------------------------------------
    //
    // A shape's coverage rendered into bytes of its own, then laid in its colour over the pixels it
    // covers within the clip's boxes. Through a clip of many boxes this costs a fraction of what
    // Cairo's clipping of every edge against every box costs; and the coverage of a shape drawn alike
    // a second time (the same shape, transform and pen: the scales, rings and fixed marks of every
    // frame) is kept and laid again without rendering.

    detail::CoverageCache coverages;

    detail::CoverageKey KeyOf(const Shape& s, const Pen* pen, FillMode mode, bool smooth) const {
        detail::CoverageKey key;
        // Lists what shapes the coverage and leaves the colour out, so the same mark in another
        // colour reuses its bytes. The point count stands near the front, so points and the
        // transform after them cannot be mistaken for each other. A path's contents are not part
        // of the key; Lays keeps such shapes out.
        auto& n = key.numbers;
        n.reserve(24 + size_t(s.count) * 2);
        n.insert(n.end(), {double(s.kind), double(s.count), s.rect.X, s.rect.Y, s.rect.Width, s.rect.Height, s.start,
                           s.sweep, double(smooth), double(pen != nullptr), double(mode)});
        for (int i = 0; i < s.count; ++i)
            n.insert(n.end(), {s.points[i].X, s.points[i].Y});
        const auto& e = device.Elements();
        n.insert(n.end(), e.begin(), e.end());
        if (pen) {
            n.push_back(pen->GetWidth());
            for (float d : pen->GetDashPattern())
                n.push_back(d);
        }
        return key;
    }
    // The device pixels of the box within the bounds.
    detail::CoverageMask AreaOf(const Box& box, const Box& within) const {
        detail::CoverageMask c;
        // A box from 10.3 to 14.2 starts at pixel 10 and is 15 - 10 = 5 wide. The minimum of 1
        // avoids a surface without size when the box and the bounds do not overlap.
        c.x = int(std::floor(std::max(box.x1, within.x1)));
        c.y = int(std::floor(std::max(box.y1, within.y1)));
        c.width = std::max(int(std::ceil(std::min(box.x2, within.x2))) - c.x, 1);
        c.height = std::max(int(std::ceil(std::min(box.y2, within.y2))) - c.y, 1);
        // Cairo wants rows in whole steps of 4 bytes: 5 pixels of one byte take a stride of 8.
        c.stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, c.width);
        return c;
    }
    // The shape's coverage (a stroke of the pen, or a fill) over the box within the bounds.
    detail::CoverageMask Render(const Shape& shape, const Pen* pen, FillMode mode, const Box& box, const Box& within,
                                bool smooth) {
        // The result points into maskBytes, so it holds only until the next Render and must be
        // used up before.
        detail::CoverageMask area = AreaOf(box, within);
        const size_t size = size_t(area.stride) * size_t(area.height);
        // The buffer only grows, so bytes of an earlier and perhaps larger mask remain; the part
        // used now has to be zeroed.
        if (maskBytes.size() < size)
            maskBytes.resize(size);
        std::memset(maskBytes.data(), 0, size);
        area.bytes = maskBytes.data();
        cairo_surface_t* mask =
            cairo_image_surface_create_for_data(maskBytes.data(), CAIRO_FORMAT_A8, area.width, area.height, area.stride);
        cairo_t* c = cairo_create(mask);
        InitContext(c, fontOptions, smooth);
        cairo_matrix_t world = ToCairo(device);
        // Moves the area's corner to the origin of the mask: with area.x = 100, device x = 120
        // falls on mask column 20.
        world.x0 -= area.x;
        world.y0 -= area.y;
        cairo_set_matrix(c, &world);
        // Only alpha counts on an A8 surface, and at full alpha the bytes hold pure coverage; the
        // colour comes in when they are laid.
        cairo_set_source_rgba(c, 0, 0, 0, 1);
        Append(c, shape);
        if (pen) {
            cairo_matrix_t base;
            cairo_matrix_init_translate(&base, -area.x, -area.y);
            StrokeOn(c, *pen, base);
        } else {
            cairo_set_fill_rule(c, mode == FillMode::Winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill(c);
        }
        cairo_destroy(c);
        cairo_surface_flush(mask);
        cairo_surface_destroy(mask);
        return area;
    }
    // Draws the shape by its coverage where that pays: kept coverage, a shape drawn alike before, or
    // a route through a clip of many boxes. False when Cairo draws it instead.
    bool Lays(const ClipContext& ctx, Route route, const Shape& shape, const Pen* pen, FillMode mode, const Box& box,
              bool smooth, Color color) {
        // The clip's boxes, or none when the call lies wholly inside the clip or there is no clip.
        const cairo_region_t* through = route == Route::Free || !ctx.areas ? nullptr : ctx.total.get();
        // The call needs the clip's pixels but they are not known, so Cairo has to do the
        // clipping.
        if (ctx.areas && route != Route::Free && !through)
            return false;
        const uint32_t source = Premultiplied(color);
        auto* pixels = reinterpret_cast<unsigned char*>(made.pixels);
        // Outlines, and small fills: Cairo lays large areas faster than covered pixels one by one.
        const bool keepable = shape.kind != Shape::Kind::Path &&
                              (pen || (box.x2 - box.x1) * (box.y2 - box.y1) <= kKeptFillArea);
        if (keepable) {
            const detail::CoverageKey key = KeyOf(shape, pen, mode, smooth);
            const uint64_t hash = key.Hash();
            const detail::CoverageRuns* runs = coverages.Find(key, hash);
            if (!runs && coverages.Repeated(hash)) {
                // Rendered over the whole surface and not just the visible part, since the kept
                // coverage may be laid through other clips later.
                const Box surfaceBox{0, 0, double(made.width), double(made.height)};
                runs = &coverages.Keep(key, hash,
                                       detail::CoverageRuns::FromMask(Render(shape, pen, mode, box, surfaceBox, smooth)));
            }
            if (runs) {
                // The pixels are written behind Cairo's back, so its pending work has to land
                // first and MarkDirty has to follow.
                cairo_surface_flush(surface);
                detail::LayRuns(*runs, through, source, pixels, made.stride);
                MarkDirty(box);
                return true;
            }
        }
        if (route != Route::Masked)
            return false;
        // This mask serves one call under one clip, so the visible part is enough.
        const detail::CoverageMask mask = Render(shape, pen, mode, box, ctx.visible, smooth);
        cairo_surface_flush(surface);
        detail::LayMask(mask, through, source, pixels, made.stride);
        MarkDirty(box);
        return true;
    }
    void MarkDirty(const Box& box) {
        const int x = std::max(int(std::floor(box.x1)), 0), y = std::max(int(std::floor(box.y1)), 0);
        const int x2 = std::min(int(std::ceil(box.x2)), made.width), y2 = std::min(int(std::ceil(box.y2)), made.height);
        if (x < x2 && y < y2)
            cairo_surface_mark_dirty_rectangle(surface, x, y, x2 - x, y2 - y);
    }

    // ---- Text ------------------------------------------------------------------------------------

    cairo_scaled_font_t* MeasureFontFor(cairo_font_face_t* face, float em) {
        // Face and size are the key, compared exactly. The font options are not compared, which is
        // why SetTextRenderingHint empties the list when it changes them.
        for (const MeasureFont& f : measureFonts)
            if (f.face == face && f.em == em)
                return f.font;
        if (measureFonts.size() == kMeasureFonts) {
            cairo_scaled_font_destroy(measureFonts.front().font);
            measureFonts.erase(measureFonts.begin());
        }
        cairo_matrix_t size, identity;
        // The size goes into the font matrix and the transform stays the identity, so advances
        // come out in world units.
        cairo_matrix_init_scale(&size, em, em);
        cairo_matrix_init_identity(&identity);
        measureFonts.push_back({face, em, cairo_scaled_font_create(face, &size, &identity, fontOptions)});
        return measureFonts.back().font;
    }

    // Splits the text into lines of UTF-8 (each terminated in the buffer) and returns the longest
    // line's length in characters.
    size_t SplitLines(std::wstring_view text, bool symbol) {
        utf8.clear();
        lines.clear();
        size_t longest = 0;
        // The `<=` gives an empty last line its turn: an empty text yields one line, and A
        // followed by a line feed yields two. When no line feed is left, end is the text's size
        // and start passes it, which ends the loop.
        for (size_t start = 0; start <= text.size();) {
            size_t end = text.find(L'\n', start);
            if (end == std::wstring_view::npos)
                end = text.size();
            std::wstring_view line = text.substr(start, end - start);
            if (!line.empty() && line.back() == L'\r')
                line.remove_suffix(1);
            LaidLine laid;
            laid.offset = utf8.size();
            detail::AppendUtf8(utf8, line, symbol);
            // The terminator lets Measure use strlen and cairo_show_text read the line in place.
            utf8 += '\0';
            lines.push_back(laid);
            longest = std::max(longest, line.size());
            start = end + 1;
        }
        return longest;
    }

    // The advance of every line in the font's user space; its glyphs kept from the origin.
    void Measure(cairo_scaled_font_t* font) {
        glyphs.resize(utf8.size());
        size_t used = 0;
        for (LaidLine& line : lines) {
            const char* text = utf8.data() + line.offset;
            const int length = int(std::strlen(text));
            cairo_glyph_t* out = glyphs.data() + used;
            int count = int(glyphs.size() - used);
            // Cairo fills the buffer given if it is large enough and otherwise puts its own in
            // `out`. A failure leaves the line with no glyphs and no width instead of stopping the
            // text.
            if (cairo_scaled_font_text_to_glyphs(font, 0, 0, text, length, &out, &count, nullptr, nullptr,
                                                 nullptr) != CAIRO_STATUS_SUCCESS)
                count = 0;
            if (out != glyphs.data() + used) { // there is one glyph per character at most, but be sure
                count = std::min(count, int(glyphs.size() - used));
                std::copy(out, out + count, glyphs.data() + used);
                cairo_glyph_free(out);
            }
            cairo_text_extents_t ext;
            cairo_scaled_font_glyph_extents(font, glyphs.data() + used, count, &ext);
            line.glyphStart = used;
            line.glyphCount = size_t(count);
            // The advance and not the inked width, so trailing spaces count in centred and far
            // text.
            line.width = float(ext.x_advance);
            used += size_t(count);
        }
    }

    // Places the lines in the layout box as the format says; the box the text takes.
    RectF Place(const RectF& layout, const StringFormat& format, float em, float lineHeight, float ascent) {
        const float pad = em * kTextPadding;
        const float total = lineHeight * float(lines.size());
        // Two lines of 20 centred in a box of height 100 at Y = 0 start at 30, with baselines at
        // 30 and 50 plus the ascent. Centred text higher than the box starts above it and runs
        // over evenly at both ends.
        float top = layout.Y;
        if (format.GetLineAlignment() == StringAlignment::Center)
            top = layout.Y + (layout.Height - total) / 2;
        else if (format.GetLineAlignment() == StringAlignment::Far)
            top = layout.Y + layout.Height - total;
        const auto xOf = [&](float width) {
            switch (format.GetAlignment()) {
            case StringAlignment::Center:
                return layout.X + (layout.Width - width) / 2;
            case StringAlignment::Far:
                return layout.X + layout.Width - width - pad;
            default:
                return layout.X + pad;
            }
        };
        float widest = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            lines[i].x = xOf(lines[i].width);
            lines[i].baseline = top + float(i) * lineHeight + ascent;
            widest = std::max(widest, lines[i].width);
        }
        // The widest line with padding on both sides: near text with an em of 12, a width of 40
        // and layout.X = 10 starts at 12, so the box begins at 10 and is 44 wide.
        return {xOf(widest) - pad, top, widest + 2 * pad, total};
    }
};

// An unusable context is reported but not final: each drawing call runs Ready again and works once
// the context has pixels.
Graphics::Graphics(HDC dc) : dc_(dc), impl_(std::make_unique<Impl>()) {
    if (!Ready())
        last_ = Status::InvalidParameter;
}

Graphics::~Graphics() = default;

Recorder* Graphics::ActiveRecorder() const {
    // A recorder of this graphics' own wins over one set for the surface. The relaxed read is only
    // a shortcut around the lock; the list itself is read under it.
    if (recorder_ || gContextRecorderCount.load(std::memory_order_relaxed) == 0)
        return recorder_;
    std::lock_guard lock(gContextMutex);
    for (const auto& [dc, recorder] : gContextRecorders)
        if (dc == dc_)
            return recorder;
    return nullptr;
}

bool Graphics::Ready() {
    Impl& m = *impl_;
    // Width and height are held to 32767, the most a Cairo image takes, and the stride has to be
    // whole pixels and at least a row long.
    const bool valid = dc_ && dc_->pixels && dc_->width > 0 && dc_->height > 0 && dc_->width <= 32767 &&
                       dc_->height <= 32767 && dc_->stride % 4 == 0 && dc_->stride / 4 >= dc_->width;
    if (!valid) {
        m.DropSurface();
        return false;
    }
    // The host may change its buffer between calls. As long as these four fields stay the same,
    // the surface and what was kept with it are used again.
    if (!m.surface || m.made.pixels != dc_->pixels || m.made.width != dc_->width ||
        m.made.height != dc_->height || m.made.stride != dc_->stride) {
        m.DropSurface();
        m.made = *dc_;
        m.surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(dc_->pixels),
                                                        CAIRO_FORMAT_ARGB32, dc_->width, dc_->height,
                                                        dc_->stride);
    }
    return true;
}

Status Graphics::Finish(void* context) {
    return impl_->Healthy(static_cast<cairo_t*>(context)) ? Status::Ok : Fail(Status::GenericError);
}

// Logs a call in device coordinates with the state it would be drawn in, and returns the entry so
// that the caller can add what is particular to its kind. Returns null when nobody records.
DrawRecord* Graphics::Record(int op, const PointF* points, int count, const Pen* pen, const Brush* brush) {
    Recorder* recorder = ActiveRecorder();
    if (!recorder)
        return nullptr;
    DrawRecord r{DrawRecord::Op(op)};
    const Matrix& device = impl_->device;
    for (int i = 0; i < count; ++i)
        r.points.push_back(device.Transform(points[i]));
    if (pen) {
        r.pen = pen->GetColor();
        r.penWidth = pen->GetWidth();
        r.dashes = pen->GetDashPattern();
    }
    if (brush) {
        r.brush = brush->GetRecordColor();
        if (brush->GetKind() == Brush::Kind::Hatch) {
            const auto& hatch = static_cast<const HatchBrush&>(*brush);
            r.hatch = true;
            r.hatchRows = hatch.Rows();
            r.hatchBack = hatch.GetBackgroundColor();
        }
    }
    r.transform = device;
    r.antialias = IsSmooth(smoothing_);
    r.clip = impl_->clip;
    return recorder->Add(std::move(r));
}

DrawRecord* Graphics::RecordBox(int op, const RectF& b, const Pen* pen, const Brush* brush) {
    const PointF corners[4] = {{b.X, b.Y}, {b.Right(), b.Y}, {b.Right(), b.Bottom()}, {b.X, b.Bottom()}};
    return Record(op, corners, 4, pen, brush);
}

Status Graphics::Clear(Color color) {
    // Logged before the surface is checked, so a recording also works without pixels; the shape
    // calls below do the same.
    if (Recorder* recorder = ActiveRecorder()) {
        DrawRecord r{DrawRecord::Op::Clear};
        r.brush = color;
        r.clip = impl_->clip;
        recorder->Add(std::move(r));
    }
    if (!Ready())
        return Fail(Status::WrongState);
    cairo_t* cr = impl_->Clipped(IsSmooth(smoothing_)).cr;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    // Replaces the pixels, alpha included, where the default operator would blend a transparent
    // colour into what is there. The clip still holds, and save and restore put operator and
    // matrix back for the next user of the context.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    SetSourceColor(cr, color);
    cairo_paint(cr);
    cairo_restore(cr);
    return Finish(cr);
}

Status Graphics::SetSmoothingMode(SmoothingMode mode) {
    if (mode == SmoothingMode::Invalid || int(mode) < 0 || int(mode) > int(SmoothingMode::AntiAlias))
        return Fail(Status::InvalidParameter);
    smoothing_ = mode;
    return Status::Ok;
}

Status Graphics::SetTextRenderingHint(TextRenderingHint hint) {
    if (int(hint) < 0 || int(hint) > int(TextRenderingHint::ClearTypeGridFit))
        return Fail(Status::InvalidParameter);
    textHint_ = hint;
    const bool bilevel =
        hint == TextRenderingHint::SingleBitPerPixel || hint == TextRenderingHint::SingleBitPerPixelGridFit;
    // Subpixel text would fringe once the host composes the surface, so ClearType draws grey too.
    const cairo_antialias_t antialias = bilevel ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY;
    // Measuring fonts carry the options they were made with, so a change makes them stale. The
    // clip contexts need nothing here: Use compares the mode at each draw.
    if (cairo_font_options_get_antialias(impl_->fontOptions) != antialias) {
        cairo_font_options_set_antialias(impl_->fontOptions, antialias);
        impl_->DropMeasureFonts();
    }
    return Status::Ok;
}

Status Graphics::ApplyTransform(const Matrix& next) {
    // A matrix without an inverse would put a Cairo context into its lasting error state, so it is
    // refused and the old transform stays.
    if (!next.IsInvertible())
        return Fail(Status::InvalidParameter);
    impl_->levels.back().local = next;
    impl_->UpdateDevice();
    return Status::Ok;
}

Status Graphics::ResetTransform() { return ApplyTransform(Matrix()); }
Status Graphics::SetTransform(const Matrix& matrix) { return ApplyTransform(matrix); }
Matrix Graphics::GetTransform() const { return impl_->levels.back().local; }
Matrix Graphics::GetDeviceTransform() const { return impl_->device; }

Status Graphics::ScaleTransform(float sx, float sy, MatrixOrder order) {
    // Works on a copy, so a refused step leaves the transform as it was; the three calls below do
    // likewise.
    Matrix next = GetTransform();
    if (next.Scale(sx, sy, order) != Status::Ok)
        return Fail(Status::InvalidParameter);
    return ApplyTransform(next);
}

Status Graphics::TranslateTransform(float dx, float dy, MatrixOrder order) {
    Matrix next = GetTransform();
    if (next.Translate(dx, dy, order) != Status::Ok)
        return Fail(Status::InvalidParameter);
    return ApplyTransform(next);
}

Status Graphics::RotateTransform(float degrees, MatrixOrder order) {
    Matrix next = GetTransform();
    if (next.Rotate(degrees, order) != Status::Ok)
        return Fail(Status::InvalidParameter);
    return ApplyTransform(next);
}

Status Graphics::MultiplyTransform(const Matrix& matrix, MatrixOrder order) {
    Matrix next = GetTransform();
    if (next.Multiply(matrix, order) != Status::Ok)
        return Fail(Status::InvalidParameter);
    return ApplyTransform(next);
}

GraphicsContainer Graphics::BeginContainer() {
    Impl& m = *impl_;
    Level level;
    level.id = m.nextId++;
    // The new level has an identity of its own on top of the transform so far, so nothing moves
    // until the caller changes it. ResetTransform inside the container goes back to this base and
    // not to the bare device.
    level.base = m.device;
    m.levels.push_back(std::move(level));
    m.UpdateDevice();
    return m.levels.back().id;
}

Status Graphics::EndContainer(GraphicsContainer container) {
    Impl& m = *impl_;
    auto& levels = m.levels;
    // Ending a container also ends those opened inside it: with 1, 2 and 3 open, ending 2 closes 2
    // and 3. The search skips the first level, so id 0 is refused.
    const auto it = std::find_if(levels.begin() + 1, levels.end(),
                                 [container](const Level& l) { return l.id == container; });
    if (it == levels.end())
        return Fail(Status::InvalidParameter);
    // Looked up before the erase, while the levels are still there. Without a clip among them the
    // areas stay the same and the context in use can be kept.
    const bool clipped = std::any_of(it, levels.end(), [](const Level& l) { return l.clipped; });
    levels.erase(it, levels.end());
    m.UpdateDevice();
    if (clipped)
        m.UpdateClip();
    return Status::Ok;
}

Status Graphics::SetClipRegion(const Region& region, CombineMode mode) {
    if (int(mode) < 0 || int(mode) > int(CombineMode::Union))
        return Fail(Status::InvalidParameter);
    Impl& m = *impl_;
    // Only the innermost container's clip changes. Those around it still apply, since UpdateClip
    // gathers the areas of every level, so a Replace or Union in here cannot reach beyond them.
    Level& level = m.levels.back();
    const Matrix& device = m.device;
    if (mode == CombineMode::Union && !level.clipped)
        return Status::Ok; // a container without a clip of its own already shows everything
    if (mode == CombineMode::Intersect && level.clipped) {
        detail::AddAreas(region.SharedRoot(), device, level.clip);
    } else if (mode != CombineMode::Union) {
        // Replaces the clip. An Intersect comes here too when the container had none, for
        // everything intersected with the region is the region itself. An infinite region leaves
        // the container unclipped.
        level.clip.clear();
        level.clipped = !region.IsInfinite();
        detail::AddAreas(region.SharedRoot(), device, level.clip);
    } else if (region.IsInfinite()) {
        level.clip.clear();
        level.clipped = false;
    } else if (level.clip.size() == 1 && level.clip[0].transform == device) {
        // Under one and the same transform the union stays a shape, with no rounding to pixels.
        const auto joined =
            detail::MakeNode(Region::Node::Kind::Union, GraphicsPath(), level.clip[0].region, region.SharedRoot());
        level.clip = {ClipArea{joined, device}};
    } else {
        const int w = std::max(m.made.width, dc_ ? dc_->width : 0);
        const int h = std::max(m.made.height, dc_ ? dc_->height : 0);
        if (w <= 0 || h <= 0)
            return Status::Ok;
        // Areas under different transforms, or several that intersect, have no single shape to
        // join with, so both sides become pixels at the surface size and the result is kept as one
        // area.
        detail::Mask mask = detail::RasterizeAreas(level.clip, w, h);
        mask.Combine(detail::Rasterize(region.Root(), device, w, h), false);
        level.clip = {detail::PixelArea(mask)};
    }
    m.UpdateClip();
    return Status::Ok;
}

Status Graphics::SetClip(const Region& region, CombineMode mode) { return SetClipRegion(region, mode); }

Status Graphics::SetClip(const RectF& rect, CombineMode mode) {
    if (!IsFinite(rect))
        return Fail(Status::InvalidParameter);
    return SetClipRegion(Region(rect), mode);
}

Status Graphics::SetClip(const GraphicsPath& path, CombineMode mode) { return SetClipRegion(Region(path), mode); }

Status Graphics::ResetClip() { return SetClipRegion(Region(), CombineMode::Replace); }

bool Graphics::IsClipEmpty() const {
    if (!impl_->clip)
        return false;
    // An area of the kind Empty settles the answer without a surface.
    for (const ClipArea& a : *impl_->clip)
        if (a.region->kind == Region::Node::Kind::Empty)
            return true;
    if (!const_cast<Graphics*>(this)->Ready())
        return false;
    // Otherwise the extents after clipping tell: areas that do not overlap leave nothing although
    // none of them is empty.
    const Box& v = impl_->Clipped(IsSmooth(smoothing_)).visible;
    return v.x2 <= v.x1 || v.y2 <= v.y1;
}

Status Graphics::GetVisibleClipBounds(RectF* bounds) const {
    if (!bounds)
        return Status::InvalidParameter;
    constexpr float kAll = 1e30f;
    *bounds = {-kAll, -kAll, 2 * kAll, 2 * kAll};
    // With a recorder active the bounds stay unlimited, so code that skips what lies outside them
    // still logs everything.
    if (ActiveRecorder() || !const_cast<Graphics*>(this)->Ready())
        return Status::Ok;
    const Box& v = impl_->Clipped(IsSmooth(smoothing_)).visible;
    // The extents are device pixels and the caller works in world units, hence the way back
    // through the inverse. Under a rotation the result is the upright box around the turned one,
    // larger than what is visible.
    Matrix inverse = impl_->device;
    if (inverse.Invert() != Status::Ok)
        return Status::Ok;
    Box world;
    AddRect(world, inverse, RectF{float(v.x1), float(v.y1), float(v.x2 - v.x1), float(v.y2 - v.y1)});
    // A pixel more all round, for the rounding of the corners.
    const Box grown = world.Grown(Stretch(inverse));
    *bounds = {float(grown.x1), float(grown.y1), float(grown.x2 - grown.x1), float(grown.y2 - grown.y1)};
    return Status::Ok;
}

Status Graphics::Stroke(const Pen& pen, const Shape& shape) {
    Impl& m = *impl_;
    const bool smooth = IsSmooth(smoothing_);
    // Looked up even if another context ends up drawing, because its pixels and extents decide the
    // route.
    ClipContext& clipped = m.Clipped(smooth);
    // The pen's reach has to be in the box: a line just outside the clip may still show its edge
    // inside.
    const Box box = m.BoxOf(shape).Grown(StrokeReach(pen, m.device));
    const Route route = m.RouteOf(clipped, box, true);
    if (route == Route::Hidden)
        return Status::Ok;
    if (m.Lays(clipped, route, shape, &pen, FillMode::Alternate, box, smooth, pen.GetColor()))
        return Status::Ok;
    cairo_t* cr = route == Route::Free ? m.Unclipped(smooth).cr : clipped.cr;
    m.SetWorld(cr);
    Impl::Append(cr, shape);
    SetSourceColor(cr, pen.GetColor());
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    m.StrokeOn(cr, pen, identity);
    return Finish(cr);
}

Status Graphics::Fill(const Brush& brush, FillMode mode, const Shape& shape) {
    Impl& m = *impl_;
    const bool smooth = IsSmooth(smoothing_);
    ClipContext& clipped = m.Clipped(smooth);
    const Box box = m.BoxOf(shape).Grown(1.0);
    // A hatch keeps its tiles on the device grid: it goes to Cairo.
    const bool solid = brush.GetKind() == Brush::Kind::Solid;
    const Route route = m.RouteOf(clipped, box, solid);
    if (route == Route::Hidden)
        return Status::Ok;
    if (solid && m.Lays(clipped, route, shape, nullptr, mode, box, smooth,
                        static_cast<const SolidBrush&>(brush).GetColor()))
        return Status::Ok;
    cairo_t* cr = route == Route::Free ? m.Unclipped(smooth).cr : clipped.cr;
    m.SetWorld(cr);
    Impl::Append(cr, shape);
    cairo_set_fill_rule(cr, mode == FillMode::Winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    m.SetSource(cr, brush);
    cairo_fill(cr);
    return Finish(cr);
}

Status Graphics::DrawLine(const Pen* pen, float x1, float y1, float x2, float y2) {
    const PointF pts[2] = {{x1, y1}, {x2, y2}};
    // The shape calls below keep this order: refuse bad arguments before anything is logged, then
    // log, then check the surface. Values that are not finite must stop here, since RouteOf turns
    // box edges into int.
    if (!pen || !AllFinite(pts, 2))
        return Fail(Status::InvalidParameter);
    Record(int(DrawRecord::Op::Line), pts, 2, pen, nullptr);
    if (!Ready())
        return Fail(Status::WrongState);
    return Stroke(*pen, Shape{Shape::Kind::Lines, pts, 2});
}

Status Graphics::DrawLines(const Pen* pen, const PointF* points, int count) {
    if (!pen || !points || count < 2 || !AllFinite(points, count))
        return Fail(Status::InvalidParameter);
    Record(int(DrawRecord::Op::Lines), points, count, pen, nullptr);
    if (!Ready())
        return Fail(Status::WrongState);
    return Stroke(*pen, Shape{Shape::Kind::Lines, points, count});
}

Status Graphics::DrawPolygon(const Pen* pen, const PointF* points, int count) {
    if (!pen || !points || count < 2 || !AllFinite(points, count))
        return Fail(Status::InvalidParameter);
    Record(int(DrawRecord::Op::Polygon), points, count, pen, nullptr);
    if (!Ready())
        return Fail(Status::WrongState);
    return Stroke(*pen, Shape{Shape::Kind::Polygon, points, count});
}

Status Graphics::DrawRectangle(const Pen* pen, const RectF& rect) {
    if (!pen || !IsFinite(rect))
        return Fail(Status::InvalidParameter);
    RecordBox(int(DrawRecord::Op::Rectangle), rect, pen, nullptr);
    if (!Ready())
        return Fail(Status::WrongState);
    return Stroke(*pen, Shape{Shape::Kind::Rectangle, nullptr, 0, rect});
}

Status Graphics::DrawEllipse(const Pen* pen, const RectF& rect) {
    if (!pen || !IsFinite(rect))
        return Fail(Status::InvalidParameter);
    RecordBox(int(DrawRecord::Op::Ellipse), rect, pen, nullptr);
    if (!Ready())
        return Fail(Status::WrongState);
    return Stroke(*pen, Shape{Shape::Kind::Ellipse, nullptr, 0, rect});
}

Status Graphics::DrawArc(const Pen* pen, const RectF& rect, float startAngle, float sweepAngle) {
    if (!pen || !IsFinite(rect) || !IsFinite(startAngle) || !IsFinite(sweepAngle))
        return Fail(Status::InvalidParameter);
    // RecordBox knows the corners but not the angles, so the record is complete only after these
    // lines.
    if (DrawRecord* r = RecordBox(int(DrawRecord::Op::Arc), rect, pen, nullptr)) {
        r->startAngle = startAngle;
        r->sweepAngle = sweepAngle;
    }
    if (!Ready())
        return Fail(Status::WrongState);
    return Stroke(*pen, Shape{Shape::Kind::Arc, nullptr, 0, rect, startAngle, sweepAngle});
}

Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path) {
    if (!pen || !path)
        return Fail(Status::InvalidParameter);
    // Points and path are copied only when someone records. The record gets a path of its own, as
    // the caller may change or destroy the given one.
    if (ActiveRecorder()) {
        const auto pts = PointsOf(*path);
        if (DrawRecord* r = Record(int(DrawRecord::Op::Path), pts.data(), int(pts.size()), pen, nullptr)) {
            r->path = std::make_shared<const GraphicsPath>(*path);
            r->fillMode = path->GetFillMode();
        }
    }
    if (!Ready())
        return Fail(Status::WrongState);
    return Stroke(*pen, Shape{Shape::Kind::Path, nullptr, 0, {}, 0, 0, path});
}

Status Graphics::FillPolygon(const Brush* brush, const PointF* points, int count, FillMode mode) {
    if (!brush || !points || count < 2 || !AllFinite(points, count))
        return Fail(Status::InvalidParameter);
    if (DrawRecord* r = Record(int(DrawRecord::Op::FillPolygon), points, count, nullptr, brush))
        r->fillMode = mode;
    if (!Ready())
        return Fail(Status::WrongState);
    return Fill(*brush, mode, Shape{Shape::Kind::Polygon, points, count});
}

Status Graphics::FillRectangle(const Brush* brush, const RectF& rect) {
    if (!brush || !IsFinite(rect))
        return Fail(Status::InvalidParameter);
    RecordBox(int(DrawRecord::Op::FillRectangle), rect, nullptr, brush);
    if (!Ready())
        return Fail(Status::WrongState);
    return Fill(*brush, FillMode::Alternate, Shape{Shape::Kind::Rectangle, nullptr, 0, rect});
}

Status Graphics::FillEllipse(const Brush* brush, const RectF& rect) {
    if (!brush || !IsFinite(rect))
        return Fail(Status::InvalidParameter);
    RecordBox(int(DrawRecord::Op::FillEllipse), rect, nullptr, brush);
    if (!Ready())
        return Fail(Status::WrongState);
    return Fill(*brush, FillMode::Alternate, Shape{Shape::Kind::Ellipse, nullptr, 0, rect});
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path) {
    if (!brush || !path)
        return Fail(Status::InvalidParameter);
    if (ActiveRecorder()) {
        const auto pts = PointsOf(*path);
        if (DrawRecord* r = Record(int(DrawRecord::Op::FillPath), pts.data(), int(pts.size()), nullptr, brush)) {
            r->path = std::make_shared<const GraphicsPath>(*path);
            r->fillMode = path->GetFillMode();
        }
    }
    if (!Ready())
        return Fail(Status::WrongState);
    return Fill(*brush, path->GetFillMode(), Shape{Shape::Kind::Path, nullptr, 0, {}, 0, 0, path});
}

Status Graphics::DrawString(std::wstring_view text, const Font* font, const RectF& layout,
                            const StringFormat* format, const Brush* brush) {
    if (!font || !brush || !IsFinite(layout))
        return Fail(Status::InvalidParameter);
    // A layout without size is a mere anchor and is logged as one point, otherwise as two opposite
    // corners.
    const PointF corners[2] = {{layout.X, layout.Y}, {layout.Right(), layout.Bottom()}};
    if (DrawRecord* r = Record(int(DrawRecord::Op::String), corners,
                               layout.Width != 0 || layout.Height != 0 ? 2 : 1, nullptr, brush)) {
        r->text = text;
        r->fontFamily = font->GetFamily().GetResolvedName();
        r->fontSize = font->EmSizeInWorld();
        r->fontStyle = font->GetStyle();
        if (format) {
            r->align = format->GetAlignment();
            r->lineAlign = format->GetLineAlignment();
            r->formatFlags = format->GetFormatFlags();
        }
    }
    if (!font->IsUsable())
        return Fail(Status::InvalidParameter);
    if (!Ready())
        return Fail(Status::WrongState);
    Impl& m = *impl_;
    const StringFormat plain;
    const StringFormat& f = format ? *format : plain;
    const FontFamily& family = font->GetFamily();
    const detail::FaceEntry& face = family.Face(font->GetStyle());
    const float em = font->EmSizeInWorld();
    const float lineHeight = font->GetHeight();
    // Text is cut at the layout box only if the box has an area and the format allows it; text at
    // a point runs free.
    const bool boxed = layout.Width > 0 && layout.Height > 0 && !(f.GetFormatFlags() & StringFormatFlagsNoClip);
    const size_t longest = m.SplitLines(text, family.IsSymbolFont());

    // Where the text goes is decided before it is measured: no line is wider than its characters at
    // the face's largest advance, and no glyph reaches an em beyond its line.
    const float total = lineHeight * float(m.lines.size());
    float top = layout.Y;
    if (f.GetLineAlignment() == StringAlignment::Center)
        top = layout.Y + (layout.Height - total) / 2;
    else if (f.GetLineAlignment() == StringAlignment::Far)
        top = layout.Y + layout.Height - total;
    // Ten characters at an em of 12 with a largest advance of 1 reach 10 * 12 * 1 + 12 = 132
    // units. The distance is taken on both sides, since the alignment may push the text either
    // way.
    const float reach = float(longest) * em * float(face.maxAdvance) + em;
    float left = layout.X - reach, right = layout.Right() + reach, bottom = top + total + em;
    // Moved up an em for glyphs that rise above their line, and only now, because `bottom` is
    // worked out from the true top.
    top -= em;
    if (boxed) {
        left = std::max(left, layout.X);
        right = std::min(right, layout.Right());
        top = std::max(top, layout.Y);
        bottom = std::min(bottom, layout.Bottom());
    }
    if (left >= right || top >= bottom)
        return Status::Ok;
    Box bound;
    AddRect(bound, m.device, RectF{left, top, right - left, bottom - top});
    const bool smooth = IsSmooth(smoothing_);
    ClipContext& clipped = m.Clipped(smooth);
    const Route route = m.RouteOf(clipped, bound.Grown(1.0), false);
    if (route == Route::Hidden)
        return Status::Ok;

    cairo_t* cr = route == Route::Free ? m.Unclipped(smooth).cr : clipped.cr;
    m.SetWorld(cr);
    cairo_set_font_face(cr, face.face);
    cairo_set_font_size(cr, em);
    const bool ruled = font->GetStyle() & (FontStyleUnderline | FontStyleStrikeout);
    // Plain near text needs no widths, so the glyph pass is skipped; rules need the width for
    // their length and the other alignments need it for their start.
    const bool measured = ruled || f.GetAlignment() != StringAlignment::Near;
    // Taken from the context after its matrix, face and size are set, since the scaled font
    // depends on all three.
    if (measured)
        m.Measure(cairo_get_scaled_font(cr));
    m.Place(layout, f, em, lineHeight, em * face.cellAscent / face.emHeight);

    if (boxed) {
        // The context is kept for later calls, so the cut at the layout box must be undone at the
        // end.
        cairo_save(cr);
        cairo_rectangle(cr, layout.X, layout.Y, layout.Width, layout.Height);
        cairo_clip(cr);
    }
    m.SetSource(cr, *brush);
    for (const LaidLine& line : m.lines) {
        if (measured) {
            // From the current point, as Cairo places text: it keeps that point on a 1/256 pixel grid.
            double x = 0, y = 0;
            cairo_move_to(cr, line.x, line.baseline);
            cairo_get_current_point(cr, &x, &y);
            cairo_glyph_t* glyphs = m.glyphs.data() + line.glyphStart;
            for (size_t i = 0; i < line.glyphCount; ++i) {
                // Measure placed the glyphs from the origin; they move to the start of their line
                // here, once, as the next text is measured afresh.
                glyphs[i].x += x;
                glyphs[i].y += y;
            }
            cairo_show_glyphs(cr, glyphs, int(line.glyphCount));
        } else {
            cairo_move_to(cr, line.x, line.baseline);
            cairo_show_text(cr, m.utf8.data() + line.offset);
        }
    }
    // cairo_show_text leaves a current point behind; the path is emptied so that it holds the
    // rules alone.
    cairo_new_path(cr);
    if (ruled) {
        for (const LaidLine& line : m.lines) {
            const auto rule = [&](double offset) {
                // Offsets are in ems above the baseline, so a negative underline position lies
                // below it. The bar is centred on the offset: with an em of 20 the strikeout runs
                // 6 units above the baseline. The minimum of 0.5 keeps rules from fading in small
                // text.
                const double thickness = std::max(face.underlineThickness * em, 0.5);
                cairo_rectangle(cr, line.x, line.baseline - offset * em - thickness / 2, line.width, thickness);
            };
            if (font->GetStyle() & FontStyleUnderline)
                rule(face.underlinePosition);
            if (font->GetStyle() & FontStyleStrikeout)
                rule(0.3);
        }
        cairo_fill(cr);
    }
    if (boxed)
        cairo_restore(cr);
    return Finish(cr);
}

Status Graphics::MeasureString(std::wstring_view text, const Font* font, const RectF& layout,
                               const StringFormat* format, RectF* box) {
    // Neither Ready nor a recorder is involved, so measuring also works on a graphics without
    // pixels.
    if (!font || !box || !IsFinite(layout) || !font->IsUsable())
        return Fail(Status::InvalidParameter);
    Impl& m = *impl_;
    const StringFormat plain;
    const FontFamily& family = font->GetFamily();
    const detail::FaceEntry& face = family.Face(font->GetStyle());
    const float em = font->EmSizeInWorld();
    m.SplitLines(text, family.IsSymbolFont());
    m.Measure(m.MeasureFontFor(face.face, em));
    *box = m.Place(layout, format ? *format : plain, em, font->GetHeight(), em * face.cellAscent / face.emHeight);
    return Status::Ok;
}

} // namespace plat::gfx
