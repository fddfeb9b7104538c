#include "platform/keyring.h"

#include "profile/regular_file.h"

#include <qt6keychain/keychain.h>

#include <QCursor>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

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

// Only keys had are kept for the run; a key ring that gave none is asked again next time.
std::map<QString, UserKey> ringKeys;
std::optional<UserKey> savingKey;
std::optional<UserKey> keptFileKey;
// Entries written in this run, for the tests' clean-up.
std::set<QString> writtenEntries;

std::function<test_support::RingReply(const test_support::RingCall&)> script;

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

struct RingAnswer {
    // BrokenOff: the wait ended before the key ring answered or the time was up, because the
    // program is quitting.
    enum Kind { Done, Missing, NoAnswer, BrokenOff } kind = NoAnswer;
    QByteArray data;
    QString why;
};

// The operator sees that the program waits rather than a window that ignores the keyboard.
class BusyCursor {
  public:
    BusyCursor() : shown_(qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (shown_)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~BusyCursor() {
        if (shown_)
            QGuiApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

  private:
    bool shown_;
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

RingAnswer scripted(const test_support::RingCall& call) {
    const test_support::RingReply reply = script(call);
    RingAnswer answer;
    switch (reply.kind) {
    case test_support::RingReply::Done:
        answer.kind = RingAnswer::Done;
        answer.data = reply.text;
        break;
    case test_support::RingReply::NotFound:
        answer.kind = RingAnswer::Missing;
        break;
    case test_support::RingReply::NoAnswer:
        answer.why = QStringLiteral("the scripted key ring gave no answer");
        break;
    }
    return answer;
}

// A job on the entry, which never falls back to storing the key in the clear.
template <class Job> Job* jobFor(const QString& name) {
    auto* job = new Job(service);
    job->setInsecureFallback(false);
    job->setKey(name);
    return job;
}

RingAnswer readRing(const QString& name) {
    const BusyCursor busy;
    if (script)
        return scripted({test_support::RingCall::Read, name, {}});
    return run(jobFor<QKeychain::ReadPasswordJob>(name), [](QKeychain::Job* done) {
        return static_cast<QKeychain::ReadPasswordJob*>(done)->textData().toLatin1();
    });
}

RingAnswer writeRing(const QString& name, const QByteArray& text) {
    const BusyCursor busy;
    writtenEntries.insert(name);
    if (script)
        return scripted({test_support::RingCall::Write, name, text});
    auto* job = jobFor<QKeychain::WritePasswordJob>(name);
    job->setTextData(QString::fromLatin1(text));
    return run(job, nullptr);
}

RingAnswer deleteRing(const QString& name) {
    const BusyCursor busy;
    if (script)
        return scripted({test_support::RingCall::Delete, name, {}});
    return run(jobFor<QKeychain::DeletePasswordJob>(name), nullptr);
}

QString entryFor(const std::string& id) {
    return entry + QLatin1Char('-') + QString::fromStdString(id);
}

// Without a session bus the key ring libraries would start one on the fly, and no key ring would
// answer it: the whole wait for nothing.
bool sessionBusConfigured() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat info {};
    return !runtime.isEmpty() && ::stat((runtime + "/bus").constData(), &info) == 0 &&
           S_ISSOCK(info.st_mode);
}

// Stored as printable text; the key file ends it with a line break.
std::optional<UserKey> decode(const QByteArray& text) {
    return profile::decodeKey(text.trimmed().toStdString());
}

QByteArray encode(const UserKey& key) {
    return QByteArray::fromStdString(profile::encodeKey(key));
}

bool makeFolder(const QDir& folder, QString& why) {
    if (folder.exists())
        return true;
    if (!QDir().mkpath(folder.path())) {
        why = QStringLiteral("the folder %1 cannot be made").arg(folder.path());
        return false;
    }
    QFile::setPermissions(folder.path(), kOwnerOnly | QFileDevice::ExeOwner);
    return true;
}

// Oldest first.
std::vector<std::string> rememberedIds() {
    std::vector<std::string> ids;
    std::string reason;
    profile::Descriptor fd =
        profile::openRegularFile(QFile::encodeName(KeyRingIdsFilePath()).toStdString(), reason);
    QFile file;
    if (!fd.valid() || !file.open(fd.get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return ids;
    fd.release();
    while (!file.atEnd()) {
        const std::string line = file.readLine(256).trimmed().toStdString();
        if (profile::storedKeyId(std::string(profile::protectedMark) + line + ":"))
            ids.push_back(line);
    }
    return ids;
}

// Lines are only ever added, so an id once listed stays. A failure costs nothing but a new key
// at the next run's first Save.
void remember(const std::string& id) {
    const QString path = KeyRingIdsFilePath();
    QString why;
    if (path.isEmpty() || !makeFolder(QFileInfo(path).dir(), why))
        return;
    // Added only to a regular file, and never waited on: a pipe in its place would hold the
    // window, and opening a device could act on it.
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode))
        return;
    const profile::Descriptor fd(::open(
        name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600));
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return;
    const std::string line = id + '\n';
    (void)::write(fd.get(), line.data(), line.size());
}

enum class FileRead { Read, Missing, Failed };

FileRead readKeyFile(const QString& path, UserKey& key, QString& why) {
    std::string reason;
    bool missing = false;
    struct stat info {};
    const profile::Descriptor fd =
        profile::openRegularFile(QFile::encodeName(path).toStdString(), reason, &missing, &info);
    if (missing)
        return FileRead::Missing;
    if (!fd.valid()) {
        why = QStringLiteral("%1 cannot be read: %2").arg(path, QString::fromLocal8Bit(reason));
        return FileRead::Failed;
    }
    // Only the user may read the key; a file opened up since it was made is closed again.
    if ((info.st_mode & (S_IRWXG | S_IRWXO | S_IXUSR)) != 0 && ::fchmod(fd.get(), 0600) != 0) {
        why = QStringLiteral("%1 can be read by others and its rights cannot be narrowed: %2")
                  .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return FileRead::Failed;
    }
    char text[256];
    const ssize_t n = ::read(fd.get(), text, sizeof text);
    if (n < 0) {
        why = QStringLiteral("%1 cannot be read: %2")
                  .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return FileRead::Failed;
    }
    const auto found = decode(QByteArray(text, static_cast<qsizetype>(n)));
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
    if (!makeFolder(folder, why))
        return false;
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
    // On the disk before it has its name: a key file left empty by a crash would stop every
    // password saved under the key from opening.
    if (::fsync(file.handle()) != 0) {
        why = QStringLiteral("%1 cannot be written: %2")
                  .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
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

} // namespace

std::optional<UserKey> ProfileKeys::fileKey(bool make, const UserKey* preferred) {
    if (keptFileKey)
        return keptFileKey;
    const QString path = ProfileKeyFilePath();
    if (path.isEmpty()) {
        fileWhy_ = QStringLiteral("the user has no data folder for the key file");
        return std::nullopt;
    }
    const auto had = [this](const UserKey& key) {
        fileWhy_.clear();
        return keptFileKey = key;
    };
    UserKey key;
    switch (readKeyFile(path, key, fileWhy_)) {
    case FileRead::Read:
        return had(key);
    case FileRead::Failed:
        return std::nullopt;
    case FileRead::Missing:
        break;
    }
    if (!make)
        return std::nullopt;
    const UserKey made = preferred ? *preferred : profile::makeKey();
    bool raced = false;
    if (writeKeyFile(path, made, fileWhy_, raced))
        return had(made);
    if (raced && readKeyFile(path, key, fileWhy_) == FileRead::Read)
        return had(key);
    return std::nullopt;
}

bool ProfileKeys::ringReachable() {
    if (brokenOff_ || ringDown_)
        return false;
    if (!sessionBusConfigured()) {
        ringDown_ = true;
        keyRingMissing_ = QStringLiteral("no key ring answered (there is no session bus)");
        return false;
    }
    return true;
}

// A key the entry holds, read once in this request; one whose id is not the entry's is no key of
// that entry's.
std::optional<UserKey> ProfileKeys::fromRing(const QString& name,
                                             const std::optional<std::string>& id) {
    if (const auto kept = ringKeys.find(name); kept != ringKeys.end())
        return kept->second;
    if (gaveNoKey_.count(name) || !ringReachable())
        return std::nullopt;
    const RingAnswer read = readRing(name);
    switch (read.kind) {
    case RingAnswer::BrokenOff:
        brokenOff_ = true;
        keyRingMissing_ = read.why;
        return std::nullopt;
    case RingAnswer::NoAnswer:
        ringDown_ = true;
        keyRingMissing_ = QStringLiteral("no key ring answered (%1)").arg(read.why);
        return std::nullopt;
    case RingAnswer::Missing:
        break;
    case RingAnswer::Done:
        if (const auto key = decode(read.data); key && (!id || profile::keyId(*key) == *id)) {
            ringKeys[name] = *key;
            return key;
        }
        break;
    }
    gaveNoKey_.insert(name);
    return std::nullopt;
}

std::optional<UserKey> ProfileKeys::ForSaving() {
    if (savingKey)
        return savingKey;
    std::optional<UserKey> made;
    if (ringReachable()) {
        const std::vector<std::string> ids = rememberedIds();
        for (auto id = ids.rbegin(); id != ids.rend() && ringReachable(); ++id)
            if (const auto key = fromRing(entryFor(*id), *id))
                return savingKey = key;
        // None of this user's keys reads, which is no proof that none is there (a locked key
        // ring answers so): a new key goes to a new entry, and no entry is written over.
        if (ringReachable()) {
            made = profile::makeKey();
            const std::string id = profile::keyId(*made);
            const RingAnswer written = writeRing(entryFor(id), encode(*made));
            switch (written.kind) {
            case RingAnswer::Done:
                remember(id);
                ringKeys[entryFor(id)] = *made;
                return savingKey = made;
            case RingAnswer::BrokenOff:
                brokenOff_ = true;
                keyRingMissing_ = written.why;
                break;
            case RingAnswer::NoAnswer:
            case RingAnswer::Missing:
                ringDown_ = true;
                keyRingMissing_ =
                    QStringLiteral("the key ring cannot store the key (%1)").arg(written.why);
                break;
            }
        }
    }
    if (brokenOff_)
        return std::nullopt;
    // Should the key ring's write still land, the key file holds the same key.
    return fileKey(true, made ? &*made : nullptr);
}

std::vector<UserKey> ProfileKeys::ForOpening(const std::string& stored) {
    std::vector<UserKey> keys;
    if (const auto id = profile::storedKeyId(stored)) {
        // The key file is asked first: it answers at once.
        if (const auto key = fileKey(false, nullptr); key && profile::keyId(*key) == *id)
            return {*key};
        if (const auto key = fromRing(entryFor(*id), id))
            keys.push_back(*key);
        return keys;
    }
    if (const auto key = fromRing(entry, std::nullopt))
        keys.push_back(*key);
    if (brokenOff_)
        return {};
    if (const auto key = fileKey(false, nullptr);
        key && std::find(keys.begin(), keys.end(), *key) == keys.end())
        keys.push_back(*key);
    return keys;
}

QString ProfileKeys::Why() const {
    if (keyRingMissing_.isEmpty())
        return fileWhy_;
    if (fileWhy_.isEmpty() || brokenOff_)
        return keyRingMissing_;
    return QStringLiteral("%1, and %2").arg(keyRingMissing_, fileWhy_);
}

std::optional<UserKey> ProfileKey(QString* error) {
    ProfileKeys keys;
    const auto key = keys.ForSaving();
    if (!key && error)
        *error = keys.Why();
    return key;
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

QString KeyRingIdsFilePath() {
    const QString keyFile = ProfileKeyFilePath();
    return keyFile.isEmpty() ? QString() : keyFile + QStringLiteral("-ids");
}

namespace test_support {

void SetKeyRingEntry(const QString& serviceName, const QString& name, int wait) {
    const bool restore = serviceName.isEmpty();
    service = restore ? kService : serviceName;
    entry = restore ? kEntry : name;
    waitMilliseconds = restore || wait <= 0 ? kWaitMilliseconds : wait;
    ForgetProfileKey();
}

QString KeyRingEntryFor(const std::string& id) {
    return entryFor(id);
}

void ForgetProfileKey() {
    ringKeys.clear();
    savingKey.reset();
    keptFileKey.reset();
}

bool DeleteKeyRingEntry() {
    const RingAnswer::Kind kind = deleteRing(entry).kind;
    const bool answered = kind == RingAnswer::Done || kind == RingAnswer::Missing;
    if (answered) {
        std::set<QString> made = writtenEntries;
        for (const std::string& id : rememberedIds())
            made.insert(entryFor(id));
        for (const QString& name : made)
            if (name.startsWith(entry + QLatin1Char('-')))
                deleteRing(name);
    }
    return answered;
}

void ScriptKeyRing(std::function<RingReply(const RingCall&)> answers) {
    script = std::move(answers);
}

} // namespace test_support

} // namespace serevane::platform
