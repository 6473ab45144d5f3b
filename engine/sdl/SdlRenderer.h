#pragma once
// Rasterises draw lists with SDL's renderer: canvas units (origin lower left, y up) stretched
// to the target's pixels in both directions, one SDL_RenderGeometry call per command. On the
// screen the target is the letterbox of the picture's shape in the output, bands black.
// Drawing is in premultiplied alpha, so translucent edges stay clean under filtering and a
// capture's alpha channel is exact; captures are turned back to straight alpha on reading.
#include <memory>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Renderer.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/PngWriter.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlTextureCache.h"
#include "engine/sdl/SdlVideo.h"

namespace engine::sdl {

class SdlRenderer : public Renderer {
public:
    SdlRenderer(std::shared_ptr<SdlVideo> video, std::string assetRoot, Log& log);
    ~SdlRenderer() override;

    // The canvas present() stretches over the window; until set, one unit is one pixel.
    void setCanvasSize(Size canvas) { canvas_ = canvas; }
    Size canvasSize() const { return canvas_; }
    // The shape present() keeps, whatever the output's (the launch window's size); until
    // set, the picture fills the output.
    void setPictureShape(Size shape) { shape_ = shape; }
    // Where present() puts the picture in the output now, in output pixels.
    Letterbox letterbox() const;
    // The same for an output size the caller has already asked for.
    Letterbox letterbox(Size output) const;

    bool savePng(const DrawList& list, int width, int height, const std::string& path) override;
    bool queuePng(const DrawList& list, int width, int height, const std::string& path) override;
    bool finishWriting() override;
    // Draws the list on the window. A frame whose pictures are still being decoded is not
    // waited for: the last frame stays on the screen (for at most kMostHeldFrames) while they
    // are uploaded, so a scene that comes in never stalls the loop.
    void present(const DrawList& list) override;
    static constexpr int kMostHeldFrames = 30;
    // Frames the last frame has been shown again for, since the renderer began.
    long heldFrames() const { return heldTotal_; }
    void prepare(const ImageInfo& image) override { textures_.prepare(image); }

    // The list drawn into a transparent width × height picture (one canvas unit a pixel), read
    // back upright with straight alpha. Null after an error line.
    SurfacePtr renderToSurface(const DrawList& list, int width, int height);
    // Draws into the current target, of pixelWidth × pixelHeight, with the given canvas.
    void draw(const DrawList& list, Size canvas, int pixelWidth, int pixelHeight);
    // Reads the current target (straight alpha). The GPU finishes its work first.
    SurfacePtr readPixels(int width, int height);

    // The device lost every texture and render target: make them again as they are needed.
    void deviceReset();

    SDL_Renderer* sdlRenderer() const { return video_->renderer(); }
    SdlTextureCache& textures() { return textures_; }

    static SDL_BlendMode blendMode(BlendFunc blend);

private:
    SDL_Texture* captureTarget(int width, int height);
    // The list drawn as renderToSurface does, read back in premultiplied alpha.
    SurfacePtr renderPremultiplied(const DrawList& list, int width, int height);
    SurfacePtr readPremultiplied(int width, int height);

    std::shared_ptr<SdlVideo> video_;
    Log& log_;
    SdlTextureCache textures_;
    Size canvas_;
    Size shape_;
    TexturePtr target_;
    int targetW_ = 0, targetH_ = 0;
    std::vector<SDL_Vertex> scratch_;
    PngWriter writer_;
    // The frame shown last, shown again while the pictures of the next one are still loading.
    DrawList shown_;
    bool hasShown_ = false;
    int heldFrames_ = 0;
    long heldTotal_ = 0;
};

}  // namespace engine::sdl
