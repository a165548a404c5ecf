/*
 * Blends a premultiplied colour into ARGB pixels by coverage, and keeps the coverage of shapes
 * that come back. A mask is either laid directly by LayMask or reduced by FromMask to runs, which
 * LayRuns can lay again later. The cache finds runs by hash and then by full key, and Repeated
 * tells whether a hash was noted before. Neither laying function knows the surface's size, so
 * shape and clip must together stay within it.
 */
#include "platform/gfx/detail/CoverageCache.h"

#include "platform/gfx/detail/PixelRuns.h"

#include <algorithm>
#include <cstring>

namespace plat::gfx::detail {
namespace {

// Each byte of a premultiplied pixel times a / 255, rounded as Cairo's compositing rounds it; two
// bytes at a time, which no carry crosses.
uint32_t MultiplyBytes(uint32_t pixel, uint32_t a) {
    // Each product has 16 bits to itself. Adding 128 and then the sum's own high byte divides by
    // 255 with rounding: 200 times 128 gives 25728, then 25828, and 100 after the shift.
    uint32_t rb = (pixel & 0x00FF00FF) * a + 0x00800080;
    rb = ((rb + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    uint32_t ag = ((pixel >> 8) & 0x00FF00FF) * a + 0x00800080;
    // No shift back here, as alpha and green already stand in their final places.
    ag = (ag + ((ag >> 8) & 0x00FF00FF)) & 0xFF00FF00;
    return rb | ag;
}

// Bytewise sums, each held at 255.
uint32_t AddBytes(uint32_t a, uint32_t b) {
    uint32_t rb = (a & 0x00FF00FF) + (b & 0x00FF00FF);
    // A carry turns 0x100 into 0xFF, which fills the byte: 200 + 100 is 0x12C and becomes 255.
    // Without a carry the 0x100 is masked off and the sum stays.
    rb = (rb | (0x01000100 - ((rb >> 8) & 0x00010001))) & 0x00FF00FF;
    uint32_t ag = ((a >> 8) & 0x00FF00FF) + ((b >> 8) & 0x00FF00FF);
    ag = (ag | (0x01000100 - ((ag >> 8) & 0x00010001))) & 0x00FF00FF;
    return rb | (ag << 8);
}

// A premultiplied source over a premultiplied destination pixel.
uint32_t Over(uint32_t source, uint32_t destination) {
    return AddBytes(source, MultiplyBytes(destination, 255 - (source >> 24)));
}

void Blend(uint32_t* pixel, uint8_t coverage, uint32_t color) {
    if (coverage == 0xFF && (color >> 24) == 0xFF)
        *pixel = color;
    else
        *pixel = Over(coverage == 0xFF ? color : MultiplyBytes(color, coverage), *pixel);
}

// Calls f(x1, y1, x2, y2) for each box of the clip within the bounds, or for the bounds.
template <typename F> void ForEachBox(const cairo_region_t* clip, int x1, int y1, int x2, int y2, F&& f) {
    if (!clip) {
        f(x1, y1, x2, y2);
        return;
    }
    // A clip without boxes lets nothing be drawn, unlike a null one.
    const int n = cairo_region_num_rectangles(clip);
    for (int i = 0; i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(clip, i, &r);
        const int bx1 = std::max(r.x, x1), bx2 = std::min(r.x + r.width, x2);
        const int by1 = std::max(r.y, y1), by2 = std::min(r.y + r.height, y2);
        if (bx1 < bx2 && by1 < by2)
            f(bx1, by1, bx2, by2);
    }
}

} // namespace

CoverageRuns CoverageRuns::FromMask(const CoverageMask& mask) {
    CoverageRuns out;
    out.y = mask.y;
    out.height = mask.height;
    out.rowStart.reserve(size_t(mask.height) + 1);
    for (int y = 0; y < mask.height; ++y) {
        out.rowStart.push_back(uint32_t(out.runs.size()));
        const uint8_t* row = mask.bytes + size_t(y) * size_t(mask.stride);
        ForEachCoveredRun(row, mask.width, [&](int start, int end) {
            out.runs.push_back({mask.x + start, mask.x + end, uint32_t(out.values.size())});
            out.values.insert(out.values.end(), row + start, row + end);
        });
    }
    // One entry past the last row closes it, so rows with 1, 0 and 2 runs give 0, 1, 1, 3.
    out.rowStart.push_back(uint32_t(out.runs.size()));
    return out;
}

void LayMask(const CoverageMask& mask, const cairo_region_t* clip, uint32_t color, unsigned char* pixels,
             int stride) {
    ForEachBox(clip, mask.x, mask.y, mask.x + mask.width, mask.y + mask.height, [&](int x1, int y1, int x2, int y2) {
        for (int y = y1; y < y2; ++y) {
            const uint8_t* coverage = mask.bytes + size_t(y - mask.y) * size_t(mask.stride) - size_t(mask.x);
            auto* row = reinterpret_cast<uint32_t*>(pixels + size_t(y) * size_t(stride));
            for (int x = x1; x < x2; ++x) {
                if (x + 8 <= x2) { // whole words of uncovered pixels at a time
                    uint64_t eight;
                    std::memcpy(&eight, coverage + x, 8);
                    if (!eight) {
                        // The loop's own step adds the eighth.
                        x += 7;
                        continue;
                    }
                }
                if (coverage[x])
                    Blend(row + x, coverage[x], color);
            }
        }
    });
}

void LayRuns(const CoverageRuns& c, const cairo_region_t* clip, uint32_t color, unsigned char* pixels, int stride) {
    // Runs carry their own columns, so the horizontal bounds are just wide enough to leave them
    // uncut when there is no clip.
    ForEachBox(clip, -(1 << 30), c.y, 1 << 30, c.y + c.height, [&](int x1, int y1, int x2, int y2) {
        for (int y = y1; y < y2; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(pixels + size_t(y) * size_t(stride));
            const size_t i = size_t(y - c.y);
            for (uint32_t r = c.rowStart[i]; r < c.rowStart[i + 1]; ++r) {
                const CoverageRuns::Run& run = c.runs[r];
                const int from = std::max(run.x0, x1), to = std::min(run.x1, x2);
                for (int x = from; x < to; ++x)
                    Blend(row + x, c.values[run.offset + uint32_t(x - run.x0)], color);
            }
        }
    });
}

uint64_t CoverageKey::Hash() const {
    uint64_t h = 14695981039346656037ull; // FNV-1a over the numbers' bytes
    for (double d : numbers) {
        unsigned char bytes[sizeof d];
        std::memcpy(bytes, &d, sizeof d);
        for (unsigned char b : bytes)
            h = (h ^ b) * 1099511628211ull;
    }
    return h;
}

// Keys of the same hash share one slot, so the full comparison keeps another shape's coverage from
// being laid. The pointer holds until Keep or Clear removes or replaces the entry.
const CoverageRuns* CoverageCache::Find(const CoverageKey& key, uint64_t hash) {
    const auto it = kept_.find(hash);
    if (it == kept_.end() || !(it->second.key == key))
        return nullptr;
    it->second.used = ++clock_;
    return &it->second.runs;
}

bool CoverageCache::Repeated(uint64_t hash) {
    // Dropping all notes bounds the memory; a shape noted earlier then needs one more draw to
    // count as repeated.
    if (seen_.size() >= kSeen)
        seen_.clear();
    return !seen_.emplace(hash, clock_).second;
}

const CoverageRuns& CoverageCache::Keep(const CoverageKey& key, uint64_t hash, CoverageRuns runs) {
    const std::size_t size = runs.Bytes();
    if (bytes_ + size > kBudget) {
        // The least used half goes.
        std::vector<std::pair<uint64_t, uint64_t>> byUse;
        for (const auto& [h, e] : kept_)
            byUse.emplace_back(e.used, h);
        std::sort(byUse.begin(), byUse.end());
        // Entries go by last use, oldest first, until they and the newcomer fit half the budget:
        // with 3.9 MiB kept and 0.3 MiB coming, at most 1.7 MiB remain. Coverage larger than the
        // whole budget empties the cache and is still kept.
        for (std::size_t i = 0; i < byUse.size() && bytes_ + size > kBudget / 2; ++i) {
            const auto it = kept_.find(byUse[i].second);
            bytes_ -= it->second.runs.Bytes();
            kept_.erase(it);
        }
    }
    Entry& e = kept_[hash];
    // Coverage replaced under the same hash must leave the total first, or its bytes would count
    // twice.
    if (!e.runs.rowStart.empty())
        bytes_ -= e.runs.Bytes();
    e.key = key;
    e.runs = std::move(runs);
    e.used = ++clock_;
    bytes_ += e.runs.Bytes();
    return e.runs;
}

void CoverageCache::Clear() {
    kept_.clear();
    seen_.clear();
    bytes_ = 0;
}

} // namespace plat::gfx::detail
