/*
 * Shows one image from the texture cache as a quad the size of the node. setImage looks the image
 * up and sizes the node to it; draw transforms the corners and skips an image that is not ok.
 */
#include "engine/Sprite.h"

#include "engine/Context.h"
#include "engine/TextureCache.h"

namespace engine {

Ref<Sprite> Sprite::create(Context& context, const std::string& image)
{
    Ref<Sprite> sprite(new Sprite(context));
    sprite->setImage(image);
    return sprite;
}

void Sprite::setImage(const std::string& image)
{
    // Only a pointer to the cache's entry is kept, so that entry must stay in place while the
    // sprite uses it.
    info_ = &context().images().want(image);
    setContentSize(info_->size);
}

const std::string& Sprite::image() const
{
    static const std::string none;
    return info_ ? info_->name : none;
}

bool Sprite::hasImage() const { return info_ && info_->ok; }

void Sprite::draw(DrawList& list, const AffineTransform& world, std::uint8_t opacity)
{
    if (!hasImage() || opacity == 0) return;
    const Size s = contentSize();
    const Color4B c{color().r, color().g, color().b, opacity};
    // Texture v runs downwards in the image; canvas y runs upwards.
    const float u0 = flipX_ ? 1.f : 0.f, u1 = 1.f - u0;
    // Unflipped, the top edge gets v = 0 and the bottom v = 1; flipping swaps them without moving
    // the corners.
    const float vTop = flipY_ ? 1.f : 0.f, vBottom = 1.f - vTop;
    const Vec2 p0 = world.apply({0, 0}), p1 = world.apply({s.width, 0});
    const Vec2 p2 = world.apply({0, s.height}), p3 = world.apply({s.width, s.height});
    const Vertex v[4] = {{p0.x, p0.y, u0, vBottom, c}, {p1.x, p1.y, u1, vBottom, c},
                         {p2.x, p2.y, u0, vTop, c},    {p3.x, p3.y, u1, vTop, c}};
    list.addQuad(TextureSource::of(*info_), blend_, globalZOrder(), v);
}

}  // namespace engine
