#pragma once
// Emscripten 3.1's libc++ has std::from_chars and std::to_chars for integers only. The page
// build includes this ahead of every source so that the game's number reading and the
// trace's shortest float writing compile and behave as with a complete standard library.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

namespace heartstrings_compat {
template <class T>
inline std::from_chars_result parseFloating(const char* first, const char* last, T& value)
{
    // from_chars takes no leading space, no '+' and no hexadecimal prefix; strtod would.
    if (first == last || *first == ' ' || *first == '\t' || *first == '+' || *first == '\n') return {first, std::errc::invalid_argument};
    char buf[128];
    const std::size_t n = std::size_t(last - first) < sizeof buf - 1 ? std::size_t(last - first) : sizeof buf - 1;
    std::memcpy(buf, first, n);
    buf[n] = '\0';
    const char* digits = buf[0] == '-' ? buf + 1 : buf;
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        value = 0;
        return {first + (digits - buf) + 1, std::errc()};
    }
    char* end = nullptr;
    const double parsed = std::strtod(buf, &end);
    if (end == buf) return {first, std::errc::invalid_argument};
    value = T(parsed);
    return {first + (end - buf), std::errc()};
}
}  // namespace heartstrings_compat

namespace std {
inline from_chars_result from_chars(const char* first, const char* last, double& value)
{
    return heartstrings_compat::parseFloating(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value)
{
    return heartstrings_compat::parseFloating(first, last, value);
}
// The shortest text that reads back as the same float.
inline to_chars_result to_chars(char* first, char* last, float value)
{
    char buf[64];
    int len = 0;
    for (int precision = 1; precision <= 9; ++precision) {
        len = std::snprintf(buf, sizeof buf, "%.*g", precision, double(value));
        if (std::strtof(buf, nullptr) == value) break;
    }
    if (len < 0 || len > last - first) return {last, errc::value_too_large};
    std::memcpy(first, buf, std::size_t(len));
    return {first + len, errc()};
}
}  // namespace std

#endif
