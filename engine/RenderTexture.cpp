/*
 * Gathers the triangles of visited nodes in a pending list and hands them to the renderer only
 * when a PNG is requested. Visits add up until begin clears the list, and saving leaves it
 * unchanged.
 */
#include "engine/RenderTexture.h"

#include "engine/Context.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace engine {

Ref<RenderTexture> RenderTexture::create(Context& context, int width, int height)
{
    Ref<RenderTexture> target(new RenderTexture(context));
    target->width_ = width;
    target->height_ = height;
    target->setContentSize({float(width), float(height)});
    return target;
}

void RenderTexture::visitNode(Node& node)
{
    // Parents above the node do not move it: it is drawn as if it were the root.
    DrawList list;
    node.visit(list, AffineTransform::identity(), 255);
    list.sortByGlobalZ();
    // The sorted order is copied and z flattened to 0, so global z orders nodes only within one
    // visit.
    for (const auto& cmd : list.commands())
        pending_.addTriangles(cmd.texture, cmd.blend, 0, list.vertices().data() + cmd.firstVertex, cmd.vertexCount);
}

bool RenderTexture::saveToFile(const std::string& path)
{
    Renderer* renderer = context().pixels();
    if (!renderer) {
        context().logger().error("cannot save " + path + ": this run draws no pixels");
        return false;
    }
    return renderer->savePng(pending_, width_, height_, path);
}

}  // namespace engine
