// One recorded frame of a display drawn again with plain Cairo calls on a surface of the same size:
// the same shapes, pens, dashes, brushes, fonts, transforms and clips, with nothing of the drawing
// layer between. What a display costs above this is the drawing layer's own cost.
#pragma once

#include "platform/gfx/Recorder.h"

#include <cairo.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CairoReplay {
public:
    CairoReplay(const plat::gfx::Recorder& recorder, int width, int height);
    ~CairoReplay();
    CairoReplay(const CairoReplay&) = delete;
    CairoReplay& operator=(const CairoReplay&) = delete;

    void Run();
    size_t Calls() const { return calls_.size(); }

private:
    // A record with what a plain program would have at hand: world coordinates and UTF-8 text.
    struct Call {
        plat::gfx::DrawRecord record;
        std::vector<plat::gfx::PointF> world;
        std::vector<std::string> lines;
        cairo_font_face_t* face = nullptr;
        cairo_pattern_t* hatch = nullptr;
    };

    void Clip(const plat::gfx::ClipAreas* clip);
    std::vector<cairo_rectangle_int_t> BoxesOf(const plat::gfx::ClipAreas& clip) const;
    void Stroke(const Call& call);
    void Fill(const Call& call);
    void Text(const Call& call);
    void Shape(const Call& call);

    std::vector<uint32_t> pixels_;
    cairo_surface_t* surface_;
    int width_, height_;
    cairo_t* cr_;
    std::vector<Call> calls_;
    std::map<std::string, cairo_font_face_t*> faces_;
    // Each clip of the frame as the pixel boxes it leaves, worked out once, as a program that keeps
    // its clip regions would.
    std::map<const plat::gfx::ClipAreas*, std::vector<cairo_rectangle_int_t>> clipBoxes_;
    std::vector<cairo_pattern_t*> hatches_;
    const plat::gfx::ClipAreas* clip_ = nullptr;
};
