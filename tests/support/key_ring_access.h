#pragma once

// Reaches the key ring past the program's own code, as another program or an older run of this
// one would: reads and writes entries through QtKeychain, and locks and unlocks the Secret
// Service's collection over D-Bus.

#include <qt6keychain/keychain.h>

#include <QByteArray>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QString>
#include <QThread>
#include <QTimer>

#include <optional>

namespace keyring_test {

struct EntryRead {
    bool answered = false;
    bool found = false;
    QByteArray text;
};

inline bool WaitForJob(QKeychain::Job* job) {
    bool finished = false;
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    job->setAutoDelete(false);
    job->start();
    if (!finished)
        loop.exec();
    return finished;
}

inline EntryRead ReadEntry(const QString& service, const QString& entry) {
    QKeychain::ReadPasswordJob job(service);
    job.setInsecureFallback(false);
    job.setKey(entry);
    EntryRead read;
    if (!WaitForJob(&job))
        return read;
    read.answered = job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
    read.found = job.error() == QKeychain::NoError;
    read.text = job.textData().toLatin1();
    return read;
}

inline bool StoreEntry(const QString& service, const QString& entry, const QByteArray& text) {
    QKeychain::WritePasswordJob job(service);
    job.setInsecureFallback(false);
    job.setKey(entry);
    job.setTextData(QString::fromLatin1(text));
    return WaitForJob(&job) && job.error() == QKeychain::NoError;
}

inline const char* const kSecrets = "org.freedesktop.secrets";
inline const char* const kSecretsPath = "/org/freedesktop/secrets";

// The daemon started beside the test takes its name on the bus a moment later.
inline bool WaitForSecretService(int milliseconds = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!QDBusConnection::sessionBus().interface()->isServiceRegistered(
        QString::fromLatin1(kSecrets))) {
        if (clock.elapsed() > milliseconds)
            return false;
        QThread::msleep(50);
    }
    return true;
}

// A call to the Secret Service, through the interface named (its own, unless another is given).
inline QDBusMessage SecretsCall(const char* method,
                                const char* interface = "org.freedesktop.Secret.Service") {
    return QDBusMessage::createMethodCall(
        QString::fromLatin1(kSecrets), QString::fromLatin1(kSecretsPath),
        QString::fromLatin1(interface), QString::fromLatin1(method));
}

// The collection the key ring libraries store into.
inline std::optional<QDBusObjectPath> DefaultCollection() {
    QDBusMessage call = SecretsCall("ReadAlias");
    call << QStringLiteral("default");
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return qvariant_cast<QDBusObjectPath>(reply.arguments().front());
}

// As a screen lock does; a read then answers "not found", and a write without a prompt fails.
inline bool LockKeyRing() {
    const auto collection = DefaultCollection();
    if (!collection)
        return false;
    QDBusMessage call = SecretsCall("Lock");
    call << QVariant::fromValue(QList<QDBusObjectPath>{*collection});
    return QDBusConnection::sessionBus().call(call).type() == QDBusMessage::ReplyMessage;
}

// Unlocking through the Secret Service would show a prompt; gnome-keyring takes the password
// directly through an interface of its own.
inline bool UnlockKeyRing(const QByteArray& password) {
    const auto collection = DefaultCollection();
    if (!collection)
        return false;
    QDBusMessage open = SecretsCall("OpenSession");
    open << QStringLiteral("plain") << QVariant::fromValue(QDBusVariant(QString()));
    const QDBusMessage session = QDBusConnection::sessionBus().call(open);
    if (session.type() != QDBusMessage::ReplyMessage || session.arguments().size() < 2)
        return false;
    QDBusArgument secret;
    secret.beginStructure();
    secret << qvariant_cast<QDBusObjectPath>(session.arguments().at(1)) << QByteArray() << password
           << QStringLiteral("text/plain");
    secret.endStructure();
    QDBusMessage unlock = SecretsCall("UnlockWithMasterPassword",
                                      "org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface");
    unlock << QVariant::fromValue(*collection) << QVariant::fromValue(secret);
    return QDBusConnection::sessionBus().call(unlock).type() == QDBusMessage::ReplyMessage;
}

} // namespace keyring_test
