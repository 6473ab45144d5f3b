#include "engine/headless/RecordingAudio.h"

namespace engine::headless {

void RecordingAudio::playMusic(const std::string& file, bool loop)
{
    music_ = file;
    trace_.music(file, loop);
}

void RecordingAudio::setMusicVolume(float volume)
{
    musicVolume_ = volume;
    trace_.volume(musicVolume_, effectsVolume_);
}

unsigned RecordingAudio::playEffect(const std::string& file, bool, float, float, float)
{
    trace_.sound(file, ++lastId_);
    return lastId_;
}

void RecordingAudio::setEffectsVolume(float volume)
{
    effectsVolume_ = volume;
    trace_.volume(musicVolume_, effectsVolume_);
}

}  // namespace engine::headless
