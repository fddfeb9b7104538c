#pragma once

// A stand-in for a program the tests start (a server, or wine): a shell script that writes its
// arguments, its current folder and whether an init.txt stands there into a log, then "end".

#include "support/file_bytes.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTest>

#include <string>

inline QByteArray RecorderScript(const QString& log) {
    return "#!/bin/sh\n"
           "{ for a in \"$@\"; do printf 'arg:%s\\n' \"$a\"; done\n"
           "  printf 'pwd:%s\\n' \"$(pwd -P)\"\n"
           "  if [ -f init.txt ]; then echo 'init.txt here'; fi\n"
           "  echo end; } >> '" +
           log.toUtf8() + "'\n";
}

inline void MakeExecutable(const QString& path) {
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
}

// The recorder at `path`, executable.
inline QString WriteRecorder(const QString& path, const QString& log) {
    WriteBytes(path, RecorderScript(log));
    MakeExecutable(path);
    return path;
}

// What a recorder started with these arguments in this folder writes.
inline std::string Recorded(const QStringList& arguments, const QString& folder,
                            bool initTxtThere = false) {
    std::string text;
    for (const QString& argument : arguments)
        text += "arg:" + argument.toStdString() + "\n";
    text += "pwd:" + QFileInfo(folder).canonicalFilePath().toStdString() + "\n";
    return text + (initTxtThere ? "init.txt here\n" : "") + "end\n";
}

// The log once it ends, or what stands there after a generous wait: the started processes run
// on their own.
inline std::string WaitForLog(const QString& log) {
    (void)QTest::qWaitFor([&] { return ReadBytes(log).endsWith("end\n"); }, 10000);
    return ReadBytes(log).toStdString();
}
