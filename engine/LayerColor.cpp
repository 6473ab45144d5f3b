/*
 * Stores a four-channel colour as the node's tint and opacity, and draws it as one quad over the
 * content rectangle.
 */
#include "engine/LayerColor.h"

#include "engine/DrawList.h"

namespace engine {

Ref<LayerColor> LayerColor::create(Context& context, Color4B color)
{
    Ref<LayerColor> layer(new LayerColor(context));
    layer->setColor({color.r, color.g, color.b});
    layer->setOpacity(color.a);
    return layer;
}

Ref<LayerColor> LayerColor::create(Context& context, Color4B color, Size size)
{
    auto layer = create(context, color);
    layer->setContentSize(size);
    return layer;
}

void LayerColor::draw(DrawList& list, const AffineTransform& world, std::uint8_t opacity)
{
    if (opacity == 0) return;
    const Size s = contentSize();
    // The opacity passed in replaces the stored one, as visit() has already applied any cascading.
    const Color4B c{color().r, color().g, color().b, opacity};
    const Vec2 p0 = world.apply({0, 0}), p1 = world.apply({s.width, 0});
    // Each corner is transformed on its own, so rotation and skew reach the quad.
    const Vec2 p2 = world.apply({0, s.height}), p3 = world.apply({s.width, s.height});
    const Vertex v[4] = {{p0.x, p0.y, 0, 0, c}, {p1.x, p1.y, 1, 0, c}, {p2.x, p2.y, 0, 1, c}, {p3.x, p3.y, 1, 1, c}};
    list.addQuad({}, BlendFunc::alpha(), globalZOrder(), v);
}

}  // namespace engine
