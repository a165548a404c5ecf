// An area in world units: infinite, empty, a rectangle, a path, or the intersection or union of two
// regions. Made into device pixels when it becomes a clip, with the world transform of that moment.
#pragma once

#include "platform/gfx/GraphicsPath.h"
#include "platform/gfx/Types.h"

#include <memory>

namespace plat::gfx {

class Region {
public:
    struct Node {
        enum class Kind { Infinite, Empty, Path, Intersect, Union };
        Kind kind;
        GraphicsPath path;                     // Kind::Path (a rectangle becomes a path)
        std::shared_ptr<const Node> left, right; // Intersect, Union
    };

    Region();
    explicit Region(const RectF& rect);
    explicit Region(const GraphicsPath& path);

    Status Intersect(const RectF& rect) { return Intersect(Region(rect)); }
    Status Intersect(const GraphicsPath& path) { return Intersect(Region(path)); }
    Status Intersect(const Region& other) { return Combine(Node::Kind::Intersect, other); }
    Status Union(const RectF& rect) { return Union(Region(rect)); }
    Status Union(const GraphicsPath& path) { return Union(Region(path)); }
    Status Union(const Region& other) { return Combine(Node::Kind::Union, other); }
    void MakeInfinite();
    void MakeEmpty();

    bool IsInfinite() const { return root_->kind == Node::Kind::Infinite; }
    bool IsEmptyRegion() const { return root_->kind == Node::Kind::Empty; }
    std::unique_ptr<Region> Clone() const { return std::make_unique<Region>(*this); }
    const Node& Root() const { return *root_; }
    // The root shared, so that a clip made from the region keeps it alive; nodes never change.
    const std::shared_ptr<const Node>& SharedRoot() const { return root_; }
    Status GetLastStatus() const { return last_; }

private:
    Status Combine(Node::Kind kind, const Region& other);

    std::shared_ptr<const Node> root_;
    Status last_ = Status::Ok;
};

} // namespace plat::gfx
