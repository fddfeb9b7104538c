#include "profile/ini_module.h"

#include "profile/ini_file.h"
#include "profile/ini_text.h"
#include "profile/ini_value.h"

#include <optional>

namespace serevane::profile {

std::string inifile;

namespace {

const std::string* boundLoadini = nullptr;
const std::string* boundSave = nullptr;

std::optional<std::string> storedValue(const std::string& file, const std::string& section,
                                       const std::string& key) {
    std::string contents;
    if (readProfileFile(file, contents, nullptr) != ReadResult::Read)
        return std::nullopt;
    const auto stored = findStoredValue(contents, section, key);
    if (!stored)
        return std::nullopt;
    return std::string(*stored);
}

} // namespace

void bindProfilePaths(const std::string* loadini, const std::string* save) {
    boundLoadini = loadini;
    boundSave = save;
}

std::string INIRead(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& def) {
    if (boundLoadini)
        inifile = *boundLoadini;
    const auto stored = storedValue(file, section, key);
    const std::string value = stored ? decodePlain(*stored) : def;
    return std::string(cutToCharacters(value, readLimit));
}

std::string INIReadLines(const std::string& file, const std::string& section,
                         const std::string& key, const std::string& def) {
    if (boundLoadini)
        inifile = *boundLoadini;
    const auto stored = storedValue(file, section, key);
    return stored ? decodeLines(*stored) : def;
}

bool INIWrite(const std::string& file, const std::string& section, const std::string& key,
              const std::string& text, std::string* error) {
    if (boundSave)
        inifile = *boundSave;
    if (const auto bad = checkNames(section, key)) {
        if (error)
            *error = "cannot write \"" + file + "\": " + *bad;
        return false;
    }
    std::string contents;
    if (readProfileFile(file, contents, error) == ReadResult::Failed)
        return false;
    applyEdit(contents, editForValue(contents, section, key, encodeValue(text)));
    return replaceProfileFile(file, contents, error);
}

} // namespace serevane::profile
