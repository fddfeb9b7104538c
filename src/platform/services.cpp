#include "platform/services.h"

#include "profile/file_write.h"
#include "script/code_page_1252.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>

#include <cerrno>
#include <cstring>
#include <optional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace serevane::platform {
namespace {
QString appPathOverride;
}

namespace {

[[noreturn]] void pictureFails(const std::string& why) {
    throw PlatformError("picture could not be loaded: " + why);
}

// Only a regular file is read: a pipe named by the stored path would block every start.
void openRegularFile(const QString& path, QFile& file) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        pictureFails(std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        pictureFails("not a regular file");
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        pictureFails(std::strerror(errno));
    // Judged again as opened, should the name have changed meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        pictureFails("not a regular file");
    }
}

} // namespace

QPixmap LoadPicture(const QString& path) {
    QFile file;
    openRegularFile(path, file);
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        throw PlatformError("picture could not be loaded: " + reader.errorString().toStdString());
    return QPixmap::fromImage(image);
}

QString AppPath() {
    return appPathOverride.isEmpty() ? QCoreApplication::applicationDirPath() : appPathOverride;
}

namespace {

struct Encoded {
    QByteArray bytes;
    QString error;
};

Encoded encodeCp1252(const QString& text) {
    Encoded out;
    out.bytes.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (const std::optional<char> byte = script::cp1252Byte(c)) {
            out.bytes += *byte;
            continue;
        }
        const QString code =
            QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
        const QString shown =
            QChar::isPrint(c) ? QStringLiteral("\"%1\" ").arg(QString::fromUcs4(&c, 1)) : QString();
        out.error = QStringLiteral("the character %1(%2) cannot be written in code page 1252, "
                                   "the Windows character set that the server reads")
                        .arg(shown, code);
        return out;
    }
    return out;
}

} // namespace

WriteResult WriteTextFile(const QString& path, const std::string& text) {
    const Encoded encoded = encodeCp1252(QString::fromStdString(text) + QStringLiteral("\r\n"));
    if (!encoded.error.isEmpty())
        return {false, encoded.error};
    std::string why;
    if (!profile::saveWholeFile(QFile::encodeName(path).toStdString(), encoded.bytes.toStdString(),
                                &why))
        return {false, QString::fromLocal8Bit(why)};
    return {};
}

namespace test_support {
void SetAppPath(const QString& folder) {
    appPathOverride = folder;
}
} // namespace test_support

} // namespace serevane::platform
