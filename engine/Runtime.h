#pragma once
// Everything one launch of the game needs, owned in one place: the services, the director
// and the context that hands them out. The window backend, the headless runner and tests
// each build one with their own backends.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Context.h"
#include "engine/Director.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Store.h"
#include "engine/TextMeasurer.h"
#include "engine/TextureCache.h"

namespace engine {

struct RuntimeOptions {
    std::string assetRoot;
    std::string writableDir;  // empty keeps the store in memory and captures nowhere
    std::uint64_t seed = 1;
    Size frameSize{1024, 768};  // the window, in pixels
    static constexpr const char* kStoreFile = "heartstrings-store.txt";
};

class Runtime {
public:
    struct Backends {
        std::unique_ptr<Log> log;
        std::unique_ptr<Audio> audio;
        std::unique_ptr<Host> host;
        std::unique_ptr<TextMeasurer> text;
        // Creates the pixel renderer on first use; may return null (a run without pixels).
        std::function<std::unique_ptr<Renderer>()> makeRenderer;
    };

    Runtime(const RuntimeOptions& options, Backends backends);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Context& context() { return context_; }
    Director& director() { return *director_; }
    Store& store() { return *store_; }
    Log& log() { return *backends_.log; }
    Audio& audio() { return *backends_.audio; }
    Host& host() { return *backends_.host; }
    Random& random() { return random_; }
    const RuntimeOptions& options() const { return options_; }
    // Null until something asked for pixels.
    Renderer* rendererIfCreated() const { return renderer_.get(); }
    Renderer* renderer();

    // Asks the application for its context attributes and runs its launch sequence.
    bool launch(Application& app);
    void frame(double dt) { director_->stepFrame(dt); }

private:
    RuntimeOptions options_;
    Backends backends_;
    Random random_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<Director> director_;
    std::unique_ptr<Renderer> renderer_;
    bool rendererTried_ = false;
    Context context_;
};

}  // namespace engine
