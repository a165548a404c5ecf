/*
 * Affine matrix arithmetic for row vectors, held in m_ as m11, m12, m21, m22, dx, dy. Translate,
 * Scale and Rotate each build an elementary matrix and pass it to Multiply, which turns the
 * requested order into the operand order of SetProduct. A refused step leaves m_ alone and sets
 * last_, which later successes and Reset do not clear.
 */
#include "platform/gfx/Matrix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plat::gfx {

// Non-finite values are stored all the same; last_ and IsFinite reveal them, and Multiply refuses
// such a matrix as its argument.
Matrix::Matrix(double m11, double m12, double m21, double m22, double dx, double dy)
    : m_{m11, m12, m21, m22, dx, dy} {
    if (!IsFinite())
        last_ = Status::InvalidParameter;
}

void Matrix::SetProduct(const Matrix& a, const Matrix& b) {
    const auto& p = a.m_;
    const auto& q = b.m_;
    m_ = {p[0] * q[0] + p[1] * q[2],        p[0] * q[1] + p[1] * q[3],
          p[2] * q[0] + p[3] * q[2],        p[2] * q[1] + p[3] * q[3],
          p[4] * q[0] + p[5] * q[2] + q[4], p[4] * q[1] + p[5] * q[3] + q[5]};
}

Status Matrix::Multiply(const Matrix& other, MatrixOrder order) {
    if (!other.IsFinite())
        return Fail(Status::InvalidParameter);
    const Matrix self = *this;
    // Prepend makes the new step act on a point before the existing ones. With a translation by 10
    // in place, prepending a scale by 2 sends x = 1 to 1 * 2 + 10 = 12; appending it gives (1 +
    // 10) * 2 = 22.
    if (order == MatrixOrder::Prepend)
        SetProduct(other, self);
    else
        SetProduct(self, other);
    return Status::Ok;
}

Status Matrix::Translate(double dx, double dy, MatrixOrder order) {
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return Fail(Status::InvalidParameter);
    return Multiply(Matrix(1, 0, 0, 1, dx, dy), order);
}

Status Matrix::Scale(double sx, double sy, MatrixOrder order) {
    if (!std::isfinite(sx) || !std::isfinite(sy))
        return Fail(Status::InvalidParameter);
    return Multiply(Matrix(sx, 0, 0, sy, 0, 0), order);
}

Status Matrix::Rotate(double degrees, MatrixOrder order) {
    if (!std::isfinite(degrees))
        return Fail(Status::InvalidParameter);
    // Exact quarter turns keep axis-aligned geometry exact.
    double r = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its argument, so -450 gives -90 and becomes 270 here, which lets
    // negative quarter turns reach the exact cases below.
    if (r < 0)
        r += 360.0;
    double c, s;
    if (r == 0) {
        c = 1, s = 0;
    } else if (r == 90) {
        c = 0, s = 1;
    } else if (r == 180) {
        c = -1, s = 0;
    } else if (r == 270) {
        c = 0, s = -1;
    } else {
        const double rad = r * std::numbers::pi / 180.0;
        c = std::cos(rad), s = std::sin(rad);
    }
    // At 90 degrees (c = 0, s = 1) the point (1, 0) goes to (0, 1), which is clockwise when y
    // points down.
    return Multiply(Matrix(c, s, -s, c, 0, 0), order);
}

Status Matrix::Invert() {
    if (!IsInvertible())
        return Fail(Status::InvalidParameter);
    const auto [a, b, c, d, e, f] = m_;
    const double det = a * d - b * c;
    // The linear part is inverted and the translation is carried back through it. For scale 2 and
    // dx = 10, det is 4, giving scale 0.5 and dx = (0 * 0 - 2 * 10) / 4 = -5, so 12 returns to 1.
    m_ = {d / det, -b / det, -c / det, a / det, (c * f - d * e) / det, (b * e - a * f) / det};
    return Status::Ok;
}

void Matrix::Reset() { m_ = {1, 0, 0, 1, 0, 0}; }

// The sums are done in double and narrowed to float only at the end.
PointF Matrix::Transform(PointF p) const {
    return {float(p.X * m_[0] + p.Y * m_[2] + m_[4]), float(p.X * m_[1] + p.Y * m_[3] + m_[5])};
}

PointF Matrix::TransformVector(PointF v) const {
    return {float(v.X * m_[0] + v.Y * m_[2]), float(v.X * m_[1] + v.Y * m_[3])};
}

void Matrix::TransformPoints(PointF* points, int count) const {
    for (int i = 0; points && i < count; ++i)
        points[i] = Transform(points[i]);
}

// An exact comparison with no tolerance, so a matrix that rounding has moved slightly off identity
// does not count.
bool Matrix::IsIdentity() const { return m_ == std::array<double, 6>{1, 0, 0, 1, 0, 0}; }

bool Matrix::IsFinite() const {
    for (double v : m_)
        if (!std::isfinite(v))
            return false;
    return true;
}

bool Matrix::IsInvertible() const {
    if (!IsFinite())
        return false;
    const double det = Determinant();
    // Relative to the size of the linear part, so that a tiny but regular scale still inverts.
    const double size = std::max({std::abs(m_[0]), std::abs(m_[1]), std::abs(m_[2]), std::abs(m_[3])});
    // Scale(1e-9, 1e-9) passes, as its det of 1e-18 equals size squared, while Scale(1, 1e-13)
    // fails against the limit of 1e-12. The det test catches finite elements whose products
    // overflow, and size > 0 rejects an all-zero linear part.
    return std::isfinite(det) && size > 0 && std::abs(det) > 1e-12 * size * size;
}

} // namespace plat::gfx
