/*
 * Builds a node sized to the director's window, or left at its default size without a director.
 */
#include "engine/Layer.h"

#include "engine/Context.h"
#include "engine/Director.h"

namespace engine {

Layer::Layer(Context& context) : Node(context)
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    if (context.director) setContentSize(context.director->winSize());
}

}  // namespace engine
