#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assets_test {

// Decodes sound files through the mixer the game plays with, into 16-bit stereo at
// 44.1 kHz, so that lengths are the ones the game hears. Opens the audio device for
// as long as it lives (the dummy driver in tests).
class MixerDecoder {
public:
    static constexpr int kRate = 44100;

    MixerDecoder();
    ~MixerDecoder();
    MixerDecoder(const MixerDecoder&) = delete;
    MixerDecoder& operator=(const MixerDecoder&) = delete;

    // "" when the mixer is open, else why not.
    const std::string& error() const { return error_; }

    // Interleaved stereo samples; empty when the file does not decode.
    std::vector<std::int16_t> samples(const std::string& path) const;
    // The decoded length; negative when the file does not decode.
    double seconds(const std::string& path) const;

private:
    std::string error_;
};

}  // namespace assets_test
