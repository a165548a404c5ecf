#include "platform/gfx/Graphics.h"

#include "platform/gfx/Recorder.h"
#include "platform/gfx/detail/CairoPath.h"
#include "platform/gfx/detail/FaceEntry.h"
#include "platform/gfx/detail/Text.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace plat::gfx {
namespace {

// Text in a layout box keeps this much room at its near and far side, as the displays' layouts
// were made with it.
constexpr float kTextPadding = 1.0f / 6.0f; // of the em size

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

void SetSourceColor(cairo_t* cr, Color c) {
    cairo_set_source_rgba(cr, RedOf(c) / 255.0, GreenOf(c) / 255.0, BlueOf(c) / 255.0, AlphaOf(c) / 255.0);
}

uint32_t Premultiplied(Color c) {
    const uint32_t a = AlphaOf(c);
    const auto mul = [a](uint32_t v) { return (v * a + 127) / 255; };
    return (a << 24) | (mul(RedOf(c)) << 16) | (mul(GreenOf(c)) << 8) | mul(BlueOf(c));
}

// One mask byte per device pixel, rows of `stride` bytes, as Cairo's A8 images.
struct Mask {
    int width = 0, height = 0, stride = 0;
    std::vector<uint8_t> bytes;
    Mask(int w, int h, uint8_t fill)
        : width(w), height(h), stride(cairo_format_stride_for_width(CAIRO_FORMAT_A8, w)),
          bytes(size_t(stride) * size_t(h), fill) {}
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
        // Clips cover whole pixels, so the region's pixels are those whose centres it holds.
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
        const Mask b = Rasterize(*node.right, transform, w, h);
        for (size_t i = 0; i < a.bytes.size(); ++i)
            a.bytes[i] = node.kind == K::Intersect ? std::min(a.bytes[i], b.bytes[i])
                                                   : std::max(a.bytes[i], b.bytes[i]);
        return a;
    }
    }
    return Mask(w, h, 0);
}

cairo_region_t* MaskToRegion(const Mask& mask) {
    std::vector<cairo_rectangle_int_t> rects;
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
            rects.push_back({start, y, x - start, 1});
        }
    }
    return cairo_region_create_rectangles(rects.data(), int(rects.size()));
}

struct Level {
    GraphicsContainer id = 0;
    Matrix base;  // world to device of the enclosing container at the time this one began
    Matrix local; // this container's own world transform
    cairo_region_t* clip = nullptr; // device pixels; null: no clip of its own
};

struct LaidLine {
    std::string utf8;
    float x = 0, baseline = 0, width = 0;
};

} // namespace

struct Graphics::Impl {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    DeviceContext made{}; // the context fields the surface was made for
    std::vector<Level> levels{Level{}};
    GraphicsContainer nextId = 1;
    cairo_region_t* effectiveClip = nullptr;
    bool clipDirty = true;
    cairo_font_options_t* fontOptions = cairo_font_options_create();
    cairo_surface_t* scratchSurface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* scratch = cairo_create(scratchSurface);

    Impl() {
        cairo_font_options_set_hint_style(fontOptions, CAIRO_HINT_STYLE_NONE);
        // Advances that scale linearly keep measured layouts valid at every world scale.
        cairo_font_options_set_hint_metrics(fontOptions, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(fontOptions, CAIRO_ANTIALIAS_GRAY);
        cairo_set_font_options(scratch, fontOptions);
    }
    ~Impl() {
        DropSurface();
        for (auto& l : levels)
            if (l.clip)
                cairo_region_destroy(l.clip);
        if (effectiveClip)
            cairo_region_destroy(effectiveClip);
        cairo_destroy(scratch);
        cairo_surface_destroy(scratchSurface);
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
    Matrix Device() const {
        Matrix m = levels.back().local;
        m.Multiply(levels.back().base, MatrixOrder::Append);
        return m;
    }
    void SetWorld() {
        const cairo_matrix_t m = ToCairo(Device());
        cairo_set_matrix(cr, &m);
    }
    void UpdateEffectiveClip() {
        if (effectiveClip)
            cairo_region_destroy(effectiveClip);
        effectiveClip = nullptr;
        for (const auto& l : levels) {
            if (!l.clip)
                continue;
            if (!effectiveClip)
                effectiveClip = cairo_region_copy(l.clip);
            else
                cairo_region_intersect(effectiveClip, l.clip);
        }
    }
    void ApplyClip() {
        cairo_reset_clip(cr);
        if (effectiveClip) {
            cairo_identity_matrix(cr);
            cairo_new_path(cr);
            const int n = cairo_region_num_rectangles(effectiveClip);
            for (int i = 0; i < n; ++i) {
                cairo_rectangle_int_t r;
                cairo_region_get_rectangle(effectiveClip, i, &r);
                cairo_rectangle(cr, r.x, r.y, r.width, r.height);
            }
            cairo_clip(cr);
        }
        clipDirty = false;
    }
};

Graphics::Graphics(HDC dc) : dc_(dc), impl_(std::make_unique<Impl>()) {
    if (!Ready())
        last_ = Status::InvalidParameter;
}

Graphics::~Graphics() = default;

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
        cairo_set_font_options(m.cr, m.fontOptions);
        SetSmoothingMode(smoothing_);
        m.clipDirty = true;
    }
    if (m.clipDirty)
        m.ApplyClip();
    return true;
}

Status Graphics::Finish() {
    Impl& m = *impl_;
    if (cairo_status(m.cr) == CAIRO_STATUS_SUCCESS)
        return Status::Ok;
    // Cairo's errors are sticky: start a fresh context so that later drawing works again.
    cairo_destroy(m.cr);
    m.cr = cairo_create(m.surface);
    cairo_set_font_options(m.cr, m.fontOptions);
    SetSmoothingMode(smoothing_);
    m.clipDirty = true;
    return Fail(Status::GenericError);
}

DrawRecord* Graphics::Record(int op, const PointF* points, int count, const Pen* pen, const Brush* brush) {
    if (!recorder_)
        return nullptr;
    DrawRecord r{DrawRecord::Op(op)};
    const Matrix device = impl_->Device();
    for (int i = 0; i < count; ++i)
        r.points.push_back(device.Transform(points[i]));
    if (pen) {
        r.pen = pen->GetColor();
        r.penWidth = pen->GetWidth();
    }
    if (brush)
        r.brush = brush->GetRecordColor();
    return recorder_->Add(std::move(r));
}

DrawRecord* Graphics::RecordBox(int op, const RectF& b, const Pen* pen, const Brush* brush) {
    const PointF corners[4] = {{b.X, b.Y}, {b.Right(), b.Y}, {b.Right(), b.Bottom()}, {b.X, b.Bottom()}};
    return Record(op, corners, 4, pen, brush);
}

Status Graphics::Clear(Color color) {
    if (recorder_) {
        DrawRecord r{DrawRecord::Op::Clear};
        r.brush = color;
        recorder_->Add(std::move(r));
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
    if (impl_->cr) {
        const bool smooth = mode == SmoothingMode::AntiAlias || mode == SmoothingMode::HighQuality;
        cairo_set_antialias(impl_->cr, smooth ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    }
    return Status::Ok;
}

Status Graphics::SetTextRenderingHint(TextRenderingHint hint) {
    if (int(hint) < 0 || int(hint) > int(TextRenderingHint::ClearTypeGridFit))
        return Fail(Status::InvalidParameter);
    textHint_ = hint;
    const bool bilevel =
        hint == TextRenderingHint::SingleBitPerPixel || hint == TextRenderingHint::SingleBitPerPixelGridFit;
    // Subpixel text would fringe once the host composes the surface, so ClearType draws grey too.
    cairo_font_options_set_antialias(impl_->fontOptions, bilevel ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY);
    if (impl_->cr)
        cairo_set_font_options(impl_->cr, impl_->fontOptions);
    return Status::Ok;
}

Status Graphics::ApplyTransform(const Matrix& next) {
    if (!next.IsInvertible())
        return Fail(Status::InvalidParameter);
    impl_->levels.back().local = next;
    return Status::Ok;
}

Status Graphics::ResetTransform() { return ApplyTransform(Matrix()); }
Status Graphics::SetTransform(const Matrix& matrix) { return ApplyTransform(matrix); }
Matrix Graphics::GetTransform() const { return impl_->levels.back().local; }
Matrix Graphics::GetDeviceTransform() const { return impl_->Device(); }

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
    Level level;
    level.id = impl_->nextId++;
    level.base = impl_->Device();
    impl_->levels.push_back(level);
    return level.id;
}

Status Graphics::EndContainer(GraphicsContainer container) {
    auto& levels = impl_->levels;
    const auto it = std::find_if(levels.begin() + 1, levels.end(),
                                 [container](const Level& l) { return l.id == container; });
    if (it == levels.end())
        return Fail(Status::InvalidParameter);
    for (auto l = it; l != levels.end(); ++l)
        if (l->clip)
            cairo_region_destroy(l->clip);
    levels.erase(it, levels.end());
    impl_->UpdateEffectiveClip();
    impl_->clipDirty = true;
    return Status::Ok;
}

Status Graphics::SetClipRegion(const Region& region, CombineMode mode) {
    if (int(mode) < 0 || int(mode) > int(CombineMode::Union))
        return Fail(Status::InvalidParameter);
    Level& level = impl_->levels.back();
    cairo_region_t* area = nullptr; // null: everything
    if (!region.IsInfinite()) {
        const int w = std::max(impl_->made.width, dc_ ? dc_->width : 0);
        const int h = std::max(impl_->made.height, dc_ ? dc_->height : 0);
        area = (w > 0 && h > 0) ? MaskToRegion(Rasterize(region.Root(), impl_->Device(), w, h))
                                : cairo_region_create();
    }
    if (mode == CombineMode::Replace || (mode == CombineMode::Intersect && !level.clip)) {
        if (level.clip)
            cairo_region_destroy(level.clip);
        level.clip = area;
    } else if (mode == CombineMode::Intersect) {
        if (area) {
            cairo_region_intersect(level.clip, area);
            cairo_region_destroy(area);
        }
    } else if (level.clip) { // union; a container without a clip of its own already shows everything
        if (area) {
            cairo_region_union(level.clip, area);
            cairo_region_destroy(area);
        } else {
            cairo_region_destroy(level.clip);
            level.clip = nullptr;
        }
    } else if (area) {
        cairo_region_destroy(area);
    }
    impl_->UpdateEffectiveClip();
    impl_->clipDirty = true;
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
    return impl_->effectiveClip && cairo_region_is_empty(impl_->effectiveClip);
}

Status Graphics::StrokeCurrent(const Pen& pen) {
    cairo_t* cr = impl_->cr;
    SetSourceColor(cr, pen.GetColor());
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr, 10.0);
    // Width 0 is the thinnest line the device shows: one pixel whatever the transform.
    const double width = pen.GetWidth() > 0 ? pen.GetWidth() : 1.0;
    if (pen.GetWidth() <= 0)
        cairo_identity_matrix(cr);
    const auto& pattern = pen.GetDashPattern();
    std::vector<double> dashes(pattern.begin(), pattern.end());
    for (double& d : dashes)
        d *= width;
    cairo_set_dash(cr, dashes.data(), int(dashes.size()), 0);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    return Finish();
}

void Graphics::SetSource(const Brush& brush) {
    cairo_t* cr = impl_->cr;
    if (brush.GetKind() == Brush::Kind::Solid) {
        SetSourceColor(cr, static_cast<const SolidBrush&>(brush).GetColor());
    } else {
        const auto& hatch = static_cast<const HatchBrush&>(brush);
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
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
        // Pattern space is device space: the tiles stay on the pixel grid under any world transform.
        const cairo_matrix_t device = ToCairo(impl_->Device());
        cairo_pattern_set_matrix(pattern, &device);
        cairo_set_source(cr, pattern);
        cairo_pattern_destroy(pattern);
        cairo_surface_destroy(tile);
    }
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

} // namespace

Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path) {
    if (!pen || !path)
        return Fail(Status::InvalidParameter);
    if (recorder_) {
        const auto pts = PointsOf(*path);
        Record(int(DrawRecord::Op::Path), pts.data(), int(pts.size()), pen, nullptr);
    }
    if (!Ready())
        return Fail(Status::WrongState);
    impl_->SetWorld();
    cairo_new_path(impl_->cr);
    detail::AppendPath(impl_->cr, *path);
    return StrokeCurrent(*pen);
}

Status Graphics::FillPolygon(const Brush* brush, const PointF* points, int count, FillMode mode) {
    if (!brush || !points || count < 2 || !AllFinite(points, count))
        return Fail(Status::InvalidParameter);
    Record(int(DrawRecord::Op::FillPolygon), points, count, nullptr, brush);
    if (!Ready())
        return Fail(Status::WrongState);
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
    impl_->SetWorld();
    cairo_new_path(impl_->cr);
    detail::AppendEllipse(impl_->cr, rect);
    return FillCurrent(*brush, FillMode::Alternate);
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path) {
    if (!brush || !path)
        return Fail(Status::InvalidParameter);
    if (recorder_) {
        const auto pts = PointsOf(*path);
        Record(int(DrawRecord::Op::FillPath), pts.data(), int(pts.size()), nullptr, brush);
    }
    if (!Ready())
        return Fail(Status::WrongState);
    impl_->SetWorld();
    cairo_new_path(impl_->cr);
    detail::AppendPath(impl_->cr, *path);
    return FillCurrent(*brush, path->GetFillMode());
}

namespace {

struct TextLayout {
    std::vector<LaidLine> lines;
    RectF box;
    float em = 0;
};

TextLayout LayOut(cairo_t* scratch, std::wstring_view text, const Font& font, const RectF& layout,
                  const StringFormat& format) {
    TextLayout out;
    const FontFamily& family = font.GetFamily();
    const auto& face = family.Face(font.GetStyle());
    out.em = font.EmSizeInWorld();
    cairo_set_font_face(scratch, face.face);
    cairo_set_font_size(scratch, out.em);

    const float lineHeight = font.GetHeight();
    const float ascent = out.em * face.cellAscent / face.emHeight;
    const float pad = out.em * kTextPadding;
    float widest = 0;
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring_view::npos)
            end = text.size();
        std::wstring_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == L'\r')
            line.remove_suffix(1);
        LaidLine laid;
        laid.utf8 = detail::ToUtf8(line, family.IsSymbolFont());
        cairo_text_extents_t ext;
        cairo_text_extents(scratch, laid.utf8.c_str(), &ext);
        laid.width = float(ext.x_advance);
        widest = std::max(widest, laid.width);
        out.lines.push_back(std::move(laid));
        start = end + 1;
    }

    const float total = lineHeight * float(out.lines.size());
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
    for (size_t i = 0; i < out.lines.size(); ++i) {
        out.lines[i].x = xOf(out.lines[i].width);
        out.lines[i].baseline = top + float(i) * lineHeight + ascent;
    }
    const float boxWidth = widest + 2 * pad;
    out.box = {xOf(widest) - pad, top, boxWidth, total};
    return out;
}

} // namespace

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
        if (format) {
            r->align = format->GetAlignment();
            r->lineAlign = format->GetLineAlignment();
        }
    }
    if (!font->IsUsable())
        return Fail(Status::InvalidParameter);
    if (!Ready())
        return Fail(Status::WrongState);
    const StringFormat plain;
    const StringFormat& f = format ? *format : plain;
    const TextLayout laid = LayOut(impl_->scratch, text, *font, layout, f);

    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    impl_->SetWorld();
    if (layout.Width > 0 && layout.Height > 0 && !(f.GetFormatFlags() & StringFormatFlagsNoClip)) {
        cairo_rectangle(cr, layout.X, layout.Y, layout.Width, layout.Height);
        cairo_clip(cr);
    }
    cairo_new_path(cr);
    const auto& face = font->GetFamily().Face(font->GetStyle());
    cairo_set_font_face(cr, face.face);
    cairo_set_font_size(cr, laid.em);
    SetSource(*brush);
    for (const auto& line : laid.lines) {
        cairo_move_to(cr, line.x, line.baseline);
        cairo_show_text(cr, line.utf8.c_str());
    }
    cairo_new_path(cr);
    for (const auto& line : laid.lines) {
        const auto rule = [&](double offset) {
            const double thickness = std::max(face.underlineThickness * laid.em, 0.5);
            cairo_rectangle(cr, line.x, line.baseline - offset * laid.em - thickness / 2, line.width, thickness);
        };
        if (font->GetStyle() & FontStyleUnderline)
            rule(face.underlinePosition);
        if (font->GetStyle() & FontStyleStrikeout)
            rule(0.3);
    }
    cairo_fill(cr);
    cairo_restore(cr);
    return Finish();
}

Status Graphics::MeasureString(std::wstring_view text, const Font* font, const RectF& layout,
                               const StringFormat* format, RectF* box) {
    if (!font || !box || !IsFinite(layout) || !font->IsUsable())
        return Fail(Status::InvalidParameter);
    const StringFormat plain;
    *box = LayOut(impl_->scratch, text, *font, layout, format ? *format : plain).box;
    return Status::Ok;
}

} // namespace plat::gfx
