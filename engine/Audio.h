#pragma once
// The audio engine as the game sees it: one looping background music, effects with ids.
#include <string>

namespace engine {

class Audio {
public:
    virtual ~Audio() = default;

    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual float musicVolume() const = 0;

    // Plays an effect once (or looping); the id stays valid until the effect ends.
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                                float pan = 0.0f, float gain = 1.0f) = 0;
    // Stopping an id that has finished, or was never handed out, is harmless.
    virtual void stopEffect(unsigned id) = 0;
    // An effect that will be played soon: it may be decoded ahead, off the game's thread, so
    // that its first play does not wait for it. Plays nothing and is not heard of otherwise.
    virtual void preloadEffect(const std::string&) {}
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float effectsVolume() const = 0;

    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
};

// Plays nothing; keeps the volumes and hands out ids.
class SilentAudio : public Audio {
public:
    void playMusic(const std::string&, bool) override {}
    void stopMusic() override {}
    void setMusicVolume(float v) override { music_ = v; }
    float musicVolume() const override { return music_; }
    unsigned playEffect(const std::string&, bool, float, float, float) override { return ++lastId_; }
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void setEffectsVolume(float v) override { effects_ = v; }
    float effectsVolume() const override { return effects_; }
    void pauseAll() override {}
    void resumeAll() override {}

private:
    float music_ = 1.0f;
    float effects_ = 1.0f;
    unsigned lastId_ = 0;
};

}  // namespace engine
