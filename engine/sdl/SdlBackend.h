#pragma once
// The SDL backend as the rest of the program sees it: no SDL header comes through here.
#include <functional>
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/TextMeasurer.h"

namespace engine::sdl {

// True when a real display can be opened (not the offscreen or dummy video driver); SDL's
// video then stays up on it for the window.
bool sdlDisplayAvailable();

// Pixels without a window: a hidden window on the offscreen video driver with the OpenGL
// renderer (software OpenGL on a machine without a GPU). width × height is the frame that
// present() draws into. Null, after an error line, when no such renderer can be made.
std::unique_ptr<Renderer> makeOffscreenRenderer(const std::string& assetRoot, int width, int height, Log& log);

// TrueType metrics for labels; needs no display.
std::unique_ptr<TextMeasurer> makeTtfMeasurer(const std::string& assetRoot, Log& log);

// Music and effects through the sound device; silent (after one warning) without one.
std::unique_ptr<Audio> makeSdlAudio(const std::string& assetRoot, Log& log);

// The application a window run plays, made once the runtime exists.
using ApplicationFactory = std::function<std::unique_ptr<Application>(Runtime&)>;

// Opens the window at width × height (resizable; the picture keeps that shape), builds the runtime on it (the
// window's renderer; SDL audio and TrueType metrics where the backends leave them empty),
// launches the application and plays until the window closes or the director ends.
// Returns the director's exit status, or 2 after an error line when no window opens.
int runWindow(RuntimeOptions options, Runtime::Backends backends, const ApplicationFactory& makeApplication,
              int width, int height);

}  // namespace engine::sdl
