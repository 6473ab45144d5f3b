/*
 * Stands in front of the real audio and holds back what can wait until the device opens. Before
 * that, music, volumes and preloads are stored, and open() replays them once; afterwards calls go
 * straight through. Playing an effect, pausing or resuming opens the device on the spot.
 */
#include "engine/LateAudio.h"

namespace engine {

LateAudio::LateAudio(Opener opener) : opener_(std::move(opener)) {}

void LateAudio::open()
{
    if (audio_) return;
    audio_ = opener_ ? opener_() : nullptr;
    // A missing opener or one that returns null ends here, so audio_ is set from now on and
    // opened() can dereference it.
    if (!audio_) audio_ = std::make_unique<SilentAudio>();
    // Volumes go first, so the music does not start at the wrong loudness.
    audio_->setEffectsVolume(effectsVolume_);
    audio_->setMusicVolume(musicVolume_);
    if (!music_.empty()) audio_->playMusic(music_, loop_);
    music_.clear();
    for (const std::string& file : preloads_) audio_->preloadEffect(file);
    preloads_.clear();
}

Audio& LateAudio::opened()
{
    open();
    return *audio_;
}

void LateAudio::playMusic(const std::string& file, bool loop)
{
    if (audio_) return audio_->playMusic(file, loop);
    music_ = file;
    loop_ = loop;
}

void LateAudio::stopMusic()
{
    if (audio_) return audio_->stopMusic();
    music_.clear();
}

void LateAudio::setMusicVolume(float volume)
{
    if (audio_) return audio_->setMusicVolume(volume);
    musicVolume_ = volume;
}

float LateAudio::musicVolume() const { return audio_ ? audio_->musicVolume() : musicVolume_; }

unsigned LateAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain)
{
    // This cannot be put off: the caller needs the id that the real audio gives out.
    return opened().playEffect(file, loop, pitch, pan, gain);
}

void LateAudio::preloadEffect(const std::string& file)
{
    if (audio_) return audio_->preloadEffect(file);
    preloads_.push_back(file);
}

// Before the device opens nothing plays, so there is nothing to stop.
void LateAudio::stopEffect(unsigned id)
{
    if (audio_) audio_->stopEffect(id);
}

void LateAudio::stopAllEffects()
{
    if (audio_) audio_->stopAllEffects();
}

void LateAudio::setEffectsVolume(float volume)
{
    if (audio_) return audio_->setEffectsVolume(volume);
    effectsVolume_ = volume;
}

float LateAudio::effectsVolume() const { return audio_ ? audio_->effectsVolume() : effectsVolume_; }

void LateAudio::pauseAll() { opened().pauseAll(); }

void LateAudio::resumeAll() { opened().resumeAll(); }

}  // namespace engine
