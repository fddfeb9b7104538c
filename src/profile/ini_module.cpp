#include "profile/ini_module.h"

#include "profile/ini_encoding.h"
#include "profile/ini_file.h"
#include "profile/ini_text.h"
#include "profile/ini_value.h"

#include <optional>
#include <utility>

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
    return readValue(decodeFileBytes(std::move(contents)).text, section, key);
}

bool refuse(std::string* error, const std::string& file, const std::string& reason) {
    if (error)
        *error = "cannot write \"" + file + "\": " + reason;
    return false;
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
    return std::string(cutToCharacters(stored ? *stored : def, readLimit));
}

std::string INIReadLines(const std::string& file, const std::string& section,
                         const std::string& key, const std::string& def) {
    if (boundLoadini)
        inifile = *boundLoadini;
    return storedValue(file, section, key).value_or(def);
}

bool INIWrite(const std::string& file, const std::string& section, const std::string& key,
              const std::string& text, std::string* error) {
    if (boundSave)
        inifile = *boundSave;
    if (const auto bad = checkNames(section, key))
        return refuse(error, file, *bad);
    std::string contents;
    if (readProfileFile(file, contents, error) == ReadResult::Failed)
        return false;
    FileText ini = decodeFileBytes(std::move(contents));
    // A profile is text: keys appended to a binary file (a map picked by mistake) would damage it.
    if (ini.encoding == FileEncoding::Utf8 && ini.text.find('\0') != std::string::npos)
        return refuse(error, file, "it is not a text file, so no settings are written into it");
    // A file is never left in two encodings: UTF-16 is written back whole, so it must convert
    // both ways without a byte changing.
    if (!ini.exact)
        return refuse(error, file, "its UTF-16 text is damaged, so it cannot be written back");
    applyEdit(ini.text, editForValue(ini.text, section, key, encodeValue(text)));
    const auto bytes = encodeFileBytes(ini);
    if (!bytes)
        return refuse(error, file, "the value is not UTF-8 text and cannot be stored in UTF-16");
    if (bytes->size() > maxProfileFileSize)
        return refuse(error, file, "the file would grow too large for a profile");
    return replaceProfileFile(file, *bytes, error);
}

} // namespace serevane::profile
