// The process start that services.h declares.
#include "platform/services.h"

#include "profile/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace serevane::platform {
namespace {

void startDetached(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
#ifdef Q_OS_WIN
    process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* args) {
        args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        args->startupInfo->wShowWindow = SW_SHOWMINIMIZED;
    });
#endif
    if (!process.startDetached())
        throw PlatformError("could not start: " + process.errorString().toStdString());
}

#ifdef Q_OS_UNIX
// A regular file that begins with the header of a Windows program. Never waited on, so a pipe
// put in the file's place cannot hold the window.
bool isWindowsProgram(const QString& path) {
    std::string why;
    const profile::Descriptor fd =
        profile::openRegularFile(QFile::encodeName(path).toStdString(), why);
    char head[2] = {};
    return fd.valid() && ::read(fd.get(), head, sizeof head) == sizeof head && head[0] == 'M' &&
           head[1] == 'Z';
}

// Wine from the search path. Only absolute entries count: a relative one would name a folder
// under the current folder, which is wherever the operator last chose a file.
QString findWine() {
    QStringList folders;
    for (const QString& folder :
         qEnvironmentVariable("PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(folder))
            folders << folder;
    if (folders.isEmpty())
        return {};
    return QStandardPaths::findExecutable(QStringLiteral("wine"), folders);
}
#endif

} // namespace

void StartProcess(const QString& path) {
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        throw PlatformError("no such file");
    // An absolute program path keeps the start from searching PATH for another file.
    const QString program = file.absoluteFilePath();
#ifdef Q_OS_UNIX
    if (isWindowsProgram(program)) {
        // Started by itself, such a file runs only where a binfmt handler hands it to Wine.
        if (const QString wine = findWine(); !wine.isEmpty()) {
            startDetached(wine, {program});
            return;
        }
        if (!file.isExecutable())
            throw PlatformError("Wine is not installed: no \"wine\" on the search path");
    }
#endif
    startDetached(program, {});
}

} // namespace serevane::platform
