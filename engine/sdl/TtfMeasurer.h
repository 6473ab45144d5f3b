#pragma once
// Label metrics from the real font, so layout and drawing agree. A font that cannot be read
// is reported once and measured with the approximate metrics instead.
// Widths are remembered by font, size and text: shrink-to-fit and the typewriter measure the
// same lines again and again, and each fresh measurement shapes and hints the whole line.
// The first font measured is warmed at every size a label may use (see FontCache), so that a
// label shrinking its text does not spend a frame on fonts at sizes not used before.
#include <string>
#include <unordered_map>

#include "engine/TextMeasurer.h"
#include "engine/sdl/FontCache.h"

namespace engine::sdl {

class TtfMeasurer : public TextMeasurer {
public:
    TtfMeasurer(std::string assetRoot, Log& log) : fonts_(std::move(assetRoot), log) {}

    Size measureLine(const std::string& fontFile, int pixelSize, const std::string& text) override;
    float lineHeight(const std::string& fontFile, int pixelSize) override;
    // Forgets the remembered widths; the fonts stay open (for timing the measuring itself).
    void forgetWidths() { widths_.clear(); }
    // Sizes still being warmed.
    std::size_t warming() const { return fonts_.warming(); }

    // Beyond this many remembered widths the memory starts again from empty.
    static constexpr std::size_t kRemembered = 20000;

private:
    float measureWidth(const std::string& fontFile, int pixelSize, const std::string& text);
    void warmFrom(const std::string& fontFile, int pixelSize);
    TTF_Font* font(const std::string& fontFile, int pixelSize);

    FontCache fonts_;
    ApproximateMeasurer fallback_;
    std::unordered_map<std::string, float> widths_;
    std::string key_;
    bool warmed_ = false;
};

}  // namespace engine::sdl
