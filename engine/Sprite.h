#pragma once
// An image on a quad. Changing the image changes the content size to the new image's size.
// A missing image gives an empty sprite (0 × 0) that draws nothing.
#include "engine/DrawList.h"
#include "engine/Node.h"

namespace engine {

class Sprite : public Node {
public:
    static Ref<Sprite> create(Context& context, const std::string& image);
    explicit Sprite(Context& context) : Node(context) { setAnchorPoint({0.5f, 0.5f}); }
    std::string typeName() const override { return "Sprite"; }

    void setImage(const std::string& image);
    // The file name last set (empty before one is).
    const std::string& image() const;
    bool hasImage() const;
    // The image's entry in the texture cache (null before an image is set).
    const ImageInfo* imageInfo() const { return info_; }

    // Flips mirror the picture inside its own rectangle; the bounding box does not change.
    void setFlippedX(bool flipped) { flipX_ = flipped; }
    void setFlippedY(bool flipped) { flipY_ = flipped; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc blendFunc() const { return blend_; }

    void draw(DrawList& list, const AffineTransform& world, std::uint8_t opacity) override;

private:
    const ImageInfo* info_ = nullptr;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blend_;
};

}  // namespace engine
