#pragma once
// A full-canvas node placed by its lower-left corner that scales about its centre.
#include "engine/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Ref<Layer> create(Context& context) { return Ref<Layer>(new Layer(context)); }
    explicit Layer(Context& context);
    std::string typeName() const override { return "Layer"; }
};

}  // namespace engine
