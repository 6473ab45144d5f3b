/*
 * Sends music, effect and volume requests to the trace, first checking on disk the file that a
 * music or effect request names.
 */
#include "engine/headless/RecordingAudio.h"

#include <filesystem>
#include <system_error>

#include "engine/Context.h"

namespace engine::headless {

void RecordingAudio::check(const std::string& file)
{
    // Without a log the name is not inserted, so a sound requested before checkFilesIn is still
    // looked up when requested again.
    if (!log_ || !checked_.insert(file).second) return;
    const std::string path = FileLocations::join(assetRoot_, file);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) log_->error("cannot find sound " + file + " (" + path + "); playing nothing");
}

void RecordingAudio::playMusic(const std::string& file, bool loop)
{
    check(file);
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
    check(file);
    // Ids start at 1, and the id traced is the id returned.
    trace_.sound(file, ++lastId_);
    return lastId_;
}

void RecordingAudio::setEffectsVolume(float volume)
{
    effectsVolume_ = volume;
    trace_.volume(musicVolume_, effectsVolume_);
}

}  // namespace engine::headless
