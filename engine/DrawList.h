#pragma once
// What one frame draws: textured triangles in canvas units (y up), in drawing order, with a
// texture and a blend function. The core builds it; a backend only rasterises it.
#include <cstddef>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/TextImage.h"

namespace engine {

struct Vertex {
    float x, y;
    float u, v;
    Color4B color;
};

// Blend factors with the usual graphics-library numbering.
enum class BlendFactor : int {
    Zero = 0,
    One = 1,
    SrcColor = 0x0300,
    OneMinusSrcColor = 0x0301,
    SrcAlpha = 0x0302,
    OneMinusSrcAlpha = 0x0303,
    DstAlpha = 0x0304,
    OneMinusDstAlpha = 0x0305,
    DstColor = 0x0306,
    OneMinusDstColor = 0x0307,
};

struct BlendFunc {
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;
    static constexpr BlendFunc alpha() { return {}; }
    static constexpr BlendFunc additive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }
};

struct ImageInfo;

// Where a command's pixels come from: nothing (plain colour), an image file, or a label's text.
// An image is referred to by its entry in the TextureCache, which outlives every draw list, so
// naming a texture costs no copy of its name.
struct TextureSource {
    enum class Kind { None, Image, Text } kind = Kind::None;
    const ImageInfo* image = nullptr;
    Ref<TextImage> text;

    static TextureSource of(const ImageInfo& image)
    {
        TextureSource s;
        s.kind = Kind::Image;
        s.image = &image;
        return s;
    }
    static TextureSource of(Ref<TextImage> text)
    {
        TextureSource s;
        s.kind = Kind::Text;
        s.text = std::move(text);
        return s;
    }
    bool sameAs(const TextureSource& o) const
    {
        return kind == o.kind && image == o.image && text.get() == o.text.get();
    }
};

struct DrawCommand {
    TextureSource texture;
    BlendFunc blend;
    float globalZ = 0;
    std::size_t firstVertex = 0;
    std::size_t vertexCount = 0;  // a multiple of 3: a triangle list
};

class DrawList {
public:
    void clear()
    {
        commands_.clear();
        vertices_.clear();
    }
    // Adds a quad given its four corners in order: bottom-left, bottom-right, top-left, top-right.
    void addQuad(const TextureSource& texture, BlendFunc blend, float globalZ, const Vertex corners[4]);
    void addTriangles(const TextureSource& texture, BlendFunc blend, float globalZ, const Vertex* triangleList,
                      std::size_t count);
    void addTriangles(const TextureSource& texture, BlendFunc blend, float globalZ,
                      const std::vector<Vertex>& triangleList)
    {
        addTriangles(texture, blend, globalZ, triangleList.data(), triangleList.size());
    }
    // Room for count vertices (a triangle list) at the end of the list, for the caller to fill
    // in place; valid until the next addition.
    Vertex* appendTriangles(const TextureSource& texture, BlendFunc blend, float globalZ, std::size_t count);
    // Stable ordering by global z (equal values keep their drawing order).
    void sortByGlobalZ();
    // Stretches every position (a picture of the canvas at another size or shape).
    void stretch(float sx, float sy)
    {
        for (Vertex& v : vertices_) {
            v.x *= sx;
            v.y *= sy;
        }
    }

    const std::vector<DrawCommand>& commands() const { return commands_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }

private:
    DrawCommand& begin(const TextureSource& texture, BlendFunc blend, float globalZ);

    std::vector<DrawCommand> commands_;
    std::vector<Vertex> vertices_;
    std::vector<DrawCommand> sortScratch_;  // kept, so that sorting a frame allocates nothing
};

}  // namespace engine
