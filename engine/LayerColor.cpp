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
    const Color4B c{color().r, color().g, color().b, opacity};
    const Vertex v[4] = {{world.apply({0, 0}).x, world.apply({0, 0}).y, 0, 0, c},
                         {world.apply({s.width, 0}).x, world.apply({s.width, 0}).y, 1, 0, c},
                         {world.apply({0, s.height}).x, world.apply({0, s.height}).y, 0, 1, c},
                         {world.apply({s.width, s.height}).x, world.apply({s.width, s.height}).y, 1, 1, c}};
    list.addQuad({}, BlendFunc::alpha(), globalZOrder(), v);
}

}  // namespace engine
