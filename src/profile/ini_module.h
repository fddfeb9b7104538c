#pragma once

// The program's one way to profile files: every read asks the file, every write goes to it at
// once; nothing is cached between calls.

#include <string>

namespace serevane::profile {

// The path of the settings profile in use. INIRead and INIReadLines set it from the bound
// `loadini`, INIWrite from the bound `save`, before they look at their file argument, so that
// a caller passing `inifile` itself acts on the path just stored.
extern std::string inifile;

// The main window hands over its own `loadini` and `save`; this layer only reads them.
void bindProfilePaths(const std::string* loadini, const std::string* save);

// The stored value, or `def` when the file, section or key is missing (or the file cannot be
// read), cut to its first 254 characters (UTF-8 code points). A key with an empty value gives "".
// The value is what INIReadLines gives, so a value written with line breaks under any key reads
// back with them; only the cut differs. Text is UTF-8, a value that is not UTF-8 is read as code
// page 1252, and a UTF-16 file (with its byte-order mark) is read as such.
std::string INIRead(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& def);

// Stores `text` as the value of key in section, creating what is missing and leaving every other
// byte of the file as it was. A text holding CR or LF is stored in the multi-line form. The file
// keeps its encoding: UTF-8, or UTF-16 with its byte-order mark. Returns false, with the reason
// in `error`, when the file cannot be written; the old file then stays as it was.
bool INIWrite(const std::string& file, const std::string& section, const std::string& key,
              const std::string& text, std::string* error = nullptr);

// As INIRead, without the cut (of the value or the default): for values that may be longer than
// 254 characters, such as the map-cycle list.
std::string INIReadLines(const std::string& file, const std::string& section,
                         const std::string& key, const std::string& def);

} // namespace serevane::profile
