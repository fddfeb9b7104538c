#pragma once

#include <QPixmap>
#include <QString>

#include <stdexcept>
#include <string>

namespace serevane::platform {

// A failure the caller is expected to trap: a picture that does not load, a
// program that does not start.
class PlatformError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Loads a picture (GIF, BMP, JPEG, PNG and whatever else Qt reads), judged by
// its content, not its name. Throws PlatformError when it is missing,
// unreadable, not a regular file (a pipe, a device: never waited on) or not a
// picture.
QPixmap LoadPicture(const QString& path);

// Starts exactly the given file as a new process: no shell, no splitting of the
// path, no arguments, without waiting; the current folder is inherited. A Windows
// program (a file that begins with "MZ") starts through the "wine" found on the
// search path, with its absolute path as the one argument; with no Wine, only an
// executable one is started as it is, for a system whose binfmt handler runs it.
// Throws PlatformError when it cannot be started. Defined in process.cpp.
void StartProcess(const QString& path);

// The folder that holds the program's executable.
QString AppPath();

struct WriteResult {
    bool ok = true;
    QString error; // why it failed, for the operator
};

// Writes the text followed by CR LF in code page 1252, which the server, a
// Windows program, reads, whole or not at all, as profile::saveWholeFile saves
// (new file with the old one's owner, group, mode, access list and attributes,
// or written in place; links followed only as the protected-links rule allows;
// regular files only). A text with a character that code page 1252 lacks, or a
// file that cannot be written, fails with the reason and leaves the previous
// file as it was.
WriteResult WriteTextFile(const QString& path, const std::string& text);

namespace test_support {
// Stands the program's folder somewhere else, for tests (empty restores it).
void SetAppPath(const QString& folder);
} // namespace test_support

} // namespace serevane::platform
