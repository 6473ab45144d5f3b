/*
 * Estimates text size from character counts alone, and trims text that was cut inside a UTF-8
 * character.
 */
#include "engine/TextMeasurer.h"

namespace engine {

Size ApproximateMeasurer::measureLine(const std::string&, int pixelSize, const std::string& text)
{
    int chars = 0;
    // Bytes of the form 10xxxxxx continue a character, so only the others count.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++chars;
    return {0.55f * float(pixelSize) * float(chars), lineHeight("", pixelSize)};
}

float ApproximateMeasurer::lineHeight(const std::string&, int pixelSize) { return 1.2f * float(pixelSize); }

std::string completeUtf8Prefix(const std::string& text)
{
    std::size_t end = text.size();
    std::size_t i = end;
    // Step back over continuation bytes to the last lead byte.
    while (i > 0 && (static_cast<unsigned char>(text[i - 1]) & 0xC0) == 0x80) --i;
    if (i == 0) return end == 0 ? text : std::string();
    const unsigned char lead = static_cast<unsigned char>(text[i - 1]);
    // Lead byte 0xE2 needs 3 bytes: with 2 present it is cut off, with 3 the text stays whole.
    std::size_t need = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (end - (i - 1) < need) return text.substr(0, i - 1);
    return text;
}

}  // namespace engine
