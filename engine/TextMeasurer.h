#pragma once
// Font metrics. The window backend and headless runs measure with the same TrueType font,
// so layout (shrink-to-fit, bounding boxes) is identical in tests and on screen.
#include <string>

#include "engine/Geometry.h"

namespace engine {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Size in pixels of one line of UTF-8 text at a pixel size; height is the line height.
    virtual Size measureLine(const std::string& fontFile, int pixelSize, const std::string& text) = 0;
    virtual float lineHeight(const std::string& fontFile, int pixelSize) = 0;
};

// A stand-in when no font can be read: 0.55 em per character, lines of 1.2 em.
class ApproximateMeasurer : public TextMeasurer {
public:
    Size measureLine(const std::string& fontFile, int pixelSize, const std::string& text) override;
    float lineHeight(const std::string& fontFile, int pixelSize) override;
};

// Drops a trailing, unfinished UTF-8 sequence (a typewriter shows text byte by byte).
std::string completeUtf8Prefix(const std::string& text);

}  // namespace engine
