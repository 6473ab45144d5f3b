#include "engine/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>
#include <dlfcn.h>

#include "engine/Context.h"
#include "engine/sdl/SdlAssetFile.h"

namespace engine::sdl {

namespace {
// Mixer channels at the start; more are added when every one is busy.
constexpr int kChannels = 32;
// The device: 44.1 kHz stereo, with a buffer short enough that a tap sounds at once.
constexpr int kSampleRate = 44100;
constexpr int kStereo = 2;
constexpr int kBufferSamples = 1024;

// An effect or a voice, read through the file rule; null with SDL's error set.
Mix_Chunk* loadSound(const std::string& path)
{
    SDL_RWops* bytes = SdlAssetFile::open(path, AssetFile::Kind::Sound);
    return bytes ? Mix_LoadWAV_RW(bytes, 1) : nullptr;
}

int mixerVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

#if defined(__linux__) && !defined(__ANDROID__)
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// Without a sound card ALSA prints every failed probe on standard error itself, eight lines
// before ours; the game's own warning says all a player needs. SDL loads the same library
// later, so the quiet handler set here is the one it meets.
void quietenAlsa()
{
#if defined(__linux__) && !defined(__ANDROID__)
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    static void* const alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NODELETE);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&ignoreAlsaError);
#endif
}
}  // namespace

SdlAudio::SdlAudio(std::string assetRoot, Log& log) : root_(std::move(assetRoot)), log_(log)
{
    quietenAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.warning(std::string("no sound device (") + SDL_GetError() + "); playing silently");
        return;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kStereo, kBufferSamples) != 0) {
        log_.warning(std::string("no sound device (") + Mix_GetError() + "); playing silently");
        // Stopping SDL's audio waits for its device watcher (up to a tenth of a second): that
        // waits for the end of the run rather than delaying the first frame.
        mixerUp_ = true;
        return;
    }
    open_ = true;
    decoder_ = std::make_unique<BackgroundLoader<std::string, ChunkPtr>>(
        [](const std::string& path) { return ChunkPtr(loadSound(path)); });
    Mix_AllocateChannels(kChannels);
    channelIds_.assign(kChannels, 0);
    channelGains_.assign(kChannels, 1.0f);
}

SdlAudio::~SdlAudio()
{
    if (mixerUp_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (!open_) return;
    decoder_.reset();  // its last decode finishes while the device is still open
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [file, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::path(const std::string& file) const { return FileLocations::resolve(root_, file); }

void SdlAudio::playMusic(const std::string& file, bool loop)
{
    if (!open_) return;
    stopMusic();
    SDL_RWops* bytes = SdlAssetFile::open(path(file), AssetFile::Kind::Music);
    music_ = bytes ? Mix_LoadMUS_RW(bytes, 1) : nullptr;
    if (!music_) {
        if (missing_.insert(file).second) log_.error("cannot load music " + file + " (" + path(file) + "): " + Mix_GetError());
        return;
    }
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

void SdlAudio::stopMusic()
{
    if (!open_ || !music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

void SdlAudio::setMusicVolume(float volume)
{
    musicVolume_ = volume;
    if (open_) Mix_VolumeMusic(mixerVolume(volume));
}

Mix_Chunk* SdlAudio::chunk(const std::string& file)
{
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    if (missing_.count(file)) return nullptr;
    std::optional<ChunkPtr> preloaded = decoder_->take(file);
    // A preload that failed is tried once more here, for the error line.
    Mix_Chunk* loaded = preloaded && *preloaded ? preloaded->release() : loadSound(path(file));
    if (!loaded) {
        missing_.insert(file);
        log_.error("cannot load sound " + file + " (" + path(file) + "): " + Mix_GetError());
        return nullptr;
    }
    chunks_[file] = loaded;
    return loaded;
}

void SdlAudio::preloadEffect(const std::string& file)
{
    if (!open_ || chunks_.count(file) || missing_.count(file)) return;
    decoder_->request(file, path(file));
}

int SdlAudio::channelOf(unsigned id) const
{
    if (id == 0) return -1;
    auto it = std::find(channelIds_.begin(), channelIds_.end(), id);
    return it == channelIds_.end() ? -1 : int(it - channelIds_.begin());
}

void SdlAudio::applyChannelVolume(int channel)
{
    Mix_Volume(channel, mixerVolume(effectsVolume_ * channelGains_[std::size_t(channel)]));
}

unsigned SdlAudio::playEffect(const std::string& file, bool loop, float, float pan, float gain)
{
    const unsigned id = ++lastId_;
    if (!open_) return id;
    Mix_Chunk* sound = chunk(file);
    if (!sound) return id;
    int channel = 0;
    const int count = int(channelIds_.size());
    while (channel < count && Mix_Playing(channel)) ++channel;
    if (channel == count) {
        // Every channel busy: make room rather than drop the effect.
        Mix_AllocateChannels(count * 2);
        channelIds_.resize(std::size_t(count) * 2, 0);
        channelGains_.resize(std::size_t(count) * 2, 1.0f);
    }
    // Volume and panning first, so the effect never starts at the wrong loudness.
    channelGains_[std::size_t(channel)] = gain;
    applyChannelVolume(channel);
    const float p = std::clamp(pan, -1.0f, 1.0f);
    Mix_SetPanning(channel, Uint8(std::lround(255 * std::min(1.0f, 1 - p))), Uint8(std::lround(255 * std::min(1.0f, 1 + p))));
    if (Mix_PlayChannel(channel, sound, loop ? -1 : 0) < 0) return id;
    channelIds_[std::size_t(channel)] = id;
    return id;
}

bool SdlAudio::isPlaying(unsigned id) const
{
    const int channel = channelOf(id);
    return open_ && channel >= 0 && Mix_Playing(channel);
}

void SdlAudio::stopEffect(unsigned id)
{
    const int channel = channelOf(id);
    if (!open_ || channel < 0) return;
    if (Mix_Playing(channel)) Mix_HaltChannel(channel);
    channelIds_[std::size_t(channel)] = 0;
}

void SdlAudio::stopAllEffects()
{
    if (!open_) return;
    Mix_HaltChannel(-1);
    std::fill(channelIds_.begin(), channelIds_.end(), 0);
}

void SdlAudio::setEffectsVolume(float volume)
{
    effectsVolume_ = volume;
    if (!open_) return;
    for (int channel = 0; channel < int(channelIds_.size()); ++channel) applyChannelVolume(channel);
}

void SdlAudio::pauseAll()
{
    if (!open_) return;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void SdlAudio::resumeAll()
{
    if (!open_) return;
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

}  // namespace engine::sdl
