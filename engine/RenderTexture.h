#pragma once
// An offscreen target of a given size: draw nodes into it, then save it as a PNG.
#include <string>

#include "engine/DrawList.h"
#include "engine/Node.h"

namespace engine {

class RenderTexture : public Node {
public:
    static Ref<RenderTexture> create(Context& context, int width, int height);
    explicit RenderTexture(Context& context) : Node(context) {}
    std::string typeName() const override { return "RenderTexture"; }

    void begin() { pending_.clear(); }
    // Records the node and its children as they would be drawn from the canvas origin.
    void visitNode(Node& node);
    void end() {}
    // Saves what was drawn as a PNG with alpha; false when no pixels can be made.
    bool saveToFile(const std::string& path);

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }

private:
    int width_ = 0, height_ = 0;
    DrawList pending_;
};

}  // namespace engine
