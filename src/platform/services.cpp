#include "platform/services.h"

#include "profile/file_write.h"
#include "profile/regular_file.h"
#include "script/code_page_1252.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>

#include <optional>

namespace serevane::platform {
namespace {

QString appPathOverride;

} // namespace

QPixmap LoadPicture(const QString& path) {
    // Only a regular file is read: a pipe named by the stored path would block every start.
    std::string why;
    profile::Descriptor fd = profile::openRegularFile(QFile::encodeName(path).toStdString(), why);
    if (!fd.valid())
        throw PlatformError("picture could not be loaded: " + why);
    QFile file;
    if (!file.open(fd.get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        throw PlatformError("picture could not be loaded: " + file.errorString().toStdString());
    fd.release();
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
