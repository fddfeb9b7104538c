#include "platform/services.h"

#include "script/code_page_1252.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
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

WriteResult writeInPlace(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {false, file.errorString()};
    if (file.write(bytes) != bytes.size() || !file.flush())
        return {false, file.errorString()};
    return {};
}

#ifdef Q_OS_UNIX
// A new file is the writer's own: it takes the owner, group and mode of the file
// it replaces. False when the writer may not give it them.
bool takeOwnerOf(const struct stat& old, int handle) {
    struct stat now {};
    if (::fstat(handle, &now) != 0)
        return false;
    if (now.st_dev == old.st_dev && now.st_ino == old.st_ino)
        return true; // written in place
    if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) {
        const uid_t uid = now.st_uid == old.st_uid ? static_cast<uid_t>(-1) : old.st_uid;
        const gid_t gid = now.st_gid == old.st_gid ? static_cast<gid_t>(-1) : old.st_gid;
        if (::fchown(handle, uid, gid) != 0)
            return false;
    }
    return ::fchmod(handle, old.st_mode & 07777) == 0;
}
#endif

// Writes a new file and puts it in the old one's place; nothing when the new
// file cannot keep the old one's owner.
std::optional<WriteResult> replaceWhole(const QString& path, const QByteArray& bytes) {
#ifdef Q_OS_UNIX
    struct stat old {};
    const bool replacing = ::stat(QFile::encodeName(path).constData(), &old) == 0;
#endif
    QSaveFile file(path);
    // Where the folder takes no new file, the file itself may still be written.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return WriteResult{false, file.errorString()};
#ifdef Q_OS_UNIX
    if (replacing && !takeOwnerOf(old, file.handle())) {
        file.cancelWriting();
        return std::nullopt;
    }
#endif
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return WriteResult{false, why};
    }
    if (!file.commit())
        return WriteResult{false, file.errorString()};
    return WriteResult{};
}

} // namespace

WriteResult WriteTextFile(const QString& path, const std::string& text) {
    const Encoded encoded = encodeCp1252(QString::fromStdString(text) + QStringLiteral("\r\n"));
    if (!encoded.error.isEmpty())
        return {false, encoded.error};
    if (std::optional<WriteResult> result = replaceWhole(path, encoded.bytes))
        return *result;
    // Another user's file that this user may write: only a write into it keeps it theirs.
    return writeInPlace(path, encoded.bytes);
}

namespace test_support {
void SetAppPath(const QString& folder) {
    appPathOverride = folder;
}
} // namespace test_support

} // namespace serevane::platform
