/*
 * Loads an XML property list into a map from key to text and converts values only when they are
 * asked for. load reads the file and passes its bytes to parse, which pairs each key with the
 * element after it. A file that fails gives an error and no list, while a bad number costs only a
 * warning and falls back to the caller's default.
 */
#include "engine/PropertyList.h"

#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>

#include "engine/AssetFile.h"
#include "engine/Log.h"

namespace engine {

std::optional<PropertyList> PropertyList::load(const std::string& path, Log& log)
{
    const AssetFile::Result file = AssetFile::read(path, AssetFile::Kind::PropertyList);
    if (!file.ok()) {
        log.error("cannot read property list " + path + ": " + file.error);
        return std::nullopt;
    }
    return parse(file.bytes, path, log);
}

std::optional<PropertyList> PropertyList::parse(const std::string& xml, const std::string& name, Log& log)
{
    pugi::xml_document doc;
    const auto result = doc.load_buffer(xml.data(), xml.size());
    if (!result) {
        log.error("property list " + name + " is not valid XML: " + result.description());
        return std::nullopt;
    }
    // The dictionary may sit inside a plist element or be the root itself.
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) dict = doc.child("dict");
    if (!dict) {
        log.error("property list " + name + " has no <dict>");
        return std::nullopt;
    }
    PropertyList list;
    list.name_ = name;
    // The list keeps this pointer for later warnings, so the log must outlive it.
    list.log_ = &log;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        if (!value) break;
        const std::string kind = value.name();
        if (kind == "key") continue;  // a key without a value: left missing
        // These elements carry their value in their name, so they are stored as digits that number
        // can read. A repeated key keeps its last value.
        if (kind == "true" || kind == "false") list.values_[key.text().get()] = std::string(1, kind == "true" ? '1' : '0');
        else list.values_[key.text().get()] = value.text().get();
    }
    return list;
}

void PropertyList::warnKey(const std::string& key, const char* problem) const
{
    if (log_) log_->warning("property list " + name_ + ": key " + key + " " + problem + "; using the default");
}

float PropertyList::number(const std::string& key, float fallback) const
{
    auto it = values_.find(key);
    if (it == values_.end()) {
        warnKey(key, "is missing");
        return fallback;
    }
    // Hand-written files may pad a number with white space.
    const std::string& raw = it->second;
    const auto first = raw.find_first_not_of(" \t\r\n");
    const auto last = raw.find_last_not_of(" \t\r\n");
    const std::string trimmed = first == std::string::npos ? std::string() : raw.substr(first, last - first + 1);
    char* end = nullptr;
    const float v = std::strtof(trimmed.c_str(), &end);
    // The end check refuses trailing text such as "12px", and the finite check refuses an overflow
    // such as "1e999". Blank text needs its own test, because strtof would stop at its end and
    // return 0.
    if (trimmed.empty() || *end != '\0' || !std::isfinite(v)) {
        warnKey(key, "is malformed");
        return fallback;
    }
    return v;
}

// Unlike number, this neither warns about a missing key nor trims white space.
std::string PropertyList::text(const std::string& key, const std::string& fallback) const
{
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

}  // namespace engine
