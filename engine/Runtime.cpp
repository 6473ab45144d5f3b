/*
 * Builds the services of one run, wires them into the context and takes them down in a workable
 * order. The constructor fills in missing backends, then makes the store, the textures and finally
 * the director, which is given the context. The pixel renderer is left out until renderer is first
 * called.
 */
#include "engine/Runtime.h"

namespace engine {

namespace {
// The golden-ratio increment: the seeds handed out lie far from the launch seed itself.
constexpr std::uint64_t kSeedSpread = 0x9E3779B97F4A7C15ULL;
}  // namespace

Runtime::Runtime(const RuntimeOptions& options, Backends backends)
    : options_(options), backends_(std::move(backends)), random_(options.seed)
{
    // These defaults come first because the store and the texture cache below dereference the log.
    if (!backends_.log) backends_.log = std::make_unique<StderrLog>();
    if (!backends_.audio) backends_.audio = std::make_unique<SilentAudio>();
    if (!backends_.host) backends_.host = std::make_unique<NullHost>();
    if (!backends_.text) backends_.text = std::make_unique<ApproximateMeasurer>();
    const std::string storePath =
        options.writableDir.empty() ? std::string() : FileLocations::join(options.writableDir, RuntimeOptions::kStoreFile);
    store_ = std::make_unique<Store>(storePath, *backends_.log);
    textures_ = std::make_unique<TextureCache>(options.assetRoot, *backends_.log);

    context_.log = backends_.log.get();
    context_.random = &random_;
    context_.store = store_.get();
    context_.audio = backends_.audio.get();
    context_.host = backends_.host.get();
    context_.textures = textures_.get();
    context_.text = backends_.text.get();
    context_.files = {options.assetRoot, options.writableDir};
    context_.renderer = [this] { return renderer(); };
    // Unsigned arithmetic wraps, so any seed is valid; seed 0 starts the sequence at 1.
    context_.nextSeed = options.seed * kSeedSpread + 1;

    director_ = std::make_unique<Director>(context_);
    director_->setFrameSize(options.frameSize);
    context_.director = director_.get();
}

Runtime::~Runtime()
{
    // Scenes go first: their nodes still reach the services while they are released.
    director_.reset();
    context_.director = nullptr;
    // The callback holds a bare renderer pointer, and renderer_ is destroyed before textures_
    // because it is declared later.
    textures_->onWanted = nullptr;
}

Renderer* Runtime::renderer()
{
    if (!rendererTried_ && backends_.makeRenderer) {
        // Set before the call, so a factory that returns null is not asked again.
        rendererTried_ = true;
        renderer_ = backends_.makeRenderer();
        if (renderer_) textures_->onWanted = [r = renderer_.get()](const ImageInfo& image) { r->prepare(image); };
    }
    return renderer_.get();
}

bool Runtime::launch(Application& app)
{
    (void)app.contextAttributes();
    return app.applicationDidFinishLaunching();
}

}  // namespace engine
