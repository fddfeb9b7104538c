#include "platform/keyring.h"

#include <qt6keychain/keychain.h>

#include <QByteArray>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>

namespace serevane::platform {
namespace {

const QString kService = QStringLiteral("serevane");
const QString kEntry = QStringLiteral("profile-key");
// Long enough for the operator to answer an unlock prompt of the key ring, short enough that a
// key ring which never answers does not hold the program for long.
constexpr int kWaitMilliseconds = 15000;

QString service = kService;
QString entry = kEntry;
int waitMilliseconds = kWaitMilliseconds;
UserKeys keptKeys;

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

struct RingAnswer {
    // BrokenOff: the wait ended before the key ring answered or the time was up, because the
    // program is quitting.
    enum Kind { Done, Missing, NoAnswer, BrokenOff } kind = NoAnswer;
    QByteArray data;
    QString why;
};

// Runs the job and waits for it, a bounded time, in a local loop that holds back the operator's
// input so that no window handler runs meanwhile. A job left waiting deletes itself when it ends.
RingAnswer run(QKeychain::Job* job, QByteArray (*data)(QKeychain::Job*)) {
    RingAnswer answer;
    answer.why = QStringLiteral("the key ring did not answer in time");
    bool finished = false;
    bool timedOut = false;
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* done) {
        finished = true;
        switch (done->error()) {
        case QKeychain::NoError:
            answer.kind = RingAnswer::Done;
            if (data)
                answer.data = data(done);
            break;
        case QKeychain::EntryNotFound:
            answer.kind = RingAnswer::Missing;
            break;
        default:
            answer.kind = RingAnswer::NoAnswer;
            answer.why = done->errorString();
            break;
        }
        loop.quit();
    });
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    job->setAutoDelete(true);
    job->start();
    timer.start(waitMilliseconds);
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished && !timedOut) {
        answer.kind = RingAnswer::BrokenOff;
        answer.why = QStringLiteral("the wait for the key ring was broken off");
    }
    return answer;
}

RingAnswer readRing() {
    auto* job = new QKeychain::ReadPasswordJob(service);
    job->setInsecureFallback(false);
    job->setKey(entry);
    return run(job, [](QKeychain::Job* done) {
        return static_cast<QKeychain::ReadPasswordJob*>(done)->textData().toLatin1();
    });
}

RingAnswer writeRing(const QByteArray& text) {
    auto* job = new QKeychain::WritePasswordJob(service);
    job->setInsecureFallback(false);
    job->setKey(entry);
    job->setTextData(QString::fromLatin1(text));
    return run(job, nullptr);
}

// Stored as printable text; the key file ends it with a line break.
std::optional<UserKey> decode(const QByteArray& text) {
    return profile::decodeKey(text.trimmed().toStdString());
}

QByteArray encode(const UserKey& key) {
    return QByteArray::fromStdString(profile::encodeKey(key));
}

enum class FileRead { Read, Missing, Failed };

FileRead readKeyFile(const QString& path, UserKey& key, QString& why) {
    QFile file(path);
    if (!file.exists())
        return FileRead::Missing;
    // Only the user may read the key; a file opened up since it was made is closed again.
    if ((file.permissions() & ~(kOwnerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser)) &&
        !file.setPermissions(kOwnerOnly)) {
        why = QStringLiteral("%1 can be read by others and its rights cannot be narrowed: %2")
                  .arg(path, file.errorString());
        return FileRead::Failed;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString());
        return FileRead::Failed;
    }
    const auto found = decode(file.read(256));
    if (!found) {
        why = QStringLiteral("%1 does not hold a key").arg(path);
        return FileRead::Failed;
    }
    key = *found;
    return FileRead::Read;
}

// Writes the key file whole, readable by the user alone from its first byte on; an existing file
// is never replaced. False, with the reason, when it cannot be made; `raced` tells that another
// run of the program made it first.
bool writeKeyFile(const QString& path, const UserKey& key, QString& why, bool& raced) {
    raced = false;
    const QFileInfo info(path);
    QDir folder = info.dir();
    if (!folder.exists()) {
        if (!QDir().mkpath(folder.path())) {
            why = QStringLiteral("the folder %1 cannot be made").arg(folder.path());
            return false;
        }
        QFile::setPermissions(folder.path(), kOwnerOnly | QFileDevice::ExeOwner);
    }
    // A temporary file is made for the owner alone.
    QTemporaryFile file(folder.filePath(info.fileName() + QStringLiteral(".XXXXXX")));
    if (!file.open()) {
        why = QStringLiteral("%1 cannot be made: %2").arg(path, file.errorString());
        return false;
    }
    file.setPermissions(kOwnerOnly);
    const QByteArray text = encode(key) + '\n';
    if (file.write(text) != text.size() || !file.flush()) {
        why = QStringLiteral("%1 cannot be written: %2").arg(path, file.errorString());
        return false;
    }
    file.close();
    if (!file.rename(path)) {
        raced = QFile::exists(path);
        why = QStringLiteral("%1 cannot be made: %2").arg(path, file.errorString());
        return false;
    }
    file.setAutoRemove(false);
    return true;
}

std::optional<UserKey> keyFromFile(const QString& path, const UserKey* preferred, QString& why) {
    UserKey key;
    switch (readKeyFile(path, key, why)) {
    case FileRead::Read:
        return key;
    case FileRead::Failed:
        return std::nullopt;
    case FileRead::Missing:
        break;
    }
    const UserKey made = preferred ? *preferred : profile::makeKey();
    bool raced = false;
    if (writeKeyFile(path, made, why, raced))
        return made;
    if (raced && readKeyFile(path, key, why) == FileRead::Read)
        return key;
    return std::nullopt;
}

UserKeys findKeys(QString& why) {
    const QString path = ProfileKeyFilePath();
    if (path.isEmpty()) {
        why = QStringLiteral("the user has no data folder for the key file");
        return {};
    }

    const RingAnswer read = readRing();
    if (read.kind == RingAnswer::BrokenOff) {
        why = read.why;
        return {};
    }
    if (read.kind == RingAnswer::Done) {
        if (const auto key = decode(read.data)) {
            UserKeys found{{*key}, {}};
            // Profiles saved in a session without the key ring are under the key file's key.
            UserKey fromFile;
            QString fileWhy;
            if (readKeyFile(path, fromFile, fileWhy) == FileRead::Read && fromFile != *key)
                found.keys.push_back(fromFile);
            return found;
        }
    }
    if (read.kind != RingAnswer::NoAnswer) {
        // The key ring answers but holds no usable key. A key file from a run without the key
        // ring comes first, so that the profiles saved then stay readable.
        UserKey key;
        QString fileWhy;
        if (readKeyFile(path, key, fileWhy) != FileRead::Read)
            key = profile::makeKey();
        const RingAnswer written = writeRing(encode(key));
        if (written.kind == RingAnswer::Done)
            return {{key}, {}};
        if (written.kind == RingAnswer::BrokenOff) {
            why = written.why;
            return {};
        }
        // The write may still land later; the key file then holds the same key.
        if (auto kept = keyFromFile(path, &key, why))
            return {{*kept},
                    QStringLiteral("the key ring cannot store the key (%1)").arg(written.why)};
        why =
            QStringLiteral("the key ring cannot store the key (%1), and %2").arg(written.why, why);
        return {};
    }

    if (auto key = keyFromFile(path, nullptr, why))
        return {{*key}, QStringLiteral("no key ring answered (%1)").arg(read.why)};
    why = QStringLiteral("no key ring answered (%1), and %2").arg(read.why, why);
    return {};
}

} // namespace

UserKeys ProfileKeys(QString* error) {
    if (!keptKeys.keys.empty())
        return keptKeys;
    QString why;
    keptKeys = findKeys(why);
    if (keptKeys.keys.empty() && error)
        *error = why;
    return keptKeys;
}

std::optional<UserKey> ProfileKey(QString* error) {
    const UserKeys found = ProfileKeys(error);
    if (found.keys.empty())
        return std::nullopt;
    return found.keys.front();
}

QString ProfileKeyFilePath() {
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // A relative XDG_DATA_HOME is not valid and is ignored, as the XDG rules say: it would name a
    // folder under the current folder, which moves with every file dialog.
    if (QDir::isRelativePath(data)) {
        const QString home = QDir::homePath();
        data = QDir::isAbsolutePath(home) ? home + QStringLiteral("/.local/share") : QString();
    }
    if (data.isEmpty())
        return {};
    return data + QStringLiteral("/serevane/profile-key");
}

namespace test_support {

void SetKeyRingEntry(const QString& serviceName, const QString& key, int wait) {
    const bool restore = serviceName.isEmpty();
    service = restore ? kService : serviceName;
    entry = restore ? kEntry : key;
    waitMilliseconds = restore || wait <= 0 ? kWaitMilliseconds : wait;
    keptKeys = {};
}

void ForgetProfileKey() {
    keptKeys = {};
}

bool DeleteKeyRingEntry() {
    auto* job = new QKeychain::DeletePasswordJob(service);
    job->setInsecureFallback(false);
    job->setKey(entry);
    const RingAnswer::Kind kind = run(job, nullptr).kind;
    return kind == RingAnswer::Done || kind == RingAnswer::Missing;
}

} // namespace test_support

} // namespace serevane::platform
