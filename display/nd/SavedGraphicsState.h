// A graphics container that restores the transform and clip when it goes out of scope.
#pragma once

#include "platform/gfx/Graphics.h"

class SavedGraphicsState {
public:
    explicit SavedGraphicsState(plat::gfx::Graphics& g) : g_(g), c_(g.BeginContainer()) {}
    ~SavedGraphicsState() { g_.EndContainer(c_); }
    SavedGraphicsState(const SavedGraphicsState&) = delete;
    SavedGraphicsState& operator=(const SavedGraphicsState&) = delete;

private:
    plat::gfx::Graphics& g_;
    plat::gfx::GraphicsContainer c_;
};
