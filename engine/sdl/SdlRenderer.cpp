/*
 * Turns draw lists into pixels, either on the window or in an off-screen texture that is read
 * back. Both routes go through draw(), which scales and flips the vertices, premultiplies their
 * colours and submits one piece of geometry per command to whatever target is current. Captures
 * restore the previous target afterwards and leave as premultiplied or straight alpha, depending
 * on the caller. present() also keeps the last list it showed, to repeat it while the next one's
 * pictures load.
 */
#include "engine/sdl/SdlRenderer.h"

#include <algorithm>

#include <SDL_image.h>

namespace engine::sdl {

namespace {
SDL_BlendFactor sdlFactor(BlendFactor f)
{
    switch (f) {
    case BlendFactor::Zero: return SDL_BLENDFACTOR_ZERO;
    case BlendFactor::One: return SDL_BLENDFACTOR_ONE;
    case BlendFactor::SrcColor: return SDL_BLENDFACTOR_SRC_COLOR;
    case BlendFactor::OneMinusSrcColor: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SrcAlpha: return SDL_BLENDFACTOR_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstAlpha: return SDL_BLENDFACTOR_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    case BlendFactor::DstColor: return SDL_BLENDFACTOR_DST_COLOR;
    case BlendFactor::OneMinusDstColor: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    }
    return SDL_BLENDFACTOR_ONE;
}

void unpremultiply(SDL_Surface& s)
{
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) pixelAt(s, x, y) = PngWriter::straight(pixelAt(s, x, y));
}
}  // namespace

// The texture cache takes its SDL renderer from video_, so video_ must stay declared before
// textures_; the reverse order of destruction also frees the textures before this hold on the
// video is released.
SdlRenderer::SdlRenderer(std::shared_ptr<SdlVideo> video, std::string assetRoot, Log& log)
    : video_(std::move(video)), log_(log), textures_(video_->renderer(), std::move(assetRoot), log), writer_(log)
{
}

SdlRenderer::~SdlRenderer() = default;

SDL_BlendMode SdlRenderer::blendMode(BlendFunc blend)
{
    // Sources are premultiplied: their colour already carries its alpha.
    const BlendFactor src = blend.src == BlendFactor::SrcAlpha ? BlendFactor::One : blend.src;
    // The same factors serve colour and alpha. A source of SrcAlpha has become One by now, or
    // alpha would count twice: red 255 at alpha 128 is stored as 128, and multiplying again would
    // leave about 64.
    return SDL_ComposeCustomBlendMode(sdlFactor(src), sdlFactor(blend.dst), SDL_BLENDOPERATION_ADD, sdlFactor(src),
                                      sdlFactor(blend.dst), SDL_BLENDOPERATION_ADD);
}

void SdlRenderer::draw(const DrawList& list, Size canvas, int pixelWidth, int pixelHeight)
{
    SDL_Renderer* r = sdlRenderer();
    if (canvas.width <= 0 || canvas.height <= 0) return;
    const float sx = float(pixelWidth) / canvas.width, sy = float(pixelHeight) / canvas.height;
    // Canvas y grows upwards and SDL's downwards, so y is subtracted from the height: on a
    // 100-unit canvas drawn 200 pixels high, y = 100 lands on row 0 and y = 0 on row 200.
    const float h = float(pixelHeight);
    const auto& vertices = list.vertices();
    for (const DrawCommand& cmd : list.commands()) {
        SDL_Texture* texture = nullptr;
        // A successful lookup may still leave the texture null; such a command is drawn in its
        // vertex colours alone. A failed lookup skips just this command.
        if (cmd.vertexCount == 0 || !textures_.lookup(cmd.texture, texture)) continue;
        scratch_.resize(cmd.vertexCount);
        for (std::size_t i = 0; i < cmd.vertexCount; ++i) {
            const Vertex& v = vertices[cmd.firstVertex + i];
            const Uint32 a = v.color.a;
            scratch_[i] = {{v.x * sx, h - v.y * sy},
                           {Uint8(mul255(v.color.r, a)), Uint8(mul255(v.color.g, a)), Uint8(mul255(v.color.b, a)), Uint8(a)},
                           {v.u, v.v}};
        }
        const SDL_BlendMode mode = blendMode(cmd.blend);
        // SDL takes the blend mode from the texture when geometry has one and from the renderer's
        // draw state otherwise, so it is set where this command will read it.
        if (texture)
            SDL_SetTextureBlendMode(texture, mode);
        else
            SDL_SetRenderDrawBlendMode(r, mode);
        SDL_RenderGeometry(r, texture, scratch_.data(), int(scratch_.size()), nullptr, 0);
    }
}

SurfacePtr SdlRenderer::readPremultiplied(int width, int height)
{
    SurfacePtr pixels = makeSurface(width, height);
    if (!pixels || SDL_RenderReadPixels(sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) != 0) {
        log_.error(std::string("cannot read pixels back: ") + SDL_GetError());
        return nullptr;
    }
    return pixels;
}

SurfacePtr SdlRenderer::readPixels(int width, int height)
{
    SurfacePtr pixels = readPremultiplied(width, height);
    if (pixels) unpremultiply(*pixels);
    return pixels;
}

SDL_Texture* SdlRenderer::captureTarget(int width, int height)
{
    // Captures of one size in a row share the texture, so its old content must be cleared before
    // drawing.
    if (target_ && targetW_ == width && targetH_ == height) return target_.get();
    target_.reset(SDL_CreateTexture(sdlRenderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    // After a failed creation the size falls back to zero and the target is null, so the next call
    // tries again.
    targetW_ = target_ ? width : 0;
    targetH_ = target_ ? height : 0;
    return target_.get();
}

SurfacePtr SdlRenderer::renderToSurface(const DrawList& list, int width, int height)
{
    SurfacePtr pixels = renderPremultiplied(list, width, height);
    if (pixels) unpremultiply(*pixels);
    return pixels;
}

SurfacePtr SdlRenderer::renderPremultiplied(const DrawList& list, int width, int height)
{
    SDL_Renderer* r = sdlRenderer();
    // An empty or negative size never reaches SDL; it ends in the same error line as a failed
    // texture.
    SDL_Texture* target = width > 0 && height > 0 ? captureTarget(width, height) : nullptr;
    if (!target) {
        log_.error("cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " picture: " + SDL_GetError());
        return nullptr;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, target);
    // Clears to transparent black, which is what lets the capture keep the alpha of the drawing
    // itself.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    draw(list, Size(float(width), float(height)), width, height);
    SurfacePtr pixels = readPremultiplied(width, height);
    // Restored only after the read, since reading takes the pixels of the current target.
    SDL_SetRenderTarget(r, previous);
    textures_.endFrame();
    return pixels;
}

bool SdlRenderer::savePng(const DrawList& list, int width, int height, const std::string& path)
{
    // The same checked writer as the frames of a run, written before this returns.
    SurfacePtr pixels = renderPremultiplied(list, width, height);
    return pixels && writer_.save(*pixels, path);
}

bool SdlRenderer::queuePng(const DrawList& list, int width, int height, const std::string& path)
{
    SurfacePtr pixels = renderPremultiplied(list, width, height);
    // The surface is moved into the writer, unlike savePng(), which lends it for the call and
    // frees it on return.
    return pixels && writer_.write(std::move(pixels), path);
}

bool SdlRenderer::finishWriting()
{
    // Finishing comes before the count is read, so failures among the queued pictures are
    // included.
    writer_.finish();
    return writer_.failures() == 0;
}

void SdlRenderer::deviceReset()
{
    // Forgetting the shown frame makes the next present() draw its own list at once instead of
    // holding one whose textures have just been dropped.
    hasShown_ = false;
    textures_.clear();
    target_.reset();
    targetW_ = targetH_ = 0;
}

Letterbox SdlRenderer::letterbox() const
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer(), &w, &h);
    return letterbox(Size(float(w), float(h)));
}

Letterbox SdlRenderer::letterbox(Size output) const { return Letterbox::fit(output, shape_); }

void SdlRenderer::present(const DrawList& list)
{
    SDL_Renderer* r = sdlRenderer();
    // The window must be the target before letterbox() asks for the output size, as SDL reports
    // the size of a target texture while one is set.
    SDL_SetRenderTarget(r, nullptr);
    const Letterbox box = letterbox();
    const Size canvas = canvas_.width > 0 && canvas_.height > 0 ? canvas_ : Size(float(box.width()), float(box.height()));
    // The first frame is never held, having nothing to repeat. With a limit of 30, a list that
    // stays unready is replaced by the last frame 30 times; the next call draws it as it is and
    // starts the count again.
    const bool hold = hasShown_ && heldFrames_ < kMostHeldFrames && !textures_.readyFor(list);
    // The clear ignores the viewport: the bands are black.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    const SDL_Rect picture{box.x(), box.y(), box.width(), box.height()};
    // The viewport moves the origin to the picture's corner, so draw() needs to know only the
    // box's size; it is reset below so that later drawing covers the whole output.
    SDL_RenderSetViewport(r, &picture);
    draw(hold ? shown_ : list, canvas, box.width(), box.height());
    SDL_RenderSetViewport(r, nullptr);
    SDL_RenderPresent(r);
    if (hold) {
        ++heldFrames_;
        ++heldTotal_;
    } else {
        shown_ = list;  // reuses its buffers: no allocation once they are large enough
        hasShown_ = true;
        heldFrames_ = 0;
    }
    // Between two frames: pictures a coming scene has asked for go up a few at a time.
    textures_.uploadPrepared();
    textures_.endFrame();
}

}  // namespace engine::sdl
