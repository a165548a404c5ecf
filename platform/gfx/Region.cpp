/*
 * Builds regions as trees of immutable shared nodes, without computing any geometry. Combine keeps
 * the current root, adopts the other region's root, or puts a new node above both. Since a change
 * only replaces root_, copies and other holders of the old root still see the old area.
 */
#include "platform/gfx/Region.h"

namespace plat::gfx {
namespace {

std::shared_ptr<const Region::Node> Leaf(Region::Node::Kind kind, GraphicsPath path = GraphicsPath()) {
    return std::make_shared<const Region::Node>(Region::Node{kind, std::move(path), nullptr, nullptr});
}

} // namespace

Region::Region() : root_(Leaf(Node::Kind::Infinite)) {}

// AddRectangle adds nothing for a zero-area or a non-finite rectangle, so both give an empty
// region; only the non-finite one also sets last_.
Region::Region(const RectF& rect) {
    GraphicsPath path;
    if (path.AddRectangle(rect) != Status::Ok)
        last_ = Status::InvalidParameter;
    root_ = path.IsEmpty() ? Leaf(Node::Kind::Empty) : Leaf(Node::Kind::Path, std::move(path));
}

Region::Region(const GraphicsPath& path)
    : root_(path.IsEmpty() ? Leaf(Node::Kind::Empty) : Leaf(Node::Kind::Path, path)) {}

void Region::MakeInfinite() { root_ = Leaf(Node::Kind::Infinite); }
void Region::MakeEmpty() { root_ = Leaf(Node::Kind::Empty); }

Status Region::Combine(Node::Kind kind, const Region& other) {
    using K = Node::Kind;
    const K a = root_->kind, b = other.root_->kind;
    // The identities keep the tree small; nothing else is simplified.
    if (kind == K::Intersect) {
        // Intersecting leaves this region as it is when it is already empty or the other is
        // infinite; the mirrored cases below take over the other root.
        if (a == K::Empty || b == K::Infinite)
            return Status::Ok;
        if (a == K::Infinite || b == K::Empty) {
            root_ = other.root_;
            return Status::Ok;
        }
    } else {
        // For a union the roles swap: infinite absorbs everything and empty adds nothing.
        if (a == K::Infinite || b == K::Empty)
            return Status::Ok;
        if (a == K::Empty || b == K::Infinite) {
            root_ = other.root_;
            return Status::Ok;
        }
    }
    // The old root becomes the left child, so successive calls nest: A, then union B, then
    // intersect C gives Intersect(Union(A, B), C).
    root_ = std::make_shared<const Node>(Node{kind, GraphicsPath(), root_, other.root_});
    return Status::Ok;
}

} // namespace plat::gfx
