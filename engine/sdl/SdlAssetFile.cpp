/*
 * Wraps an asset that is already in memory as an SDL stream, so SDL's loaders read it through
 * callbacks. open() reads the whole file first, then hangs a heap-allocated Bytes on the stream;
 * the callbacks find their data and position there. The position stays between zero and the data
 * size, which read() relies on, and close() ends the life of both Bytes and stream.
 */
#include "engine/sdl/SdlAssetFile.h"

#include <algorithm>

namespace engine::sdl {

namespace {
struct Bytes {
    std::string data;
    Sint64 at = 0;
};

Bytes& bytesOf(SDL_RWops* rw) { return *static_cast<Bytes*>(rw->hidden.unknown.data1); }

Sint64 SDLCALL size(SDL_RWops* rw) { return Sint64(bytesOf(rw).data.size()); }

Sint64 SDLCALL seek(SDL_RWops* rw, Sint64 offset, int whence)
{
    Bytes& b = bytesOf(rw);
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? b.at : Sint64(b.data.size());
    const Sint64 to = base + offset;
    // Landing exactly on the end is allowed; a refused seek returns -1 and leaves the position
    // alone.
    if (to < 0 || to > Sint64(b.data.size())) return SDL_SetError("seek outside the file");
    return b.at = to;
}

size_t SDLCALL read(SDL_RWops* rw, void* out, size_t size, size_t count)
{
    Bytes& b = bytesOf(rw);
    if (size == 0) return 0;
    const size_t left = b.data.size() - size_t(b.at);
    // Only whole items are handed out: with 10 bytes left, size 4 and count 5, two items (8 bytes)
    // are copied and the last 2 bytes stay unread.
    const size_t whole = std::min(count, left / size);
    std::copy_n(b.data.data() + b.at, whole * size, static_cast<char*>(out));
    b.at += Sint64(whole * size);
    return whole;
}

size_t SDLCALL write(SDL_RWops*, const void*, size_t, size_t)
{
    SDL_SetError("an asset is read only");
    return 0;
}

int SDLCALL close(SDL_RWops* rw)
{
    delete static_cast<Bytes*>(rw->hidden.unknown.data1);
    SDL_FreeRW(rw);
    return 0;
}
}  // namespace

SDL_RWops* SdlAssetFile::open(const std::string& path, AssetFile::Kind kind)
{
    AssetFile::Result file = AssetFile::read(path, kind);
    if (!file.ok()) {
        SDL_SetError("%s", file.error.c_str());
        return nullptr;
    }
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->size = size;
    rw->seek = seek;
    rw->read = read;
    rw->write = write;
    rw->close = close;
    rw->type = SDL_RWOPS_UNKNOWN;
    // Freed by close(), so the stream must be closed through SDL for the bytes to go.
    rw->hidden.unknown.data1 = new Bytes{std::move(file.bytes)};
    return rw;
}

}  // namespace engine::sdl
