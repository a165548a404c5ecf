/*
 * Prepares the records of one frame once, in the constructor, and draws them with Cairo each time
 * Run is called. Point mapping, line splitting, font faces, hatch patterns and clip boxes are
 * worked out up front, so Run is left with little but the Cairo calls. For each call Run sets the
 * clip, then the matrix, and passes it on to Text, Stroke or Fill; the last two get their outline
 * from Shape. One context serves them all and keeps its state from call to call, so the order of
 * these steps matters.
 */
#include "bench/cockpit/CairoReplay.h"

#include "platform/gfx/detail/CairoPath.h"
#include "platform/gfx/detail/Text.h"

#include <algorithm>

using plat::gfx::DrawRecord;
using plat::gfx::PointF;
using plat::gfx::RectF;

namespace {

// The six elements go over in order as xx, yx, xy, yy, x0, y0: x' = e0*x + e2*y + e4 and y' = e1*x
// + e3*y + e5.
cairo_matrix_t ToCairo(const plat::gfx::Matrix& m) {
    const auto& e = m.Elements();
    cairo_matrix_t c;
    cairo_matrix_init(&c, e[0], e[1], e[2], e[3], e[4], e[5]);
    return c;
}

// Alpha sits in the top byte and is not multiplied into the colour, as Cairo expects here:
// 0x80FF0000 becomes red 1.0 with alpha 128/255, about 0.5.
void SetColor(cairo_t* cr, plat::gfx::Color c) {
    cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                          (c >> 24) / 255.0);
}

// Needs at least three corners, with 0 and 2 opposite each other; corner 1 is not read. Corners
// (10,20), (50,20), (50,40) give the box 10, 20, 40, 20.
RectF BoxOf(const std::vector<PointF>& corners) {
    return {corners[0].X, corners[0].Y, corners[2].X - corners[0].X, corners[2].Y - corners[0].Y};
}

// Run asks this only after it has dealt with Clear and String, so whatever is not listed here is
// filled.
bool IsStroke(DrawRecord::Op op) {
    using O = DrawRecord::Op;
    return op == O::Line || op == O::Lines || op == O::Polygon || op == O::Rectangle || op == O::Ellipse ||
           op == O::Arc || op == O::Path;
}

} // namespace

// The surface draws straight into pixels_, which is declared before it and so exists first. width_
// and height_ are declared after surface_, which is why the initialisers use the parameters.
CairoReplay::CairoReplay(const plat::gfx::Recorder& recorder, int width, int height)
    : pixels_(size_t(width) * size_t(height)),
      surface_(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels_.data()),
                                                   CAIRO_FORMAT_ARGB32, width, height, width * 4)),
      width_(width), height_(height), cr_(cairo_create(surface_)) {
    cairo_font_options_t* options = cairo_font_options_create();
    // With hinting off, glyph shapes and advances are not rounded to whole pixels. Cairo copies
    // the options, so they can be destroyed at once.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
    cairo_set_miter_limit(cr_, 10.0);
    for (const DrawRecord& r : recorder.Records()) {
        Call call;
        call.record = r;
        // The inverse takes the recorded points back to the coordinates before the transform, and
        // Run's matrix brings them forward again. With a shift of (100,50), the point (110,70) is
        // kept as (10,20) and drawn at (110,70).
        plat::gfx::Matrix inverse = r.transform;
        inverse.Invert();
        for (PointF p : r.points)
            call.world.push_back(inverse.Transform(p));
        if (r.op == DrawRecord::Op::String) {
            const std::string text = plat::gfx::detail::ToUtf8(r.text);
            // The <= lets an empty text give one empty line and a trailing newline a last empty
            // one: "A\n" becomes "A" and "". Text counts these lines in the height.
            for (size_t start = 0; start <= text.size();) {
                size_t end = text.find('\n', start);
                if (end == std::string::npos)
                    end = text.size();
                call.lines.push_back(text.substr(start, end - start));
                start = end + 1;
            }
            // One face serves each family and style; the digit holds bold in bit 0 and italic in
            // bit 1, so 3 is both. faces_ owns the face and the call only borrows it.
            const std::string key = r.fontFamily + char('0' + (r.fontStyle & 3));
            cairo_font_face_t*& face = faces_[key];
            if (!face)
                face = cairo_toy_font_face_create(r.fontFamily.c_str(),
                                                  r.fontStyle & 2 ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                                  r.fontStyle & 1 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
            call.face = face;
        }
        if (r.hatch) {
            // A program keeps its pattern tile; one per hatch brush use is plenty for a frame.
            cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
            cairo_t* t = cairo_create(tile);
            SetColor(t, r.hatchBack);
            cairo_paint(t);
            SetColor(t, r.brush);
            // The top bit of a row is its leftmost pixel: a row of 0x81 sets x = 0 and x = 7.
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    if (r.hatchRows[size_t(y)] & (0x80 >> x))
                        cairo_rectangle(t, x, y, 1, 1);
            cairo_fill(t);
            cairo_destroy(t);
            call.hatch = cairo_pattern_create_for_surface(tile);
            // The pattern holds its own reference to the tile, so this gives up only the local
            // one.
            cairo_surface_destroy(tile);
            cairo_pattern_set_extend(call.hatch, CAIRO_EXTEND_REPEAT);
            cairo_pattern_set_filter(call.hatch, CAIRO_FILTER_NEAREST);
            hatches_.push_back(call.hatch);
        }
        // Keyed by address, so records that share a clip object have it rasterised once.
        if (r.clip && !clipBoxes_.count(r.clip.get()))
            clipBoxes_[r.clip.get()] = BoxesOf(*r.clip);
        calls_.push_back(std::move(call));
    }
}

CairoReplay::~CairoReplay() {
    for (cairo_pattern_t* p : hatches_)
        cairo_pattern_destroy(p);
    for (auto& [key, face] : faces_)
        cairo_font_face_destroy(face);
    // The context goes before its surface, and pixels_ is freed only after this body, so the
    // surface never outlives its memory.
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// The pixels whose centres every area holds, as boxes.
std::vector<cairo_rectangle_int_t> CairoReplay::BoxesOf(const plat::gfx::ClipAreas& clip) const {
    using K = plat::gfx::Region::Node::Kind;
    // Cairo may pad a row, so the masks are indexed by stride and not by width. The 0xFF start
    // means that an empty list of areas leaves the whole surface visible.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, width_);
    std::vector<unsigned char> all(size_t(stride) * size_t(height_), 0xFF), one(all.size());
    for (const plat::gfx::ClipArea& area : clip) {
        std::fill(one.begin(), one.end(), 0);
        cairo_surface_t* s = cairo_image_surface_create_for_data(one.data(), CAIRO_FORMAT_A8, width_, height_, stride);
        cairo_t* cr = cairo_create(s);
        // Without antialiasing a mask byte is either 0 or 255, so the minimum taken below acts as
        // a logical AND of the areas.
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        const cairo_matrix_t m = ToCairo(area.transform);
        cairo_set_matrix(cr, &m);
        const auto& node = *area.region;
        cairo_fill_rule_t rule = CAIRO_FILL_RULE_WINDING;
        if (node.kind == K::Infinite) {
            cairo_identity_matrix(cr);
            cairo_rectangle(cr, 0, 0, width_, height_);
        } else if (node.kind == K::Path) {
            plat::gfx::detail::AppendPath(cr, node.path);
            rule = node.path.GetFillMode() == plat::gfx::FillMode::Winding ? CAIRO_FILL_RULE_WINDING
                                                                           : CAIRO_FILL_RULE_EVEN_ODD;
        } else if (node.kind == K::Union) {
            for (const auto* side : {node.left.get(), node.right.get()})
                if (side->kind == K::Path)
                    plat::gfx::detail::AppendPath(cr, side->path);
        }
        cairo_set_fill_rule(cr, rule);
        cairo_fill(cr);
        // Destroying context and surface completes the drawing before the mask is read.
        cairo_destroy(cr);
        cairo_surface_destroy(s);
        for (size_t i = 0; i < all.size(); ++i)
            all[i] = std::min(all[i], one[i]);
    }
    // Each row is cut into runs of visible pixels: pixels 2 to 5 give x = 2 and width 4.
    std::vector<cairo_rectangle_int_t> runs;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_;) {
            if (!all[size_t(y) * size_t(stride) + size_t(x)]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width_ && all[size_t(y) * size_t(stride) + size_t(x)])
                ++x;
            runs.push_back({start, y, x - start, 1});
        }
    // The region joins equal runs of neighbouring rows, so a plain rectangle 200 rows high ends as
    // one box instead of 200.
    cairo_region_t* region = cairo_region_create_rectangles(runs.data(), int(runs.size()));
    std::vector<cairo_rectangle_int_t> boxes(size_t(cairo_region_num_rectangles(region)));
    for (size_t i = 0; i < boxes.size(); ++i)
        cairo_region_get_rectangle(region, int(i), &boxes[i]);
    cairo_region_destroy(region);
    return boxes;
}

void CairoReplay::Clip(const plat::gfx::ClipAreas* clip) {
    if (clip == clip_)
        return;
    // cairo_clip can only narrow the clip in force, so the old one is reset first. clip_ remembers
    // what the context holds and spares the work when consecutive calls share a clip.
    clip_ = clip;
    cairo_reset_clip(cr_);
    if (!clip)
        return;
    // The boxes are in surface pixels, so no transform may apply. An empty list clips everything
    // away.
    cairo_identity_matrix(cr_);
    cairo_new_path(cr_);
    for (const cairo_rectangle_int_t& r : clipBoxes_[clip])
        cairo_rectangle(cr_, r.x, r.y, r.width, r.height);
    cairo_clip(cr_);
}

void CairoReplay::Shape(const Call& call) {
    using O = DrawRecord::Op;
    const DrawRecord& r = call.record;
    const auto& w = call.world;
    cairo_new_path(cr_);
    switch (r.op) {
    case O::Line:
    case O::Lines:
        plat::gfx::detail::AppendPolygon(cr_, w.data(), int(w.size()), false);
        break;
    case O::Polygon:
    case O::FillPolygon:
        plat::gfx::detail::AppendPolygon(cr_, w.data(), int(w.size()), true);
        break;
    case O::Rectangle:
    case O::FillRectangle: {
        const RectF b = BoxOf(w);
        cairo_rectangle(cr_, b.X, b.Y, b.Width, b.Height);
        break;
    }
    case O::Ellipse:
    case O::FillEllipse:
        plat::gfx::detail::AppendEllipse(cr_, BoxOf(w));
        break;
    case O::Arc:
        plat::gfx::detail::AppendArc(cr_, BoxOf(w), r.startAngle, r.sweepAngle, false);
        break;
    case O::Path:
    case O::FillPath:
        // The path is used as recorded, without the inverse mapping. If there is none, the outline
        // stays empty and nothing is drawn.
        if (r.path)
            plat::gfx::detail::AppendPath(cr_, *r.path);
        break;
    default:
        break;
    }
}

void CairoReplay::Stroke(const Call& call) {
    const DrawRecord& r = call.record;
    Shape(call);
    SetColor(cr_, r.pen);
    // A width of zero or less means one surface pixel whatever the transform. The matrix can be
    // reset here because Cairo transformed the outline when Shape added it; only the pen is
    // affected.
    const double width = r.penWidth > 0 ? r.penWidth : 1.0;
    if (r.penWidth <= 0)
        cairo_identity_matrix(cr_);
    double dashes[16];
    const int count = int(std::min<size_t>(r.dashes.size(), 16));
    // Dashes are recorded in pen widths: 3 and 1 with a pen of 2 become 6 and 2. A count of 0 also
    // switches off the dashes of an earlier stroke.
    for (int i = 0; i < count; ++i)
        dashes[i] = r.dashes[size_t(i)] * width;
    cairo_set_dash(cr_, dashes, count, 0);
    cairo_set_line_width(cr_, width);
    cairo_stroke(cr_);
}

void CairoReplay::Fill(const Call& call) {
    const DrawRecord& r = call.record;
    Shape(call);
    cairo_set_fill_rule(cr_, r.fillMode == plat::gfx::FillMode::Winding ? CAIRO_FILL_RULE_WINDING
                                                                        : CAIRO_FILL_RULE_EVEN_ODD);
    // Cairo ties the pattern to the matrix in force at this point, so the hatch moves and scales
    // with the shape.
    if (call.hatch)
        cairo_set_source(cr_, call.hatch);
    else
        SetColor(cr_, r.brush);
    cairo_fill(cr_);
}

void CairoReplay::Text(const Call& call) {
    const DrawRecord& r = call.record;
    // The second point, if present, is the opposite corner of the layout box. With one point the
    // box has no size, and alignment works around the origin itself.
    const PointF origin = call.world[0];
    const float boxWidth = call.world.size() > 1 ? call.world[1].X - origin.X : 0.0f;
    const float boxHeight = call.world.size() > 1 ? call.world[1].Y - origin.Y : 0.0f;
    const bool boxed = boxWidth > 0 && boxHeight > 0 && !(r.formatFlags & plat::gfx::StringFormatFlagsNoClip);
    // The save lets the restore at the end bring back the frame's clip, so clip_ stays true.
    if (boxed) {
        cairo_save(cr_);
        cairo_rectangle(cr_, origin.X, origin.Y, boxWidth, boxHeight);
        cairo_clip(cr_);
    }
    cairo_set_font_face(cr_, call.face);
    cairo_set_font_size(cr_, r.fontSize);
    SetColor(cr_, r.brush);
    cairo_font_extents_t font;
    cairo_font_extents(cr_, &font);
    const double total = font.height * double(call.lines.size());
    double top = origin.Y;
    // Two lines of height 20 in a box 100 high start 30 down when centred and 60 down when Far.
    if (r.lineAlign == plat::gfx::StringAlignment::Center)
        top += (boxHeight - total) / 2;
    else if (r.lineAlign == plat::gfx::StringAlignment::Far)
        top += boxHeight - total;
    const double pad = r.fontSize / 6.0;
    for (size_t i = 0; i < call.lines.size(); ++i) {
        const std::string& line = call.lines[i];
        double x = origin.X + pad;
        if (r.align != plat::gfx::StringAlignment::Near) {
            cairo_text_extents_t ext;
            cairo_text_extents(cr_, line.c_str(), &ext);
            // For a box 200 wide, an advance of 80 and a font size of 24 (pad 4), the line starts
            // at 4 for Near, 60 for Center and 116 for Far.
            x = r.align == plat::gfx::StringAlignment::Center ? origin.X + (boxWidth - ext.x_advance) / 2
                                                              : origin.X + boxWidth - ext.x_advance - pad;
        }
        // Cairo places text by its baseline, hence the added ascent.
        cairo_move_to(cr_, x, top + double(i) * font.height + font.ascent);
        cairo_show_text(cr_, line.c_str());
    }
    if (boxed)
        cairo_restore(cr_);
}

void CairoReplay::Run() {
    // The last Run left its final clip in the context; both are reset together, or Clip could
    // wrongly skip its work.
    clip_ = nullptr;
    cairo_reset_clip(cr_);
    for (const Call& call : calls_) {
        const DrawRecord& r = call.record;
        // Must come before the matrix is set, since Clip may leave the identity matrix behind.
        Clip(r.clip.get());
        if (r.op == DrawRecord::Op::Clear) {
            cairo_identity_matrix(cr_);
            // SOURCE replaces the pixels, alpha included, where OVER would blend a translucent
            // colour. OVER is put back for the calls that follow.
            cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
            SetColor(cr_, r.brush);
            cairo_paint(cr_);
            cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
            continue;
        }
        cairo_set_antialias(cr_, r.antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
        const cairo_matrix_t m = ToCairo(r.transform);
        cairo_set_matrix(cr_, &m);
        if (r.op == DrawRecord::Op::String)
            Text(call);
        else if (IsStroke(r.op))
            Stroke(call);
        else
            Fill(call);
    }
}
