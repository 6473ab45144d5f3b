/*
 * Collects a frame's triangles in one shared vertex array, with commands that each name a run of
 * it by first vertex and count. The methods that add geometry let begin pick the command to
 * extend, then put their vertices at the end of the array. Sorting reorders the commands alone, so
 * the ranges they hold stay valid.
 */
#include "engine/DrawList.h"

#include <algorithm>

namespace engine {

DrawCommand& DrawList::begin(const TextureSource& texture, BlendFunc blend, float globalZ)
{
    // Consecutive draws of one texture and blend merge into one command: one backend call.
    if (!commands_.empty()) {
        // Joining an earlier command instead would draw the new triangles before whatever was
        // added in between.
        DrawCommand& last = commands_.back();
        if (last.globalZ == globalZ && last.blend == blend && last.texture.sameAs(texture)) return last;
    }
    DrawCommand cmd;
    cmd.texture = texture;
    cmd.blend = blend;
    cmd.globalZ = globalZ;
    // The run starts at the present end of the array, so begin has to be called before the
    // vertices are added.
    cmd.firstVertex = vertices_.size();
    commands_.push_back(std::move(cmd));
    return commands_.back();
}

void DrawList::addQuad(const TextureSource& texture, BlendFunc blend, float globalZ, const Vertex c[4])
{
    DrawCommand& cmd = begin(texture, blend, globalZ);
    // Both triangles share the edge c[1] to c[2], so four corners become six vertices.
    const Vertex tri[6] = {c[0], c[1], c[2], c[2], c[1], c[3]};
    vertices_.insert(vertices_.end(), tri, tri + 6);
    cmd.vertexCount += 6;
}

void DrawList::addTriangles(const TextureSource& texture, BlendFunc blend, float globalZ, const Vertex* list,
                            std::size_t count)
{
    // Returning before begin avoids a command without vertices.
    if (count == 0) return;
    DrawCommand& cmd = begin(texture, blend, globalZ);
    vertices_.insert(vertices_.end(), list, list + count);
    cmd.vertexCount += count;
}

Vertex* DrawList::appendTriangles(const TextureSource& texture, BlendFunc blend, float globalZ, std::size_t count)
{
    DrawCommand& cmd = begin(texture, blend, globalZ);
    // An index, not a pointer, because resize may move the array.
    const std::size_t first = vertices_.size();
    vertices_.resize(first + count);
    cmd.vertexCount += count;
    return vertices_.data() + first;
}

void DrawList::sortByGlobalZ()
{
    const auto byGlobalZ = [](const DrawCommand& a, const DrawCommand& b) { return a.globalZ < b.globalZ; };
    if (std::is_sorted(commands_.begin(), commands_.end(), byGlobalZ)) return;
    // A stable merge sort through a buffer kept from frame to frame (std::stable_sort would
    // take a fresh one every time).
    const std::size_t n = commands_.size();
    sortScratch_.resize(n);
    std::vector<DrawCommand>* from = &commands_;
    std::vector<DrawCommand>* to = &sortScratch_;
    // Sorted runs of width commands are merged in pairs into the other buffer. Five commands take
    // three passes, at widths 1, 2 and 4; in the last, lo is 0, mid 4 and hi 5.
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            std::merge(std::make_move_iterator(from->begin() + long(lo)), std::make_move_iterator(from->begin() + long(mid)),
                       std::make_move_iterator(from->begin() + long(mid)), std::make_move_iterator(from->begin() + long(hi)),
                       to->begin() + long(lo), byGlobalZ);
        }
        std::swap(from, to);
    }
    // After an odd number of passes, such as three for five commands, the result lies in the
    // scratch buffer.
    if (from != &commands_) commands_.swap(sortScratch_);
    sortScratch_.clear();
}

}  // namespace engine
