#include "platform/services.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QSaveFile>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace serevane::platform {
namespace {
QString appPathOverride;
}

QPixmap LoadPicture(const QString& path) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        throw PlatformError("picture could not be loaded: " + reader.errorString().toStdString());
    return QPixmap::fromImage(image);
}

void StartProcess(const QString& path) {
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        throw PlatformError("no such file");
    QProcess process;
    // An absolute program path keeps the start from searching PATH for another file.
    process.setProgram(file.absoluteFilePath());
    process.setArguments({});
#ifdef Q_OS_WIN
    process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* args) {
        args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        args->startupInfo->wShowWindow = SW_SHOWMINIMIZED;
    });
#endif
    if (!process.startDetached())
        throw PlatformError("could not start: " + process.errorString().toStdString());
}

QString AppPath() {
    return appPathOverride.isEmpty() ? QCoreApplication::applicationDirPath() : appPathOverride;
}

WriteResult WriteTextFile(const QString& path, const std::string& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    const std::string bytes = text + "\r\n";
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size())) {
        const QString why = file.errorString();
        file.cancelWriting();
        return {false, why};
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {};
}

namespace test_support {
void SetAppPath(const QString& folder) {
    appPathOverride = folder;
}
} // namespace test_support

} // namespace serevane::platform
