#pragma once
// A layer filled with one colour at its opacity.
#include "engine/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    static Ref<LayerColor> create(Context& context, Color4B color);
    static Ref<LayerColor> create(Context& context, Color4B color, Size size);
    explicit LayerColor(Context& context) : Layer(context) {}
    std::string typeName() const override { return "LayerColor"; }
    void draw(DrawList& list, const AffineTransform& world, std::uint8_t opacity) override;
};

}  // namespace engine
