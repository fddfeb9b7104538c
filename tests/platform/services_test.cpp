#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/services.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

using namespace serevane::platform;

namespace {
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

TEST(TextOutput, WritesTheTextAndOneCrLfReplacingTheFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("init.txt");
    ASSERT_TRUE(WriteTextFile(path, "first text that is longer").ok);
    ASSERT_TRUE(WriteTextFile(path, "a\r\nb").ok);
    EXPECT_EQ(readAll(path), QByteArray("a\r\nb\r\n"));
    ASSERT_TRUE(WriteTextFile(path, "").ok);
    EXPECT_EQ(readAll(path), QByteArray("\r\n"));
}

TEST(TextOutput, AFailedWriteSaysWhyAndLeavesNoFile) {
    QTemporaryDir dir;
    writeAll(dir.filePath("plain"), "x");
    for (const QString& path : {dir.filePath("missing/init.txt"), dir.filePath("plain/init.txt")}) {
        const WriteResult result = WriteTextFile(path, "text");
        EXPECT_FALSE(result.ok) << path.toStdString();
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST(Pictures, GifBmpAndJpegLoadByContentAndOtherFilesFail) {
    QTemporaryDir dir;
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // Qt reads GIF but cannot write it: a one-pixel GIF made by hand.
    const char gif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                       "\x21\xf9\x04\x01\x00\x00\x00\x00\x2c\x00\x00\x00\x00\x01\x00"
                       "\x01\x00\x00\x02\x02\x44\x01\x00\x3b";
    writeAll(dir.filePath("pic.gif"), QByteArray(gif, sizeof gif - 1));
    EXPECT_EQ(LoadPicture(dir.filePath("pic.gif")).size(), QSize(1, 1));
    for (const char* format : {"BMP", "JPG", "PNG"}) {
        const QString path = dir.filePath(QStringLiteral("pic.") + format);
        ASSERT_TRUE(image.save(path, format)) << format;
        EXPECT_EQ(LoadPicture(path).size(), QSize(40, 30)) << format;
    }
    ASSERT_TRUE(QFile::copy(dir.filePath("pic.BMP"), dir.filePath("really-a-bmp.jpg")));
    EXPECT_EQ(LoadPicture(dir.filePath("really-a-bmp.jpg")).size(), QSize(40, 30));

    writeAll(dir.filePath("notes.txt"), "not a picture");
    EXPECT_THROW(LoadPicture(dir.filePath("notes.txt")), PlatformError);
    EXPECT_THROW(LoadPicture(dir.filePath("absent.jpg")), PlatformError);
    EXPECT_THROW(LoadPicture(QString()), PlatformError);
}

namespace {
// A small program that leaves a marker file named after its own path.
QString makeProgram(const QString& path, const QString& marker) {
    writeAll(path, QStringLiteral("#!/bin/sh\necho started >> '%1'\n").arg(marker).toUtf8());
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
    return path;
}
bool waitFor(const QString& path, int lines) {
    for (int i = 0; i < 200; ++i) {
        if (readAll(path).count('\n') >= lines)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}
} // namespace

TEST(ProcessStart, StartsExactlyTheChosenFileEvenWithBlanksInItsPath) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("my server"));
    // A decoy where a split of the path at its blank would land.
    makeProgram(dir.filePath("my"), dir.filePath("decoy.log"));
    const QString program =
        makeProgram(dir.filePath("my server/haloceded"), dir.filePath("server.log"));

    StartProcess(program);
    StartProcess(program);
    EXPECT_TRUE(waitFor(dir.filePath("server.log"), 2)) << "each start is one more process";
    EXPECT_FALSE(QFile::exists(dir.filePath("decoy.log")));
}

TEST(ProcessStart, AFileThatCannotRunFails) {
    QTemporaryDir dir;
    writeAll(dir.filePath("haloceded.exe"), "MZ not for this system");
    EXPECT_THROW(StartProcess(dir.filePath("haloceded.exe")), PlatformError);
    EXPECT_THROW(StartProcess(dir.filePath("gone.exe")), PlatformError);
    EXPECT_THROW(StartProcess(dir.path()), PlatformError);
}

TEST(ProgramFolder, IsTheExecutablesFolderUnlessATestMovesIt) {
    EXPECT_EQ(AppPath(), QCoreApplication::applicationDirPath());
    test_support::SetAppPath("/tmp/elsewhere");
    EXPECT_EQ(AppPath(), "/tmp/elsewhere");
    test_support::SetAppPath({});
    EXPECT_EQ(AppPath(), QCoreApplication::applicationDirPath());
}

TEST(MessageBoxes, ScriptedBoxesRecordTextAndTitle) {
    test_support::ScriptedMessages messages;
    MsgBox("Please enter a Server Name");
    EXPECT_EQ(messages.titles, QStringList{"serevane"});
    EXPECT_EQ(messages.Take(), QStringList{"Please enter a Server Name"});
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST(FileDialogs, CancelLeavesAnEmptyNameAlsoWhenOneWasPreset) {
    test_support::ScriptedFileDialogs dialogs;
    dialogs.Answer("/srv/halo/init.txt");
    dialogs.Cancel();
    CommonDialog diag;
    diag.FileName = "init.txt";
    diag.DialogTitle = "Save init.txt";
    diag.Filter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*";
    diag.ShowSave();
    EXPECT_EQ(diag.FileName, "/srv/halo/init.txt");
    diag.ShowOpen();
    EXPECT_EQ(diag.FileName, "");

    ASSERT_EQ(dialogs.requests.size(), 2u);
    EXPECT_EQ(dialogs.requests[0].kind, FileDialogRequest::Save);
    EXPECT_EQ(dialogs.requests[0].fileName, "init.txt");
    EXPECT_EQ(dialogs.requests[0].title, "Save init.txt");
    EXPECT_EQ(dialogs.requests[1].kind, FileDialogRequest::Open);
    EXPECT_EQ(dialogs.requests[1].fileName, "/srv/halo/init.txt")
        << "a use that sets no name opens with the last one";
    EXPECT_TRUE(dialogs.Exhausted());
}

TEST(FileDialogs, CancelErrorRaisesOnlyWhenAsked) {
    test_support::ScriptedFileDialogs dialogs;
    dialogs.Cancel();
    CommonDialog diag;
    diag.CancelError = true;
    EXPECT_THROW(diag.ShowOpen(), DialogCancelled);
}

TEST(FileDialogs, AskFileSetsUpEachUseAndKeepsTheLastNameWhereNoneIsPreset) {
    test_support::ScriptedFileDialogs dialogs;
    dialogs.Answer("/srv/halo/maps/bloodgulch.map");
    dialogs.Answer("/srv/halo/profile.ini");
    dialogs.Cancel();
    dialogs.Answer("");
    CommonDialog diag;
    diag.CancelError = true; // each use sets it off again

    EXPECT_EQ(
        AskFile(diag, FileDialogRequest::Open, "Load Map", "Map Files (*.map)|*.map", QString()),
        "/srv/halo/maps/bloodgulch.map");
    EXPECT_EQ(AskFile(diag, FileDialogRequest::Save, "Save Settings", "Ini Files(*.ini)|*.ini"),
              "/srv/halo/profile.ini");
    EXPECT_EQ(AskFile(diag, FileDialogRequest::Open, "Locate Dedicated Server",
                      "Exe Files (*.exe)|*.exe", QString("haloceded.exe")),
              std::nullopt)
        << "a cancel, without an exception";
    EXPECT_EQ(AskFile(diag, FileDialogRequest::Open, "", "All Files (*.*)|*.*"), std::nullopt)
        << "an empty name counts as no choice";

    ASSERT_EQ(dialogs.requests.size(), 4u);
    EXPECT_EQ(dialogs.requests[0].fileName, "");
    EXPECT_EQ(dialogs.requests[0].title, "Load Map");
    EXPECT_EQ(dialogs.requests[0].filter, "Map Files (*.map)|*.map");
    EXPECT_EQ(dialogs.requests[1].kind, FileDialogRequest::Save);
    EXPECT_EQ(dialogs.requests[1].fileName, "/srv/halo/maps/bloodgulch.map")
        << "no preset proposes the last name";
    EXPECT_EQ(dialogs.requests[2].fileName, "haloceded.exe");
    EXPECT_EQ(dialogs.requests[3].fileName, "") << "the cancel left no name";
    EXPECT_FALSE(diag.CancelError);
}

TEST(FileDialogs, FiltersBecomeQtNameFilters) {
    EXPECT_EQ(QtNameFilters("Map Files (*.map)|*.map|All Files (*.*)|*.*"),
              (QStringList{"Map Files (*.map)", "All Files (*.*)"}));
    EXPECT_EQ(
        QtNameFilters("All Supported Picture Formats|*.gif;*.bmp;*.jpg|All Files (*.*)|*.*"),
        (QStringList{"All Supported Picture Formats (*.gif *.bmp *.jpg)", "All Files (*.*)"}));
    EXPECT_EQ(QtNameFilters("Ini Files(*.ini)|*.ini"), QStringList{"Ini Files (*.ini)"});
    EXPECT_EQ(QtNameFilters("Exe Files (*.exe)|*.exe"), QStringList{"Exe Files (*.exe)"});
}
