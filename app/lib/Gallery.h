#pragma once
#include <memory>

#include "app/lib/Options.h"
#include "engine/Application.h"
#include "engine/Context.h"

namespace heartstrings {

// A review scene showing every puppet, outfit, head and expression (options.gallery), in a
// window or headless. Returns the exit status.
int runGallery(const Options& options);

// The application of a gallery run: the canvas as the game sets it, then the gallery scene.
std::unique_ptr<engine::Application> makeGalleryApplication(engine::Context& ctx);

}  // namespace heartstrings
