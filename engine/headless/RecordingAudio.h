#pragma once
// The audio engine of a headless run: plays nothing, keeps the volumes, hands out rising
// effect ids and reports every request the game makes to the trace. Given an asset root, it
// also says once for each sound file that the file is missing, as a real device would.
#include <set>
#include <string>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/headless/Trace.h"

namespace engine::headless {

class RecordingAudio : public Audio {
public:
    explicit RecordingAudio(Trace& trace) : trace_(trace) {}

    void checkFilesIn(std::string assetRoot, Log& log)
    {
        assetRoot_ = std::move(assetRoot);
        log_ = &log;
    }

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override { music_.clear(); }
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return musicVolume_; }

    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override { trace_.stopSound(id); }
    void stopAllEffects() override { trace_.stopAllSounds(); }
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }

    void pauseAll() override { paused_ = true; }
    void resumeAll() override { paused_ = false; }

    // The music asked for last (empty after a stop).
    const std::string& music() const { return music_; }
    bool isPaused() const { return paused_; }

private:
    void check(const std::string& file);

    Trace& trace_;
    std::string assetRoot_;
    Log* log_ = nullptr;
    std::set<std::string> checked_;
    std::string music_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned lastId_ = 0;
    bool paused_ = false;
};

}  // namespace engine::headless
