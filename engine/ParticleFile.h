#pragma once
// The settings of a particle emitter read from its property-list file. Every number is held
// to a range far inside what the simulation and its float-to-int conversions can take; a file
// with one outside it is refused whole.
#include <optional>
#include <string>

#include "engine/ParticleSystem.h"

namespace engine {

class Log;
class PropertyList;

class ParticleFile {
public:
    // The emitter the list describes, or nothing (after one error line naming the file and
    // the key) when a number is out of its range.
    static std::optional<ParticleConfig> read(const PropertyList& list, const std::string& file, Log& log);
};

}  // namespace engine
