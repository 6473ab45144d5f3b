#pragma once
// The application a run plays, made once the runtime (and so the context) exists.
#include <memory>

#include "app/lib/Options.h"
#include "engine/Application.h"
#include "engine/Context.h"
#include "engine/HostCallbacks.h"

namespace heartstrings {

struct GameInstance {
    std::unique_ptr<engine::Application> application;
    // Where the host's callbacks land; may be null.
    std::unique_ptr<engine::HostCallbacks> callbacks;
};

// The one place that decides which application the program runs.
GameInstance makeApplication(engine::Context& ctx, const Options& options);

}  // namespace heartstrings
