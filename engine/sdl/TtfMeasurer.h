#pragma once
// Label metrics from the real font, so layout and drawing agree. A font that cannot be read
// is reported once and measured with the approximate metrics instead.
#include <string>

#include "engine/TextMeasurer.h"
#include "engine/sdl/FontCache.h"

namespace engine::sdl {

class TtfMeasurer : public TextMeasurer {
public:
    TtfMeasurer(std::string assetRoot, Log& log) : fonts_(std::move(assetRoot), log) {}

    Size measureLine(const std::string& fontFile, int pixelSize, const std::string& text) override;
    float lineHeight(const std::string& fontFile, int pixelSize) override;

private:
    FontCache fonts_;
    ApproximateMeasurer fallback_;
};

}  // namespace engine::sdl
