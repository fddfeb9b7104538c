#include "script/map_names.h"

namespace serevane::script {

std::string substituteMapName(const std::string& shown) {
    if (shown == "battle creek")
        return "beavercreek";
    if (shown == "chiron TL34")
        return "putput";
    if (shown == "derelict")
        return "carousel";
    return shown;
}

namespace {

// Position of the last character matching `isCut`, searching from the
// second-to-last character down to the first; npos when there is none.
template <typename Pred> std::size_t lastCutPoint(const std::string& s, Pred isCut) {
    if (s.size() < 2)
        return std::string::npos;
    for (std::size_t i = s.size() - 1; i-- > 0;) {
        if (isCut(s[i]))
            return i;
    }
    return std::string::npos;
}

} // namespace

std::string fileBaseName(const std::string& path) {
    std::string name = path;
    const std::size_t sep = lastCutPoint(name, [](char c) { return c == '\\' || c == '/'; });
    if (sep != std::string::npos)
        name.erase(0, sep + 1);
    const std::size_t dot = lastCutPoint(name, [](char c) { return c == '.'; });
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

} // namespace serevane::script
