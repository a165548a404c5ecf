// Drawing on a host device context, in world units that the world transform maps to device pixels.
//
// Transforms combine in prepend order by default: a later step acts in the frame set up by the
// earlier ones. A container saves the transform and the clip; inside it the transform starts as
// identity within the outer one, and a clip set there replaces the container's own clip while the
// clips of the outer containers still apply. A transform that is not finite or cannot be inverted is
// refused and the previous one stays. Every call returns its status and keeps the last failing one.
#pragma once

#include "platform/gauge/Gauge.h"
#include "platform/gfx/Brush.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/GraphicsPath.h"
#include "platform/gfx/Matrix.h"
#include "platform/gfx/Pen.h"
#include "platform/gfx/Region.h"
#include "platform/gfx/StringFormat.h"
#include "platform/gfx/Types.h"

#include <memory>
#include <string_view>

namespace plat::gfx {

class Recorder;
struct DrawRecord;
using GraphicsContainer = unsigned;

class Graphics {
public:
    // Draws into the context's pixels, following them when the host resizes the context. A null or
    // malformed context gives InvalidParameter; calls on it still reach an attached recorder.
    explicit Graphics(HDC dc);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    Status GetLastStatus() const { return last_; }
    HDC GetHdc() const { return dc_; }

    // Logs every drawing call into `recorder` (null detaches it). The recorder must outlive it.
    void AttachRecorder(Recorder* recorder) { recorder_ = recorder; }

    // Fills the clip area (everything when there is no clip) with the colour, replacing what was there.
    Status Clear(Color color);
    Status SetSmoothingMode(SmoothingMode mode);
    SmoothingMode GetSmoothingMode() const { return smoothing_; }
    Status SetTextRenderingHint(TextRenderingHint hint);
    TextRenderingHint GetTextRenderingHint() const { return textHint_; }

    // World transform of the current container.
    Status ResetTransform();
    Status SetTransform(const Matrix& matrix);
    Matrix GetTransform() const;
    Status ScaleTransform(float sx, float sy, MatrixOrder order = MatrixOrder::Prepend);
    Status TranslateTransform(float dx, float dy, MatrixOrder order = MatrixOrder::Prepend);
    Status RotateTransform(float degrees, MatrixOrder order = MatrixOrder::Prepend);
    Status MultiplyTransform(const Matrix& matrix, MatrixOrder order = MatrixOrder::Prepend);
    // World to device, through every open container.
    Matrix GetDeviceTransform() const;

    GraphicsContainer BeginContainer();
    // Ends the container and any still open inside it; an unknown one is refused.
    Status EndContainer(GraphicsContainer container);

    // The clip in device pixels, made from the region with the present world transform.
    Status SetClip(const Region& region, CombineMode mode = CombineMode::Replace);
    Status SetClip(const RectF& rect, CombineMode mode = CombineMode::Replace);
    Status SetClip(const GraphicsPath& path, CombineMode mode = CombineMode::Replace);
    Status ResetClip();
    bool IsClipEmpty() const;
    // The world rectangle around what the clip leaves of the surface: drawing wholly outside it
    // cannot show. Without a surface, and while a recorder logs the calls, it holds everything, so
    // that the log keeps every call a display makes.
    Status GetVisibleClipBounds(RectF* bounds) const;

    Status DrawLine(const Pen* pen, float x1, float y1, float x2, float y2);
    Status DrawLine(const Pen* pen, PointF a, PointF b) { return DrawLine(pen, a.X, a.Y, b.X, b.Y); }
    Status DrawLines(const Pen* pen, const PointF* points, int count);
    Status DrawPolygon(const Pen* pen, const PointF* points, int count);
    Status DrawRectangle(const Pen* pen, const RectF& rect);
    Status DrawRectangle(const Pen* pen, float x, float y, float w, float h) {
        return DrawRectangle(pen, RectF{x, y, w, h});
    }
    Status DrawEllipse(const Pen* pen, const RectF& rect);
    Status DrawEllipse(const Pen* pen, float x, float y, float w, float h) {
        return DrawEllipse(pen, RectF{x, y, w, h});
    }
    // Angles in degrees, clockwise on screen from the positive x axis; a negative sweep turns back.
    Status DrawArc(const Pen* pen, const RectF& rect, float startAngle, float sweepAngle);
    Status DrawArc(const Pen* pen, float x, float y, float w, float h, float startAngle, float sweepAngle) {
        return DrawArc(pen, RectF{x, y, w, h}, startAngle, sweepAngle);
    }
    Status DrawPath(const Pen* pen, const GraphicsPath* path);

    Status FillPolygon(const Brush* brush, const PointF* points, int count,
                       FillMode mode = FillMode::Alternate);
    Status FillRectangle(const Brush* brush, const RectF& rect);
    Status FillRectangle(const Brush* brush, float x, float y, float w, float h) {
        return FillRectangle(brush, RectF{x, y, w, h});
    }
    Status FillEllipse(const Brush* brush, const RectF& rect);
    Status FillEllipse(const Brush* brush, float x, float y, float w, float h) {
        return FillEllipse(brush, RectF{x, y, w, h});
    }
    Status FillPath(const Brush* brush, const GraphicsPath* path);

    // Text with '\n' line breaks in a layout box, aligned in it by the format (null: near, near);
    // a box of zero width or height aligns on its origin instead. Text outside a box with both sides
    // set is clipped unless the format says NoClip.
    Status DrawString(std::wstring_view text, const Font* font, const RectF& layout, const StringFormat* format,
                      const Brush* brush);
    Status DrawString(std::wstring_view text, const Font* font, PointF origin, const StringFormat* format,
                      const Brush* brush) {
        return DrawString(text, font, RectF{origin.X, origin.Y, 0, 0}, format, brush);
    }
    // The box the text would take, in world units, placed as DrawString places it.
    Status MeasureString(std::wstring_view text, const Font* font, const RectF& layout,
                         const StringFormat* format, RectF* box);

private:
    struct Impl;
    struct Shape;
    Status Fail(Status s) { return last_ = s; }
    bool Ready();
    // The attached recorder, or the one recording this context (RecordContext).
    Recorder* ActiveRecorder() const;
    DrawRecord* Record(int op, const PointF* points, int count, const Pen* pen, const Brush* brush);
    DrawRecord* RecordBox(int op, const RectF& rect, const Pen* pen, const Brush* brush);
    Status SetClipRegion(const Region& region, CombineMode mode);
    Status ApplyTransform(const Matrix& next);
    // The status of the call that drew on the Cairo context.
    Status Finish(void* context);
    Status Stroke(const Pen& pen, const Shape& shape);
    Status Fill(const Brush& brush, FillMode mode, const Shape& shape);

    HDC dc_;
    std::unique_ptr<Impl> impl_;
    Recorder* recorder_ = nullptr;
    SmoothingMode smoothing_ = SmoothingMode::Default;
    TextRenderingHint textHint_ = TextRenderingHint::SystemDefault;
    Status last_ = Status::Ok;
};

} // namespace plat::gfx
