#pragma once
// Shows part of a sprite: a radial sweep clockwise from 12 o'clock, or a bar from the left.
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    static Ref<ProgressTimer> create(Context& context, Ref<Sprite> sprite);
    explicit ProgressTimer(Context& context) : Node(context) { setAnchorPoint({0.5f, 0.5f}); }
    std::string typeName() const override { return "ProgressTimer"; }

    void setType(Type type) { type_ = type; }
    Type type() const { return type_; }
    // 0 to 100; values outside are clamped.
    void setPercentage(float percent);
    float percentage() const { return percent_; }
    Sprite* sprite() const { return sprite_.get(); }

    void draw(DrawList& list, const AffineTransform& world, std::uint8_t opacity) override;
    // The covered part as a triangle list in the node's own coordinates (u, v in 0..1).
    std::vector<Vertex> coveredTriangles(Color4B color) const;

private:
    // A radial sweep is at most five triangles (from the top middle through four corners).
    static constexpr std::size_t kMostVertices = 15;
    std::size_t fillCovered(Color4B color, Vertex* out) const;

    Ref<Sprite> sprite_;
    Type type_ = Type::Radial;
    float percent_ = 0;
};

}  // namespace engine
