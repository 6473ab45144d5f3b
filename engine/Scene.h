#pragma once
// The root of a tree the director runs. Its name is the class name of the screen it shows.
#include "engine/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Ref<Scene> create(Context& context, std::string name = "Scene");
    explicit Scene(Context& context);
    std::string typeName() const override { return "Scene"; }
};

}  // namespace engine
