// An affine transform, point' = (x m11 + y m21 + dx, x m12 + y m22 + dy), as the world transform of a
// graphics and as a free-standing helper for turning points.
#pragma once

#include "platform/gfx/Types.h"

#include <array>

namespace plat::gfx {

class Matrix {
public:
    Matrix() = default;
    Matrix(double m11, double m12, double m21, double m22, double dx, double dy);

    // Each step refuses a non-finite argument (InvalidParameter) and keeps the matrix as it was.
    Status Translate(double dx, double dy, MatrixOrder order = MatrixOrder::Prepend);
    Status Scale(double sx, double sy, MatrixOrder order = MatrixOrder::Prepend);
    // Degrees, clockwise on a screen whose y axis points down.
    Status Rotate(double degrees, MatrixOrder order = MatrixOrder::Prepend);
    Status Multiply(const Matrix& other, MatrixOrder order = MatrixOrder::Prepend);
    Status Invert();
    void Reset();

    void TransformPoints(PointF* points, int count) const;
    PointF Transform(PointF p) const;
    // Turns a vector (no translation).
    PointF TransformVector(PointF v) const;

    bool IsIdentity() const;
    bool IsFinite() const;
    // Finite with a determinant far enough from zero to invert.
    bool IsInvertible() const;
    double Determinant() const { return m_[0] * m_[3] - m_[1] * m_[2]; }

    const std::array<double, 6>& Elements() const { return m_; }
    Status GetLastStatus() const { return last_; }

    friend bool operator==(const Matrix& a, const Matrix& b) { return a.m_ == b.m_; }

private:
    Status Fail(Status s) { return last_ = s; }
    // this = first * second, where `first` acts first on a point.
    void SetProduct(const Matrix& first, const Matrix& second);

    std::array<double, 6> m_{1, 0, 0, 1, 0, 0};
    Status last_ = Status::Ok;
};

} // namespace plat::gfx
