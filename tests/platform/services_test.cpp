#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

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

TEST(FileDialogs, FiltersBecomeQtNameFilters) {
    EXPECT_EQ(QtNameFilters("Map Files (*.map)|*.map|All Files (*.*)|*.*"),
              (QStringList{"Map Files (*.map)", "All Files (*)"}));
    EXPECT_EQ(QtNameFilters("All Supported Picture Formats|*.gif;*.bmp;*.jpg|All Files (*.*)|*.*"),
              (QStringList{"All Supported Picture Formats (*.gif *.bmp *.jpg)", "All Files (*)"}));
    EXPECT_EQ(QtNameFilters("All Files (*.*)|*.*"), QStringList{"All Files (*)"});
    EXPECT_EQ(QtNameFilters("Ini Files(*.ini)|*.ini"), QStringList{"Ini Files (*.ini)"});
    EXPECT_EQ(QtNameFilters("Exe Files (*.exe)|*.exe"), QStringList{"Exe Files (*.exe)"});
}

namespace {

template <class Dialog> Dialog* openDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<Dialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// The operator in front of a real modal dialog: acts on it from inside its own
// event loop. Message boxes that the dialog raises meanwhile are closed and their
// texts kept; a dialog the act leaves open is cancelled, so a test fails instead
// of waiting for ever.
class Operator {
  public:
    Operator() {
        QObject::connect(&watch_, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                    raised << box->text();
                    box->done(0);
                }
        });
    }

    template <class Dialog, class Act> void WillAct(Act act) {
        QTimer::singleShot(0, [this, act] {
            Dialog* dialog = nullptr;
            if (!QTest::qWaitFor([&] { return (dialog = openDialog<Dialog>()) != nullptr; },
                                 5000)) {
                ADD_FAILURE() << "no dialog opened";
                return;
            }
            if constexpr (!std::is_same_v<Dialog, QMessageBox>)
                watch_.start(20);
            act(dialog);
            watch_.stop();
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog is still open";
                dialog->reject();
            }
        });
    }

    QStringList raised;

  private:
    QTimer watch_;
};

// The names the dialog's list shows, once its folder has been read.
QStringList listed(QFileDialog* dialog, const QStringList& expected) {
    auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
    if (!list)
        return {QStringLiteral("no list")};
    QStringList names;
    (void)QTest::qWaitFor(
        [&] {
            names.clear();
            const QModelIndex root = list->rootIndex();
            for (int row = 0; row < list->model()->rowCount(root); ++row)
                names << list->model()->index(row, 0, root).data().toString();
            names.sort(Qt::CaseInsensitive);
            return names == expected;
        },
        3000);
    return names;
}

QLineEdit* nameBox(QFileDialog* dialog) {
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// Types a name into the dialog's name box, replacing what stands there, and presses Enter.
void enterName(QFileDialog* dialog, const QString& name) {
    QLineEdit* box = nameBox(dialog);
    ASSERT_TRUE(box);
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    box->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(box->hasFocus());
    box->selectAll();
    if (name.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    for (const QChar c : name)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace

TEST(RealMessageBox, ShowsTheTextUnderTheProgramTitleWithOneOkButtonAndWaits) {
    Operator op;
    bool answered = false;
    op.WillAct<QMessageBox>([&](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), "serevane");
        EXPECT_EQ(box->text(), "Caf\u00e9 \u00absurvey\u00bb is full");
        EXPECT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        EXPECT_TRUE(box->isModal());
        answered = true;
        QTest::keyClick(box, Qt::Key_Return);
    });
    MsgBox(QStringLiteral("Caf\u00e9 \u00absurvey\u00bb is full"));
    EXPECT_TRUE(answered);
}

TEST(RealFileDialog, AllFilesListsNamesWithoutAPointAndATypedNameIsTakenAsGiven) {
    QTemporaryDir dir;
    writeAll(dir.filePath("ctf.map"), "m");
    writeAll(dir.filePath("oddball"), "g");
    CommonDialog diag;
    diag.DialogTitle = "Load Custom gametype";
    diag.Filter = "All Files (*.*)|*.*";
    Operator op;
    op.WillAct<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Load Custom gametype");
        EXPECT_EQ(dialog->nameFilters(), QStringList{"All Files (*)"});
        dialog->setDirectory(dir.path());
        EXPECT_EQ(listed(dialog, {"ctf.map", "oddball"}), (QStringList{"ctf.map", "oddball"}));
        enterName(dialog, "oddball");
    });
    diag.ShowOpen();
    EXPECT_EQ(diag.FileName, dir.filePath("oddball"));

    // A name that does not exist: the caller decides what it means.
    diag.DialogTitle = "Load Map";
    diag.Filter = "Map Files (*.map)|*.map|All Files (*.*)|*.*";
    op.WillAct<QFileDialog>([&](QFileDialog* dialog) {
        dialog->setDirectory(dir.path());
        enterName(dialog, QStringLiteral("n\u00e9ant.map"));
    });
    diag.ShowOpen();
    EXPECT_EQ(diag.FileName.toStdString(),
              dir.filePath(QStringLiteral("n\u00e9ant.map")).toStdString());
    EXPECT_TRUE(op.raised.isEmpty()) << op.raised.join(' ').toStdString();
}

TEST(RealFileDialog, AWildcardNameListsTheMatchingFilesInsteadOfBeingTaken) {
    QTemporaryDir dir;
    for (const char* name : {"a.jpg", "B.JPG", "c.bmp", "odd?.bmp", "notes.txt"})
        writeAll(dir.filePath(name), "x");
    CommonDialog diag;
    diag.DialogTitle = "Load Background Image";
    diag.FileName = "*.jpg";
    diag.Filter = "All Supported Picture Formats|*.gif;*.bmp;*.jpg|All Files (*.*)|*.*";
    Operator op;
    op.WillAct<QFileDialog>([&](QFileDialog* dialog) {
        dialog->setDirectory(dir.path());
        EXPECT_EQ(nameBox(dialog)->text(), "*.jpg");
        EXPECT_EQ(listed(dialog, {"a.jpg", "B.JPG"}), (QStringList{"a.jpg", "B.JPG"}));

        QTest::keyClick(nameBox(dialog), Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible()) << "Enter without a pick ends nothing";
        EXPECT_EQ(nameBox(dialog)->text(), "*.jpg");

        enterName(dialog, "*.bmp");
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(listed(dialog, {"c.bmp", "odd?.bmp"}), (QStringList{"c.bmp", "odd?.bmp"}));

        // A file whose own name holds a wildcard is taken.
        enterName(dialog, "odd?.bmp");
    });
    diag.ShowOpen();
    EXPECT_EQ(diag.FileName, dir.filePath("odd?.bmp"));
    EXPECT_TRUE(op.raised.isEmpty()) << op.raised.join(' ').toStdString();
}

TEST(RealFileDialog, SaveTakesThePresetNameAndReplacesAFileWithoutAsking) {
    QTemporaryDir dir;
    writeAll(dir.filePath("init.txt"), "old");
    CommonDialog diag;
    diag.DialogTitle = "Save init.txt";
    diag.FileName = "init.txt";
    diag.Filter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*";
    Operator op;
    op.WillAct<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        dialog->setDirectory(dir.path());
        EXPECT_EQ(nameBox(dialog)->text(), "init.txt");
        QTest::keyClick(nameBox(dialog), Qt::Key_Return);
    });
    diag.ShowSave();
    EXPECT_EQ(diag.FileName, dir.filePath("init.txt"));
    EXPECT_TRUE(op.raised.isEmpty()) << op.raised.join(' ').toStdString();
}
