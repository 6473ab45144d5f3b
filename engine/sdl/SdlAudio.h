#pragma once
// Music and effects through SDL2_mixer. Each effect plays on a mixer channel under an id;
// a channel that is reused takes the new effect's id, so an old id never stops a newer
// effect. Without a sound device it warns once and goes on silently, still handing out ids.
// Effects asked to be preloaded are decoded on a thread of their own.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/sdl/BackgroundLoader.h"

namespace engine::sdl {

class SdlAudio : public Audio {
public:
    SdlAudio(std::string assetRoot, Log& log);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return musicVolume_; }

    // Pitch is not supported by the mixer and is ignored.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f) override;
    void stopEffect(unsigned id) override;
    void preloadEffect(const std::string& file) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }

    void pauseAll() override;
    void resumeAll() override;

    // Whether a sound device plays what we ask.
    bool hasDevice() const { return open_; }
    // Whether the effect with this id is still playing (or paused).
    bool isPlaying(unsigned id) const;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
    Mix_Chunk* chunk(const std::string& file);
    int channelOf(unsigned id) const;
    void applyChannelVolume(int channel);
    std::string path(const std::string& file) const;

    std::string root_;
    Log& log_;
    bool open_ = false;
    bool mixerUp_ = false;  // started without a device, stopped at the end
    Mix_Music* music_ = nullptr;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> missing_;
    std::vector<unsigned> channelIds_;
    std::vector<float> channelGains_;
    unsigned lastId_ = 0;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    // Decodes to the open device's format, so it runs only while the device is open.
    std::unique_ptr<BackgroundLoader<std::string, ChunkPtr>> decoder_;
};

}  // namespace engine::sdl
