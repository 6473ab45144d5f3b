/*
 * Collects a frame's triangles in one shared vertex buffer, with commands that each name a range
 * of it. Both add methods ask begin for the command to extend, then append their vertices and
 * raise its count. Sorting moves the commands only, so their ranges into the buffer still hold.
 */
#include "engine/DrawList.h"

#include <algorithm>

namespace engine {

DrawCommand& DrawList::begin(const TextureSource& texture, BlendFunc blend, float globalZ)
{
    // Consecutive draws of one texture and blend merge into one command: one backend call.
    if (!commands_.empty()) {
        DrawCommand& last = commands_.back();
        if (last.globalZ == globalZ && last.blend == blend && last.texture.sameAs(texture)) return last;
    }
    DrawCommand cmd;
    cmd.texture = texture;
    cmd.blend = blend;
    cmd.globalZ = globalZ;
    // Read before the caller appends, so it is the index of the new command's first vertex.
    cmd.firstVertex = vertices_.size();
    commands_.push_back(std::move(cmd));
    return commands_.back();
}

void DrawList::addQuad(const TextureSource& texture, BlendFunc blend, float globalZ, const Vertex c[4])
{
    DrawCommand& cmd = begin(texture, blend, globalZ);
    // Corners 1 and 2 form the shared diagonal, and both triangles wind the same way.
    const Vertex tri[6] = {c[0], c[1], c[2], c[2], c[1], c[3]};
    vertices_.insert(vertices_.end(), tri, tri + 6);
    cmd.vertexCount += 6;
}

void DrawList::addTriangles(const TextureSource& texture, BlendFunc blend, float globalZ,
                            const std::vector<Vertex>& list)
{
    // Leaves before begin, which could otherwise add a command with no vertices.
    if (list.empty()) return;
    DrawCommand& cmd = begin(texture, blend, globalZ);
    vertices_.insert(vertices_.end(), list.begin(), list.end());
    cmd.vertexCount += list.size();
}

void DrawList::sortByGlobalZ()
{
    const auto byGlobalZ = [](const DrawCommand& a, const DrawCommand& b) { return a.globalZ < b.globalZ; };
    if (std::is_sorted(commands_.begin(), commands_.end(), byGlobalZ)) return;
    std::stable_sort(commands_.begin(), commands_.end(), byGlobalZ);
}

}  // namespace engine
