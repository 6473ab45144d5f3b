#pragma once
// The one explicit way to the engine's services. Whoever starts the engine (the window
// backend, the headless runner, a test) owns the services and fills in a Context; nodes
// keep a reference to it. There are no hidden singletons.
#include <cassert>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Audio;
class Director;
class Host;
class Log;
struct ParticleConfig;
class Random;
class Renderer;
class Store;
class TextMeasurer;
class TextureCache;

struct FileLocations {
    std::string assetRoot;    // packaged assets, read only
    std::string writableDir;  // store file, captures

    std::string asset(const std::string& name) const { return join(assetRoot, name); }
    std::string writable(const std::string& name) const { return join(writableDir, name); }
    static std::string join(const std::string& dir, const std::string& name)
    {
        if (dir.empty()) return name;
        return dir.back() == '/' ? dir + name : dir + "/" + name;
    }
    // Like join, but an absolute name stays as it is.
    static std::string resolve(const std::string& dir, const std::string& name)
    {
        return !name.empty() && name.front() == '/' ? name : join(dir, name);
    }
};

class Context {
public:
    Log* log = nullptr;
    Random* random = nullptr;
    Store* store = nullptr;
    Audio* audio = nullptr;
    Host* host = nullptr;
    Director* director = nullptr;
    TextureCache* textures = nullptr;
    TextMeasurer* text = nullptr;
    FileLocations files;
    // Returns the pixel renderer, creating it on first use; null when the run draws nothing.
    std::function<Renderer*()> renderer;
    // Seeds for generators of their own (particle systems): same launch seed, same seeds, and
    // the game's random sequence is left alone.
    std::uint64_t nextSeed = 1;
    std::uint64_t takeSeed() { return nextSeed++; }
    // Particle files by path, each read and checked once; null for one found unusable (its
    // error lines are not repeated at every use).
    std::map<std::string, std::shared_ptr<const ParticleConfig>> particleFiles;

    Log& logger() const { assert(log); return *log; }
    Random& rng() const { assert(random); return *random; }
    Store& storage() const { assert(store); return *store; }
    Audio& sound() const { assert(audio); return *audio; }
    Host& platformHost() const { assert(host); return *host; }
    Director& scenes() const { assert(director); return *director; }
    TextureCache& images() const { assert(textures); return *textures; }
    TextMeasurer& fonts() const { assert(text); return *text; }
    Renderer* pixels() const { return renderer ? renderer() : nullptr; }
};

}  // namespace engine
