// The coverage of drawn shapes in device pixels, laid in a colour over the surface, and kept for the
// shapes a display draws alike in every frame (scales, rings, dial arcs, fixed marks): laying kept
// coverage costs a small part of rendering the shape again. Internal to the drawing layer.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace plat::gfx::detail {

// Coverage as one byte per pixel of a box, rows of `stride` bytes.
struct CoverageMask {
    int x = 0, y = 0, width = 0, height = 0, stride = 0;
    const uint8_t* bytes = nullptr;
};

// Coverage as the runs of covered pixels of each row: what stays of a mask once rendered.
struct CoverageRuns {
    struct Run {
        int32_t x0, x1;  // covered pixels x0 .. x1 - 1
        uint32_t offset; // their coverage in `values`
    };
    int y = 0, height = 0;
    std::vector<uint32_t> rowStart; // runs of row y + i: rowStart[i] .. rowStart[i + 1] - 1
    std::vector<Run> runs;
    std::vector<uint8_t> values;

    static CoverageRuns FromMask(const CoverageMask& mask);
    std::size_t Bytes() const { return rowStart.size() * 4 + runs.size() * sizeof(Run) + values.size(); }
};

// A premultiplied colour over premultiplied ARGB pixels where the coverage covers them, within the
// clip's boxes (null: no clip).
void LayMask(const CoverageMask& mask, const cairo_region_t* clip, uint32_t color, unsigned char* pixels,
             int stride);
void LayRuns(const CoverageRuns& runs, const cairo_region_t* clip, uint32_t color, unsigned char* pixels,
             int stride);

// What makes a drawing call's coverage: its shape, transform and pen as numbers.
struct CoverageKey {
    std::vector<double> numbers;
    uint64_t Hash() const;
    friend bool operator==(const CoverageKey&, const CoverageKey&) = default;
};

class CoverageCache {
public:
    // The kept coverage of the key, or null.
    const CoverageRuns* Find(const CoverageKey& key, uint64_t hash);
    // Whether a call of the key was made before; notes it. A call drawn alike a second time is kept.
    bool Repeated(uint64_t hash);
    const CoverageRuns& Keep(const CoverageKey& key, uint64_t hash, CoverageRuns runs);
    void Clear();

private:
    struct Entry {
        CoverageKey key;
        CoverageRuns runs;
        uint64_t used = 0;
    };
    static constexpr std::size_t kBudget = 4u << 20; // bytes of kept coverage
    static constexpr std::size_t kSeen = 8192;       // calls noted before their second draw

    std::unordered_map<uint64_t, Entry> kept_;
    std::unordered_map<uint64_t, uint64_t> seen_;
    std::size_t bytes_ = 0;
    uint64_t clock_ = 0;
};

} // namespace plat::gfx::detail
