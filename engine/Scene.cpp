/*
 * Makes the root node of a scene, sized to the director's canvas at construction; without a
 * director the size is left as Node set it.
 */
#include "engine/Scene.h"

#include "engine/Context.h"
#include "engine/Director.h"

namespace engine {

Scene::Scene(Context& context) : Node(context)
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    if (context.director) setContentSize(context.director->winSize());
}

Ref<Scene> Scene::create(Context& context, std::string name)
{
    Ref<Scene> scene(new Scene(context));
    scene->setName(std::move(name));
    return scene;
}

}  // namespace engine
