#pragma once
// Turns draw lists into pixels. The window backend and headless captures share one
// implementation; the core only talks to this interface.
#include <string>

namespace engine {

class DrawList;
struct ImageInfo;

class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws the list into an offscreen picture of width × height canvas units and writes it,
    // upright and with its alpha channel, as a PNG. False (after an error line) on failure.
    virtual bool savePng(const DrawList& list, int width, int height, const std::string& path) = 0;
    // The same picture, drawn now but perhaps written after the call returns, off the game's
    // thread (a headless run's frames); every file is complete once the renderer is gone.
    virtual bool queuePng(const DrawList& list, int width, int height, const std::string& path)
    {
        return savePng(list, width, height, path);
    }
    // Waits for every picture queued so far; false when any picture so far was not written
    // whole (each already had its error line).
    virtual bool finishWriting() { return true; }
    // Draws the list on the screen (or into the hidden frame of a headless run).
    virtual void present(const DrawList& list) = 0;
    // An image that some frame soon will draw: the renderer may start loading it now.
    virtual void prepare(const ImageInfo&) {}
};

}  // namespace engine
