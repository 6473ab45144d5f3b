#pragma once
// Audio whose device opens late: until open() (or until an effect is asked for), the music
// asked for and the volumes set are remembered, and open() hands them to the real audio. A
// window opens its sound device after its first picture is shown, so that the picture does
// not wait for the sound system to start.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"

namespace engine {

class LateAudio : public Audio {
public:
    using Opener = std::function<std::unique_ptr<Audio>()>;
    explicit LateAudio(Opener opener);

    // Opens the real audio, if it is not open yet, and starts the music asked for so far.
    void open();
    bool isOpen() const { return audio_ != nullptr; }

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    float musicVolume() const override;

    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f) override;
    void stopEffect(unsigned id) override;
    void preloadEffect(const std::string& file) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override;

    void pauseAll() override;
    void resumeAll() override;

private:
    Audio& opened();

    Opener opener_;
    std::unique_ptr<Audio> audio_;
    std::string music_;  // empty: none asked for
    std::vector<std::string> preloads_;
    bool loop_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace engine
