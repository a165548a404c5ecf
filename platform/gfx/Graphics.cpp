#include "platform/gfx/Graphics.h"

#include "platform/gfx/Recorder.h"
#include "platform/gfx/detail/CairoPath.h"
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
namespace {

// Text in a layout box keeps this much room at its near and far side, as the displays' layouts
// were made with it.
constexpr float kTextPadding = 1.0f / 6.0f; // of the em size

// A mitred join reaches at most half the miter limit (10) in pen widths beyond its corner.
constexpr double kMiterReach = 5.0;

cairo_matrix_t ToCairo(const Matrix& m) {
    const auto& e = m.Elements();
    cairo_matrix_t c;
    cairo_matrix_init(&c, e[0], e[1], e[2], e[3], e[4], e[5]);
    return c;
}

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

uint32_t Premultiplied(Color c) {
    const uint32_t a = AlphaOf(c);
    const auto mul = [a](uint32_t v) { return (v * a + 127) / 255; };
    return (a << 24) | (mul(RedOf(c)) << 16) | (mul(GreenOf(c)) << 8) | mul(BlueOf(c));
}

// A box in device pixels.
struct Box {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool Meets(const Box& o) const { return x1 < o.x2 && o.x1 < x2 && y1 < o.y2 && o.y1 < y2; }
};

// The device box around world points, grown by `margin` device pixels.
Box DeviceBox(const Matrix& m, const PointF* points, int count, double margin) {
    const auto& e = m.Elements();
    Box b{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (int i = 0; i < count; ++i) {
        const double x = points[i].X * e[0] + points[i].Y * e[2] + e[4];
        const double y = points[i].X * e[1] + points[i].Y * e[3] + e[5];
        b.x1 = std::min(b.x1, x);
        b.y1 = std::min(b.y1, y);
        b.x2 = std::max(b.x2, x);
        b.y2 = std::max(b.y2, y);
    }
    return {b.x1 - margin, b.y1 - margin, b.x2 + margin, b.y2 + margin};
}

Box DeviceBox(const Matrix& m, const RectF& r, double margin) {
    const PointF corners[4] = {{r.X, r.Y}, {r.Right(), r.Y}, {r.Right(), r.Bottom()}, {r.X, r.Bottom()}};
    return DeviceBox(m, corners, 4, margin);
}

// How far a stroke of the pen reaches beyond its path, in device pixels: the Frobenius norm bounds
// how much the transform stretches the width, and a pixel more for smoothing.
double StrokeReach(const Pen& pen, const Matrix& m) {
    const auto& e = m.Elements();
    const double stretch = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2] + e[3] * e[3]);
    const double width = pen.GetWidth() > 0 ? pen.GetWidth() * stretch : 1.0;
    return kMiterReach * width + 1.0;
}

// ---- Clips -----------------------------------------------------------------------------------------
//
// A clip covers the whole pixels whose centres it holds. Cairo keeps such a clip exactly only as
// pixel boxes (a path clipped without smoothing loses the smoothing of straight lines drawn in it),
// so an area goes to Cairo as its boxes: a rectangle that stays upright as itself, any other shape
// rasterised once and kept for as long as the same region is set with the same transform.

// One mask byte per device pixel, rows of `stride` bytes, as Cairo's A8 images.
struct Mask {
    int width = 0, height = 0, stride = 0;
    std::vector<uint8_t> bytes;
    Mask(int w, int h, uint8_t fill)
        : width(w), height(h), stride(cairo_format_stride_for_width(CAIRO_FORMAT_A8, w)),
          bytes(size_t(stride) * size_t(h), fill) {}
    void Combine(const Mask& other, bool intersect) {
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = intersect ? std::min(bytes[i], other.bytes[i]) : std::max(bytes[i], other.bytes[i]);
    }
};

Mask Rasterize(const Region::Node& node, const Matrix& transform, int w, int h) {
    using K = Region::Node::Kind;
    switch (node.kind) {
    case K::Infinite:
        return Mask(w, h, 0xFF);
    case K::Empty:
        return Mask(w, h, 0);
    case K::Path: {
        Mask mask(w, h, 0);
        cairo_surface_t* s =
            cairo_image_surface_create_for_data(mask.bytes.data(), CAIRO_FORMAT_A8, w, h, mask.stride);
        cairo_t* cr = cairo_create(s);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        const cairo_matrix_t m = ToCairo(transform);
        cairo_set_matrix(cr, &m);
        detail::AppendPath(cr, node.path);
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
        Mask a = Rasterize(*node.left, transform, w, h);
        a.Combine(Rasterize(*node.right, transform, w, h), node.kind == K::Intersect);
        return a;
    }
    }
    return Mask(w, h, 0);
}

// The mask's pixels as device boxes: the runs of each row, merged into bands where rows repeat.
std::vector<cairo_rectangle_int_t> BoxesOf(const Mask& mask) {
    std::vector<cairo_rectangle_int_t> runs;
    for (int y = 0; y < mask.height; ++y) {
        const uint8_t* row = mask.bytes.data() + size_t(y) * size_t(mask.stride);
        for (int x = 0; x < mask.width;) {
            if (!row[x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < mask.width && row[x])
                ++x;
            runs.push_back({start, y, x - start, 1});
        }
    }
    cairo_region_t* region = cairo_region_create_rectangles(runs.data(), int(runs.size()));
    std::vector<cairo_rectangle_int_t> boxes(size_t(cairo_region_num_rectangles(region)));
    for (size_t i = 0; i < boxes.size(); ++i)
        cairo_region_get_rectangle(region, int(i), &boxes[i]);
    cairo_region_destroy(region);
    return boxes;
}

std::shared_ptr<const Region::Node> MakeNode(Region::Node::Kind kind, GraphicsPath path = GraphicsPath(),
                                             std::shared_ptr<const Region::Node> left = nullptr,
                                             std::shared_ptr<const Region::Node> right = nullptr) {
    return std::make_shared<const Region::Node>(Region::Node{kind, std::move(path), std::move(left), std::move(right)});
}

// The mask's pixels as an area of device rectangles.
ClipArea PixelArea(const Mask& mask) {
    GraphicsPath path(FillMode::Winding);
    for (const cairo_rectangle_int_t& r : BoxesOf(mask))
        path.AddRectangle(RectF{float(r.x), float(r.y), float(r.width), float(r.height)});
    return {path.IsEmpty() ? MakeNode(Region::Node::Kind::Empty) : MakeNode(Region::Node::Kind::Path, std::move(path)),
            Matrix()};
}

// Rectangles that the transform keeps upright: Cairo snaps them to pixel boxes itself.
bool IsUprightBoxes(const Region::Node& node, const Matrix& transform) {
    const auto& e = transform.Elements();
    if (node.kind != Region::Node::Kind::Path || !((e[1] == 0 && e[2] == 0) || (e[0] == 0 && e[3] == 0)))
        return false;
    for (const auto& element : node.path.Elements())
        if (element.kind != GraphicsPath::Element::Kind::Rectangle)
            return false;
    return true;
}

// The areas a region makes with a transform: one per operand of its intersections.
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

Mask RasterizeAreas(const ClipAreas& areas, int w, int h) {
    Mask mask(w, h, 0xFF);
    for (const ClipArea& a : areas)
        mask.Combine(Rasterize(*a.region, a.transform, w, h), true);
    return mask;
}

// A rasterised area, kept with its region so that the region cannot go and another take its address.
struct RasterEntry {
    std::shared_ptr<const Region::Node> region;
    Matrix transform;
    int width = 0, height = 0;
    std::vector<cairo_rectangle_int_t> boxes;
};
constexpr size_t kRasterEntries = 24;

struct Level {
    GraphicsContainer id = 0;
    Matrix base;  // world to device of the enclosing container at the time this one began
    Matrix local; // this container's own world transform
    bool clipped = false; // the container has a clip of its own: the intersection of `clip`
    ClipAreas clip;
};

// One line of a text: its UTF-8 in the text buffer, where it goes, and its glyphs once measured.
struct LaidLine {
    size_t offset = 0; // into the UTF-8 buffer, terminated there
    size_t glyphStart = 0, glyphCount = 0;
    float width = 0, x = 0, baseline = 0;
};

// A font at an identity transform, for measuring without a surface.
struct MeasureFont {
    cairo_font_face_t* face;
    float em;
    cairo_scaled_font_t* font;
};
constexpr size_t kMeasureFonts = 32;

// Surfaces whose graphics log into a recorder, whoever made the graphics.
std::mutex gContextMutex;
std::vector<std::pair<HDC, Recorder*>> gContextRecorders;
std::atomic<int> gContextRecorderCount{0};

} // namespace

void RecordContext(HDC dc, Recorder* recorder) {
    std::lock_guard lock(gContextMutex);
    std::erase_if(gContextRecorders, [dc](const auto& e) { return e.first == dc; });
    if (recorder)
        gContextRecorders.emplace_back(dc, recorder);
    gContextRecorderCount = int(gContextRecorders.size());
}

struct Graphics::Impl {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    DeviceContext made{}; // the context fields the surface was made for
    std::vector<Level> levels{Level{}};
    GraphicsContainer nextId = 1;
    Matrix device;                         // world to device, through every open container
    std::shared_ptr<const ClipAreas> clip; // the areas of every container; null: no clip
    // Cairo's saved states follow the containers: state i (i saves deep) holds the clips of
    // containers 0..i, so ending a container restores its outer clip without setting it again.
    int depth = 0;
    size_t dirtyFrom = 0; // the first container whose clip Cairo does not hold yet
    std::vector<RasterEntry> rasters;
    Box visible; // what the clip leaves of the surface; drawing wholly outside it is skipped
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
    void DropSurface() {
        if (cr)
            cairo_destroy(cr);
        if (surface)
            cairo_surface_destroy(surface);
        cr = nullptr;
        surface = nullptr;
    }
    void DropMeasureFonts() {
        for (const MeasureFont& f : measureFonts)
            cairo_scaled_font_destroy(f.font);
        measureFonts.clear();
    }
    void InitContext(bool smooth) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        cairo_set_miter_limit(cr, 10.0);
        SetQuality(smooth);
        depth = 0;
        dirtyFrom = 0;
    }
    // Smoothing and font options live in Cairo's saved states: set again after a restore.
    void SetQuality(bool smooth) {
        cairo_set_font_options(cr, fontOptions);
        cairo_set_antialias(cr, smooth ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    }
    void UpdateDevice() {
        device = levels.back().local;
        device.Multiply(levels.back().base, MatrixOrder::Append);
    }
    void SetWorld() {
        const cairo_matrix_t m = ToCairo(device);
        cairo_set_matrix(cr, &m);
    }
    // The areas of every container, as a recorder reports them.
    void UpdateClip() {
        auto all = std::make_shared<ClipAreas>();
        bool clipped = false;
        for (const Level& l : levels) {
            if (!l.clipped)
                continue;
            clipped = true;
            all->insert(all->end(), l.clip.begin(), l.clip.end());
        }
        clip = clipped ? std::move(all) : nullptr;
    }
    void MarkDirty(size_t level) { dirtyFrom = std::min(dirtyFrom, level); }
    bool IsSynced() const { return dirtyFrom >= levels.size(); }

    const std::vector<cairo_rectangle_int_t>& RasterOf(const ClipArea& area) {
        const int w = made.width, h = made.height;
        for (size_t i = 0; i < rasters.size(); ++i) {
            const RasterEntry& e = rasters[i];
            if (e.region == area.region && e.width == w && e.height == h && e.transform == area.transform) {
                std::rotate(rasters.begin(), rasters.begin() + std::ptrdiff_t(i), rasters.begin() + std::ptrdiff_t(i) + 1);
                return rasters.front().boxes;
            }
        }
        if (rasters.size() == kRasterEntries)
            rasters.pop_back();
        rasters.insert(rasters.begin(),
                       RasterEntry{area.region, area.transform, w, h, BoxesOf(Rasterize(*area.region, area.transform, w, h))});
        return rasters.front().boxes;
    }
    // Narrows Cairo's clip to the areas; smoothing is off meanwhile, so rectangles snap to pixels.
    void ClipTo(const ClipAreas& areas, bool smooth) {
        using K = Region::Node::Kind;
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        for (const ClipArea& a : areas) {
            const Region::Node& node = *a.region;
            cairo_new_path(cr);
            if (node.kind == K::Infinite)
                continue;
            if (node.kind == K::Empty) {
                cairo_clip(cr);
                continue;
            }
            if (IsUprightBoxes(node, a.transform)) {
                const cairo_matrix_t m = ToCairo(a.transform);
                cairo_set_matrix(cr, &m);
                detail::AppendPath(cr, node.path);
                cairo_identity_matrix(cr);
                cairo_set_fill_rule(cr, node.path.GetFillMode() == FillMode::Winding ? CAIRO_FILL_RULE_WINDING
                                                                                     : CAIRO_FILL_RULE_EVEN_ODD);
            } else {
                cairo_identity_matrix(cr);
                for (const cairo_rectangle_int_t& r : RasterOf(a))
                    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            }
            cairo_clip(cr);
        }
        cairo_set_antialias(cr, smooth ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
        UpdateVisible();
    }
    void UpdateVisible() {
        cairo_identity_matrix(cr);
        Box b;
        cairo_clip_extents(cr, &b.x1, &b.y1, &b.x2, &b.y2);
        visible = {std::max(b.x1, 0.0), std::max(b.y1, 0.0), std::min(b.x2, double(made.width)),
                   std::min(b.y2, double(made.height))};
    }
    // Brings Cairo's saved states in line with the containers from the first that changed.
    void Sync(bool smooth) {
        if (IsSynced())
            return;
        const size_t first = dirtyFrom;
        const int keep = first == 0 ? 0 : int(first) - 1;
        while (depth > keep) {
            cairo_restore(cr);
            --depth;
        }
        if (first == 0)
            cairo_reset_clip(cr);
        SetQuality(smooth);
        for (size_t i = first; i < levels.size(); ++i) {
            if (i > 0) {
                cairo_save(cr);
                ++depth;
            }
            if (levels[i].clipped)
                ClipTo(levels[i].clip, smooth);
        }
        UpdateVisible();
        dirtyFrom = levels.size();
    }
    cairo_scaled_font_t* MeasureFontFor(cairo_font_face_t* face, float em) {
        for (const MeasureFont& f : measureFonts)
            if (f.face == face && f.em == em)
                return f.font;
        if (measureFonts.size() == kMeasureFonts) {
            cairo_scaled_font_destroy(measureFonts.front().font);
            measureFonts.erase(measureFonts.begin());
        }
        cairo_matrix_t size, identity;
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
            line.width = float(ext.x_advance);
            used += size_t(count);
        }
    }

    // Places the lines in the layout box as the format says; the box the text takes.
    RectF Place(const RectF& layout, const StringFormat& format, float em, float lineHeight, float ascent) {
        const float pad = em * kTextPadding;
        const float total = lineHeight * float(lines.size());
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
        return {xOf(widest) - pad, top, widest + 2 * pad, total};
    }
};

Graphics::Graphics(HDC dc) : dc_(dc), impl_(std::make_unique<Impl>()) {
    if (!Ready())
        last_ = Status::InvalidParameter;
}

Graphics::~Graphics() = default;

Recorder* Graphics::ActiveRecorder() const {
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
    const bool valid = dc_ && dc_->pixels && dc_->width > 0 && dc_->height > 0 && dc_->width <= 32767 &&
                       dc_->height <= 32767 && dc_->stride % 4 == 0 && dc_->stride / 4 >= dc_->width;
    if (!valid) {
        m.DropSurface();
        return false;
    }
    if (!m.cr || m.made.pixels != dc_->pixels || m.made.width != dc_->width || m.made.height != dc_->height ||
        m.made.stride != dc_->stride) {
        m.DropSurface();
        m.made = *dc_;
        m.surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(dc_->pixels),
                                                        CAIRO_FORMAT_ARGB32, dc_->width, dc_->height,
                                                        dc_->stride);
        m.cr = cairo_create(m.surface);
        m.InitContext(IsSmooth(smoothing_));
    }
    m.Sync(IsSmooth(smoothing_));
    return true;
}

Status Graphics::Finish() {
    Impl& m = *impl_;
    if (cairo_status(m.cr) == CAIRO_STATUS_SUCCESS)
        return Status::Ok;
    // Cairo's errors are sticky: start a fresh context so that later drawing works again.
    cairo_destroy(m.cr);
    m.cr = cairo_create(m.surface);
    m.InitContext(IsSmooth(smoothing_));
    return Fail(Status::GenericError);
}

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
    if (Recorder* recorder = ActiveRecorder()) {
        DrawRecord r{DrawRecord::Op::Clear};
        r.brush = color;
        r.clip = impl_->clip;
        recorder->Add(std::move(r));
    }
    if (!Ready())
        return Fail(Status::WrongState);
    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    SetSourceColor(cr, color);
    cairo_paint(cr);
    cairo_restore(cr);
    return Finish();
}

Status Graphics::SetSmoothingMode(SmoothingMode mode) {
    if (mode == SmoothingMode::Invalid || int(mode) < 0 || int(mode) > int(SmoothingMode::AntiAlias))
        return Fail(Status::InvalidParameter);
    smoothing_ = mode;
    if (impl_->cr)
        cairo_set_antialias(impl_->cr, IsSmooth(mode) ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    return Status::Ok;
}

Status Graphics::SetTextRenderingHint(TextRenderingHint hint) {
    if (int(hint) < 0 || int(hint) > int(TextRenderingHint::ClearTypeGridFit))
        return Fail(Status::InvalidParameter);
    if (hint == textHint_)
        return Status::Ok;
    textHint_ = hint;
    const bool bilevel =
        hint == TextRenderingHint::SingleBitPerPixel || hint == TextRenderingHint::SingleBitPerPixelGridFit;
    // Subpixel text would fringe once the host composes the surface, so ClearType draws grey too.
    const cairo_antialias_t antialias = bilevel ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY;
    if (cairo_font_options_get_antialias(impl_->fontOptions) == antialias)
        return Status::Ok;
    cairo_font_options_set_antialias(impl_->fontOptions, antialias);
    impl_->DropMeasureFonts();
    if (impl_->cr)
        cairo_set_font_options(impl_->cr, impl_->fontOptions);
    return Status::Ok;
}

Status Graphics::ApplyTransform(const Matrix& next) {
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
    if (m.cr) {
        m.Sync(IsSmooth(smoothing_));
        cairo_save(m.cr);
        ++m.depth;
    }
    const bool synced = m.IsSynced();
    Level level;
    level.id = m.nextId++;
    level.base = m.device;
    m.levels.push_back(std::move(level));
    if (synced && m.cr)
        m.dirtyFrom = m.levels.size();
    m.UpdateDevice();
    return m.levels.back().id;
}

Status Graphics::EndContainer(GraphicsContainer container) {
    Impl& m = *impl_;
    auto& levels = m.levels;
    const auto it = std::find_if(levels.begin() + 1, levels.end(),
                                 [container](const Level& l) { return l.id == container; });
    if (it == levels.end())
        return Fail(Status::InvalidParameter);
    const bool clipped = std::any_of(it, levels.end(), [](const Level& l) { return l.clipped; });
    const size_t kept = size_t(it - levels.begin());
    levels.erase(it, levels.end());
    if (m.cr) {
        const int restored = m.depth;
        while (m.depth > int(kept) - 1) {
            cairo_restore(m.cr);
            --m.depth;
        }
        if (restored != m.depth) {
            m.SetQuality(IsSmooth(smoothing_));
            m.UpdateVisible();
        }
    }
    m.dirtyFrom = std::min(m.dirtyFrom, levels.size());
    m.UpdateDevice();
    if (clipped)
        m.UpdateClip();
    return Status::Ok;
}

Status Graphics::SetClipRegion(const Region& region, CombineMode mode) {
    if (int(mode) < 0 || int(mode) > int(CombineMode::Union))
        return Fail(Status::InvalidParameter);
    Impl& m = *impl_;
    Level& level = m.levels.back();
    const size_t index = m.levels.size() - 1;
    const Matrix& device = m.device;
    if (mode == CombineMode::Union && !level.clipped)
        return Status::Ok; // a container without a clip of its own already shows everything
    if (mode == CombineMode::Intersect && level.clipped) {
        const size_t before = level.clip.size();
        AddAreas(region.SharedRoot(), device, level.clip);
        // A clip narrowed in the present state needs nothing undone.
        if (m.cr && m.IsSynced()) {
            const ClipAreas added(level.clip.begin() + std::ptrdiff_t(before), level.clip.end());
            m.ClipTo(added, IsSmooth(smoothing_));
        } else {
            m.MarkDirty(index);
        }
        m.UpdateClip();
        return Status::Ok;
    }
    if (mode != CombineMode::Union) {
        level.clip.clear();
        level.clipped = !region.IsInfinite();
        AddAreas(region.SharedRoot(), device, level.clip);
    } else if (region.IsInfinite()) {
        level.clip.clear();
        level.clipped = false;
    } else if (level.clip.size() == 1 && level.clip[0].transform == device) {
        const auto joined =
            MakeNode(Region::Node::Kind::Union, GraphicsPath(), level.clip[0].region, region.SharedRoot());
        level.clip = {ClipArea{joined, device}};
    } else {
        const int w = std::max(m.made.width, dc_ ? dc_->width : 0);
        const int h = std::max(m.made.height, dc_ ? dc_->height : 0);
        if (w <= 0 || h <= 0)
            return Status::Ok;
        Mask mask = RasterizeAreas(level.clip, w, h);
        mask.Combine(Rasterize(region.Root(), device, w, h), false);
        level.clip = {PixelArea(mask)};
    }
    m.MarkDirty(index);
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
    for (const ClipArea& a : *impl_->clip)
        if (a.region->kind == Region::Node::Kind::Empty)
            return true;
    if (!const_cast<Graphics*>(this)->Ready())
        return false;
    const Box& v = impl_->visible;
    return v.x2 <= v.x1 || v.y2 <= v.y1;
}

Status Graphics::StrokeCurrent(const Pen& pen) {
    Impl& m = *impl_;
    cairo_t* cr = m.cr;
    SetSourceColor(cr, pen.GetColor());
    // Width 0 is the thinnest line the device shows: one pixel whatever the transform.
    const double width = pen.GetWidth() > 0 ? pen.GetWidth() : 1.0;
    if (pen.GetWidth() <= 0)
        cairo_identity_matrix(cr);
    const auto& pattern = pen.GetDashPattern();
    m.dashes.assign(pattern.begin(), pattern.end());
    for (double& d : m.dashes)
        d *= width;
    cairo_set_dash(cr, m.dashes.data(), int(m.dashes.size()), 0);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    return Finish();
}

void Graphics::SetSource(const Brush& brush) {
    Impl& m = *impl_;
    cairo_t* cr = m.cr;
    if (brush.GetKind() == Brush::Kind::Solid) {
        SetSourceColor(cr, static_cast<const SolidBrush&>(brush).GetColor());
        return;
    }
    const auto& hatch = static_cast<const HatchBrush&>(brush);
    if (!m.hatch || m.hatchRows != hatch.Rows() || m.hatchFore != hatch.GetForegroundColor() ||
        m.hatchBack != hatch.GetBackgroundColor() || !(m.hatchDevice == m.device)) {
        if (m.hatch)
            cairo_pattern_destroy(m.hatch);
        cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
        cairo_surface_flush(tile);
        unsigned char* data = cairo_image_surface_get_data(tile);
        const int stride = cairo_image_surface_get_stride(tile);
        const uint32_t fore = Premultiplied(hatch.GetForegroundColor());
        const uint32_t back = Premultiplied(hatch.GetBackgroundColor());
        for (int y = 0; y < 8; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
            for (int x = 0; x < 8; ++x)
                row[x] = (hatch.Rows()[y] & (0x80 >> x)) ? fore : back;
        }
        cairo_surface_mark_dirty(tile);
        m.hatch = cairo_pattern_create_for_surface(tile);
        cairo_surface_destroy(tile);
        cairo_pattern_set_extend(m.hatch, CAIRO_EXTEND_REPEAT);
        cairo_pattern_set_filter(m.hatch, CAIRO_FILTER_NEAREST);
        // Pattern space is device space: the tiles stay on the pixel grid under any world transform.
        const cairo_matrix_t device = ToCairo(m.device);
        cairo_pattern_set_matrix(m.hatch, &device);
        m.hatchRows = hatch.Rows();
        m.hatchFore = hatch.GetForegroundColor();
        m.hatchBack = hatch.GetBackgroundColor();
        m.hatchDevice = m.device;
    }
    cairo_set_source(cr, m.hatch);
}

Status Graphics::FillCurrent(const Brush& brush, FillMode mode) {
    cairo_t* cr = impl_->cr;
    cairo_set_fill_rule(cr, mode == FillMode::Winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    SetSource(brush);
    cairo_fill(cr);
    return Finish();
}

Status Graphics::DrawLine(const Pen* pen, float x1, float y1, float x2, float y2) {
    const PointF pts[2] = {{x1, y1}, {x2, y2}};
    if (!pen || !AllFinite(pts, 2))
        return Fail(Status::InvalidParameter);
    Record(int(DrawRecord::Op::Line), pts, 2, pen, nullptr);
    if (!Ready())
        return Fail(Status::WrongState);
    if (!DeviceBox(impl_->device, pts, 2, StrokeReach(*pen, impl_->device)).Meets(impl_->visible))
        return Status::Ok;
    impl_->SetWorld();
    detail::AppendPolygon(impl_->cr, pts, 2, false);
    return StrokeCurrent(*pen);
}

Status Graphics::DrawLines(const Pen* pen, const PointF* points, int count) {
    if (!pen || !points || count < 2 || !AllFinite(points, count))
        return Fail(Status::InvalidParameter);
    Record(int(DrawRecord::Op::Lines), points, count, pen, nullptr);
    if (!Ready())
        return Fail(Status::WrongState);
    if (!DeviceBox(impl_->device, points, count, StrokeReach(*pen, impl_->device)).Meets(impl_->visible))
        return Status::Ok;
    impl_->SetWorld();
    detail::AppendPolygon(impl_->cr, points, count, false);
    return StrokeCurrent(*pen);
}

Status Graphics::DrawPolygon(const Pen* pen, const PointF* points, int count) {
    if (!pen || !points || count < 2 || !AllFinite(points, count))
        return Fail(Status::InvalidParameter);
    Record(int(DrawRecord::Op::Polygon), points, count, pen, nullptr);
    if (!Ready())
        return Fail(Status::WrongState);
    if (!DeviceBox(impl_->device, points, count, StrokeReach(*pen, impl_->device)).Meets(impl_->visible))
        return Status::Ok;
    impl_->SetWorld();
    detail::AppendPolygon(impl_->cr, points, count, true);
    return StrokeCurrent(*pen);
}

Status Graphics::DrawRectangle(const Pen* pen, const RectF& rect) {
    if (!pen || !IsFinite(rect))
        return Fail(Status::InvalidParameter);
    RecordBox(int(DrawRecord::Op::Rectangle), rect, pen, nullptr);
    if (!Ready())
        return Fail(Status::WrongState);
    if (!DeviceBox(impl_->device, rect, StrokeReach(*pen, impl_->device)).Meets(impl_->visible))
        return Status::Ok;
    impl_->SetWorld();
    cairo_rectangle(impl_->cr, rect.X, rect.Y, rect.Width, rect.Height);
    return StrokeCurrent(*pen);
}

Status Graphics::DrawEllipse(const Pen* pen, const RectF& rect) {
    if (!pen || !IsFinite(rect))
        return Fail(Status::InvalidParameter);
    RecordBox(int(DrawRecord::Op::Ellipse), rect, pen, nullptr);
    if (!Ready())
        return Fail(Status::WrongState);
    if (!DeviceBox(impl_->device, rect, StrokeReach(*pen, impl_->device)).Meets(impl_->visible))
        return Status::Ok;
    impl_->SetWorld();
    cairo_new_path(impl_->cr);
    detail::AppendEllipse(impl_->cr, rect);
    return StrokeCurrent(*pen);
}

Status Graphics::DrawArc(const Pen* pen, const RectF& rect, float startAngle, float sweepAngle) {
    if (!pen || !IsFinite(rect) || !IsFinite(startAngle) || !IsFinite(sweepAngle))
        return Fail(Status::InvalidParameter);
    if (DrawRecord* r = RecordBox(int(DrawRecord::Op::Arc), rect, pen, nullptr)) {
        r->startAngle = startAngle;
        r->sweepAngle = sweepAngle;
    }
    if (!Ready())
        return Fail(Status::WrongState);
    if (!DeviceBox(impl_->device, rect, StrokeReach(*pen, impl_->device)).Meets(impl_->visible))
        return Status::Ok;
    impl_->SetWorld();
    cairo_new_path(impl_->cr);
    detail::AppendArc(impl_->cr, rect, startAngle, sweepAngle, false);
    return StrokeCurrent(*pen);
}

namespace {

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

// The device box around a path: its points and the boxes of its arcs, rectangles and ellipses.
Box PathBox(const Matrix& m, const GraphicsPath& path, double margin) {
    Box b{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    const auto add = [&b](const Box& part) {
        b = {std::min(b.x1, part.x1), std::min(b.y1, part.y1), std::max(b.x2, part.x2), std::max(b.y2, part.y2)};
    };
    for (const auto& e : path.Elements()) {
        if (!e.points.empty())
            add(DeviceBox(m, e.points.data(), int(e.points.size()), margin));
        if (e.rect.Width > 0 || e.rect.Height > 0)
            add(DeviceBox(m, e.rect, margin));
    }
    return b;
}

} // namespace

Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path) {
    if (!pen || !path)
        return Fail(Status::InvalidParameter);
    if (ActiveRecorder()) {
        const auto pts = PointsOf(*path);
        if (DrawRecord* r = Record(int(DrawRecord::Op::Path), pts.data(), int(pts.size()), pen, nullptr)) {
            r->path = std::make_shared<const GraphicsPath>(*path);
            r->fillMode = path->GetFillMode();
        }
    }
    if (!Ready())
        return Fail(Status::WrongState);
    if (!PathBox(impl_->device, *path, StrokeReach(*pen, impl_->device)).Meets(impl_->visible))
        return Status::Ok;
    impl_->SetWorld();
    cairo_new_path(impl_->cr);
    detail::AppendPath(impl_->cr, *path);
    return StrokeCurrent(*pen);
}

Status Graphics::FillPolygon(const Brush* brush, const PointF* points, int count, FillMode mode) {
    if (!brush || !points || count < 2 || !AllFinite(points, count))
        return Fail(Status::InvalidParameter);
    if (DrawRecord* r = Record(int(DrawRecord::Op::FillPolygon), points, count, nullptr, brush))
        r->fillMode = mode;
    if (!Ready())
        return Fail(Status::WrongState);
    if (!DeviceBox(impl_->device, points, count, 1.0).Meets(impl_->visible))
        return Status::Ok;
    impl_->SetWorld();
    detail::AppendPolygon(impl_->cr, points, count, true);
    return FillCurrent(*brush, mode);
}

Status Graphics::FillRectangle(const Brush* brush, const RectF& rect) {
    if (!brush || !IsFinite(rect))
        return Fail(Status::InvalidParameter);
    RecordBox(int(DrawRecord::Op::FillRectangle), rect, nullptr, brush);
    if (!Ready())
        return Fail(Status::WrongState);
    if (!DeviceBox(impl_->device, rect, 1.0).Meets(impl_->visible))
        return Status::Ok;
    impl_->SetWorld();
    cairo_rectangle(impl_->cr, rect.X, rect.Y, rect.Width, rect.Height);
    return FillCurrent(*brush, FillMode::Alternate);
}

Status Graphics::FillEllipse(const Brush* brush, const RectF& rect) {
    if (!brush || !IsFinite(rect))
        return Fail(Status::InvalidParameter);
    RecordBox(int(DrawRecord::Op::FillEllipse), rect, nullptr, brush);
    if (!Ready())
        return Fail(Status::WrongState);
    if (!DeviceBox(impl_->device, rect, 1.0).Meets(impl_->visible))
        return Status::Ok;
    impl_->SetWorld();
    cairo_new_path(impl_->cr);
    detail::AppendEllipse(impl_->cr, rect);
    return FillCurrent(*brush, FillMode::Alternate);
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
    if (!PathBox(impl_->device, *path, 1.0).Meets(impl_->visible))
        return Status::Ok;
    impl_->SetWorld();
    cairo_new_path(impl_->cr);
    detail::AppendPath(impl_->cr, *path);
    return FillCurrent(*brush, path->GetFillMode());
}

Status Graphics::DrawString(std::wstring_view text, const Font* font, const RectF& layout,
                            const StringFormat* format, const Brush* brush) {
    if (!font || !brush || !IsFinite(layout))
        return Fail(Status::InvalidParameter);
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
    const bool boxed = layout.Width > 0 && layout.Height > 0 && !(f.GetFormatFlags() & StringFormatFlagsNoClip);
    const size_t longest = m.SplitLines(text, family.IsSymbolFont());

    // Text wholly outside what the clip shows is skipped before it is measured: no line is wider
    // than its characters at the face's largest advance, and no glyph reaches an em beyond its line.
    const float total = lineHeight * float(m.lines.size());
    float top = layout.Y;
    if (f.GetLineAlignment() == StringAlignment::Center)
        top = layout.Y + (layout.Height - total) / 2;
    else if (f.GetLineAlignment() == StringAlignment::Far)
        top = layout.Y + layout.Height - total;
    const float reach = float(longest) * em * float(face.maxAdvance) + em;
    float left = layout.X - reach, right = layout.Right() + reach, bottom = top + total + em;
    top -= em;
    if (boxed) {
        left = std::max(left, layout.X);
        right = std::min(right, layout.Right());
        top = std::max(top, layout.Y);
        bottom = std::min(bottom, layout.Bottom());
    }
    if (left >= right || top >= bottom || !DeviceBox(m.device, RectF{left, top, right - left, bottom - top}, 1.0).Meets(impl_->visible))
        return Status::Ok;

    cairo_t* cr = m.cr;
    m.SetWorld();
    cairo_set_font_face(cr, face.face);
    cairo_set_font_size(cr, em);
    const bool ruled = font->GetStyle() & (FontStyleUnderline | FontStyleStrikeout);
    const bool measured = ruled || f.GetAlignment() != StringAlignment::Near;
    if (measured)
        m.Measure(cairo_get_scaled_font(cr));
    m.Place(layout, f, em, lineHeight, em * face.cellAscent / face.emHeight);

    if (boxed) {
        cairo_save(cr);
        cairo_rectangle(cr, layout.X, layout.Y, layout.Width, layout.Height);
        cairo_clip(cr);
    }
    SetSource(*brush);
    for (const LaidLine& line : m.lines) {
        if (measured) {
            // From the current point, as Cairo places text: it keeps that point on a 1/256 pixel grid.
            double x = 0, y = 0;
            cairo_move_to(cr, line.x, line.baseline);
            cairo_get_current_point(cr, &x, &y);
            cairo_glyph_t* glyphs = m.glyphs.data() + line.glyphStart;
            for (size_t i = 0; i < line.glyphCount; ++i) {
                glyphs[i].x += x;
                glyphs[i].y += y;
            }
            cairo_show_glyphs(cr, glyphs, int(line.glyphCount));
        } else {
            cairo_move_to(cr, line.x, line.baseline);
            cairo_show_text(cr, m.utf8.data() + line.offset);
        }
    }
    cairo_new_path(cr);
    if (ruled) {
        for (const LaidLine& line : m.lines) {
            const auto rule = [&](double offset) {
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
    return Finish();
}

Status Graphics::MeasureString(std::wstring_view text, const Font* font, const RectF& layout,
                               const StringFormat* format, RectF* box) {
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
