/*
 * Checks the platform services against real files, windows and processes, mostly in a temporary
 * folder made for each test. The text output tests compare bytes, owner, mode and inode before and
 * after WriteTextFile, to tell a replaced file from one written in place and to show that a
 * failure leaves the old content. Some need an ordinary user, because permission bits do not hold
 * back the superuser, and others need the superuser to make files for somebody else. Dialog tests
 * either queue scripted answers or register an action first, since the call that opens the window
 * returns only once it is closed.
 */
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/services.h"
#include "support/file_bytes.h"
#include "support/file_system.h"
#include "support/ordinary_user.h"
#include "support/real_dialog.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using namespace serevane::platform;
using namespace real_dialog;

TEST(TextOutput, WritesTheTextAndOneCrLfReplacingTheFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("init.txt");
    // The first text is longer than the second, so bytes left over from it would show. The second
    // save must leave exactly six bytes: the four given, with their inner line end unchanged, and
    // one added CR LF.
    ASSERT_TRUE(WriteTextFile(path, "first text that is longer").ok);
    ASSERT_TRUE(WriteTextFile(path, "a\r\nb").ok);
    EXPECT_EQ(ReadBytes(path), QByteArray("a\r\nb\r\n"));
    ASSERT_TRUE(WriteTextFile(path, "").ok);
    EXPECT_EQ(ReadBytes(path), QByteArray("\r\n"));
}

TEST(TextOutput, AFailedWriteSaysWhyAndLeavesNoFile) {
    QTemporaryDir dir;
    WriteBytes(dir.filePath("plain"), "x");
    // One path lies in a folder that does not exist, the other treats the regular file "plain" as
    // a folder.
    for (const QString& path : {dir.filePath("missing/init.txt"), dir.filePath("plain/init.txt")}) {
        const WriteResult result = WriteTextFile(path, "text");
        EXPECT_FALSE(result.ok) << path.toStdString();
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST(TextOutput, WritesCodePage1252ForTheServer) {
    struct Case {
        const char* utf8;
        QByteArray bytes;
    };
    // The euro sign takes three bytes in UTF-8 but must arrive as the single byte 0x80. The
    // literal for "a\xa0" is split before the "b" because a hex escape takes in every hex digit
    // that follows, and "b" is one.
    const Case cases[] = {
        {"Caf\u00e9 \u00c0 la carte", "Caf\xe9 \xc0 la carte"},
        {"a\u00a0b", "a\xa0"
                     "b"}, // no-break space
        {"\u20ac 5, \u201cquoted\u201d \u2013 \u2026", "\x80 5, \x93quoted\x94 \x96 \x85"},
        {"\u0160\u017d\u0161\u017e\u0178\u0152\u0153\u2122\u00ff",
         "\x8a\x8e\x9a\x9e\x9f\x8c\x9c\x99\xff"},
        {"tab\there", "tab\there"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("motd.txt");
    for (const Case& c : cases) {
        const WriteResult result = WriteTextFile(path, c.utf8);
        EXPECT_TRUE(result.ok) << c.utf8 << ": " << result.error.toStdString();
        EXPECT_EQ(ReadBytes(path), c.bytes + "\r\n") << c.utf8;
    }
}

TEST(TextOutput, ACharacterCodePage1252LacksIsNamedAndTheFileKept) {
    struct Case {
        const char* utf8;
        const char* named; // as the reason shows it
    };
    // The emoji must be named as one character, U+1F600, although a QString stores it as the two
    // units D83D and DE00. For U+0081 and U+2028 only the code in parentheses is compared.
    const Case cases[] = {
        {"Pawe\u0142", "\"\u0142\" (U+0142)"},
        {"GG \U0001F600 \u0142", "\"\U0001F600\" (U+1F600)"}, // the first one only
        {"x\u0081y", "(U+0081)"}, // a code that Windows leaves undefined
        {"line\u2028break", "(U+2028)"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("init.txt");
    // Text that stands here beforehand shows that the refusal comes before the old content is
    // touched.
    WriteBytes(path, "kept\r\n");
    for (const Case& c : cases) {
        const WriteResult result = WriteTextFile(path, c.utf8);
        EXPECT_FALSE(result.ok) << c.utf8;
        EXPECT_TRUE(result.error.contains(QString::fromUtf8(c.named)))
            << c.utf8 << ": " << result.error.toStdString();
        EXPECT_TRUE(result.error.contains("code page 1252")) << result.error.toStdString();
        EXPECT_EQ(ReadBytes(path), "kept\r\n");
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"init.txt"});
    // The same refusal must not create a file where there was none.
    EXPECT_FALSE(WriteTextFile(dir.filePath("new.txt"), "\u0142").ok);
    EXPECT_FALSE(QFile::exists(dir.filePath("new.txt")));
}

namespace {
// Follows links, so the result describes the target. A failed call is recorded as a test failure
// and the zeroed structure is returned, since an ASSERT can be used only in a function that
// returns nothing.
struct stat statOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info;
}

// A folder that takes no new file for the rest of a test.
class ClosedFolder {
  public:
    // Without the write bit no entry can be made, renamed or removed here, yet a file already
    // inside can still be written if its own mode allows it. The superuser is not bound by this,
    // so tests that use it run as an ordinary user.
    explicit ClosedFolder(QString path) : path_(std::move(path)) {
        EXPECT_EQ(::chmod(QFile::encodeName(path_).constData(), 0555), 0);
    }
    // Gives the write bit back so that the temporary folder can be deleted. An object of this
    // class must therefore be declared after its QTemporaryDir, to be destroyed before it.
    ~ClosedFolder() { ::chmod(QFile::encodeName(path_).constData(), 0755); }
    // A copy would reopen the folder as soon as the first of the two was destroyed.
    ClosedFolder(const ClosedFolder&) = delete;
    ClosedFolder& operator=(const ClosedFolder&) = delete;

  private:
    QString path_;
};
} // namespace

TEST(TextOutput, AWritableFolderGetsANewFileThatKeepsTheOldMode) {
    QTemporaryDir dir;
    const QString path = dir.filePath("init.txt");
    WriteBytes(path, "old");
    // 0604 is a mode that a newly created file would hardly get by default, so finding it
    // afterwards shows that it was carried over.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0604), 0);
    const struct stat before = statOf(path);
    ASSERT_TRUE(WriteTextFile(path, "new").ok);
    const struct stat after = statOf(path);
    // A different inode number shows that the new file existed beside the old one before taking
    // its name.
    EXPECT_NE(after.st_ino, before.st_ino) << "the old file is replaced whole, not written over";
    EXPECT_EQ(after.st_mode & 07777, 0604u);
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"init.txt"});
}

TEST(TextOutput, AFileTheUserMayWriteInAFolderTheUserMayNotIsWrittenInPlace) {
    RUN_AS_ORDINARY_USER();
    QTemporaryDir dir;
    const QString path = dir.filePath("init.txt");
    const QString locked = dir.filePath("locked.txt");
    WriteBytes(path, "a longer text that was there before\r\n");
    WriteBytes(locked, "locked\r\n");
    // Neither way of saving is open for this file: it may not be written itself, and the folder
    // will take no replacement.
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0444), 0);
    const ClosedFolder closed(dir.path());

    // The new content is 16 bytes against 37 before, so a write in place that did not shorten the
    // file would leave a tail of the old text.
    const WriteResult result = WriteTextFile(path, "sv_name \"Caf\u00e9\"");
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(ReadBytes(path), "sv_name \"Caf\xe9\"\r\n");

    // What really cannot be written is refused and left as it was.
    const WriteResult refused = WriteTextFile(locked, "new");
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.isEmpty());
    EXPECT_EQ(ReadBytes(locked), "locked\r\n");
    EXPECT_FALSE(WriteTextFile(dir.filePath("new.txt"), "new").ok);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"init.txt", "locked.txt"}));
}

TEST(TextOutput, AFileTheUserMayNotWriteIsRefusedAndKept) {
    RUN_AS_ORDINARY_USER();
    QTemporaryDir dir;
    const QString path = dir.filePath("init.txt");
    WriteBytes(path, "kept\r\n");
    // The folder is still writable, so a replacement by rename would succeed in spite of the
    // read-only mode. The save has to respect the permission of the file itself.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    const WriteResult result = WriteTextFile(path, "new");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(ReadBytes(path), "kept\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"init.txt"});
}

TEST(TextOutput, AnotherUsersFileKeepsItsOwnerGroupAndMode) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser may save over another user's file here";
    struct Case {
        uid_t uid;
        gid_t gid;
        mode_t mode;
    };
    // A file newly made by the superuser would normally belong to 0:0. Each case has at least one
    // other id, so an owner or group that was not restored is noticed.
    const Case cases[] = {{65534, 65534, 0640}, {0, 65534, 0664}, {65534, 0, 0600}};
    QTemporaryDir dir;
    const QString path = dir.filePath("init.txt");
    for (const Case& c : cases) {
        WriteBytes(path, "old");
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), c.uid, c.gid), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.mode), 0);
        ASSERT_TRUE(WriteTextFile(path, "\u20ac new").ok);
        const struct stat after = statOf(path);
        EXPECT_EQ(after.st_uid, c.uid);
        EXPECT_EQ(after.st_gid, c.gid);
        EXPECT_EQ(after.st_mode & 07777, c.mode);
        EXPECT_EQ(ReadBytes(path), "\x80 new\r\n");
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"init.txt"});
}

namespace {
// Acts as the user "nobody" until it goes; the superuser's rights come back then.
class ActingAsNobody {
  public:
    ActingAsNobody() {
        // The group has to change first, because the right to change it goes with the superuser's
        // user id. Only the effective ids are changed, which is what lets the destructor return to
        // 0.
        EXPECT_EQ(::setegid(65534), 0);
        EXPECT_EQ(::seteuid(65534), 0);
    }
    ~ActingAsNobody() {
        // The order is reversed here: the user id comes back first, since setting the group to 0
        // needs the superuser's rights.
        EXPECT_EQ(::seteuid(0), 0);
        EXPECT_EQ(::setegid(0), 0);
    }
    ActingAsNobody(const ActingAsNobody&) = delete;
    ActingAsNobody& operator=(const ActingAsNobody&) = delete;
};
} // namespace

TEST(TextOutput, AnotherUsersFileThatTheUserMayWriteStaysTheirs) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "the other user's file is made by the superuser";
    QTemporaryDir dir;
    // Because the folder belongs to the acting user, replacing the file would work, but the new
    // file would change hands. The unchanged inode and owner 0 below show that it was written in
    // place instead.
    ASSERT_EQ(::chown(QFile::encodeName(dir.path()).constData(), 65534, 65534), 0);
    const QString path = dir.filePath("init.txt");
    WriteBytes(path, "a longer text that was there before\r\n");
    // Set explicitly, because the umask would usually remove write bits from a newly created file.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    const struct stat before = statOf(path);
    {
        // In a folder of their own, where a new file would be theirs and not the owner's.
        const ActingAsNobody nobody;
        const WriteResult result = WriteTextFile(path, "new");
        EXPECT_TRUE(result.ok) << result.error.toStdString();
    }
    // The block above has ended, so the superuser's rights are back before the file is examined.
    const struct stat after = statOf(path);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, 0u);
    EXPECT_EQ(after.st_gid, 0u);
    EXPECT_EQ(after.st_mode & 07777, 0666u);
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"init.txt"});
}

TEST(TextOutput, RunningOutOfRoomIsReportedAndTheOldFileStaysWhole) {
    RUN_AS_ORDINARY_USER();
    // A folder that takes a new file, and a server folder that does not, where the file is
    // written in place.
    for (const bool folderTakesNewFiles : {true, false}) {
        SCOPED_TRACE(folderTakesNewFiles ? "replaced" : "in place");
        QTemporaryDir dir;
        const QString path = dir.filePath("init.txt");
        WriteBytes(path, "sv_name \"old\"\r\nsv_mapcycle_begin\r\n");
        std::optional<ClosedFolder> closed;
        if (!folderTakesNewFiles)
            closed.emplace(dir.path());
        // The old text fits within 1024 bytes and the new one, 4000 characters plus CR LF, does
        // not, so the write breaks off partway with EFBIG. Written in place, the old content must
        // still be there afterwards.
        const std::string said = file_system::WithFileSizeLimit(1024, [&] {
            const WriteResult result = WriteTextFile(path, std::string(4000, 'x'));
            return result.ok ? std::string("saved") : result.error.toStdString();
        });
        closed.reset();
        EXPECT_EQ(said, std::strerror(EFBIG));
        EXPECT_EQ(ReadBytes(path), "sv_name \"old\"\r\nsv_mapcycle_begin\r\n");
        // Hidden names are listed too, so an unfinished temporary file with a leading dot would be
        // found.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"init.txt"});
    }
}

TEST(TextOutput, ANameThatIsNoRegularFileIsRefusedAndLeftAsItWas) {
    using file_system::Special;
    for (const Special kind : {Special::Pipe, Special::Socket, Special::Device, Special::Folder}) {
        SCOPED_TRACE(file_system::NameOf(kind));
        QTemporaryDir dir;
        const QString path = dir.filePath("motd.txt");
        int socket = -1;
        if (!file_system::MakeSpecial(kind, QFile::encodeName(path).toStdString(), socket))
            continue; // a device needs the superuser
        // Opening a pipe for writing can block until a reader appears, so the kind of file has to
        // be recognised before any ordinary open.
        const WriteResult result = WriteTextFile(path, "sv_rcon_password secret");
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, "not a regular file");
        const struct stat after = statOf(path);
        EXPECT_EQ(after.st_mode & S_IFMT, file_system::TypeOf(kind));
        // QDir leaves out pipes, sockets and devices unless System is given. With it, the list
        // shows both that the entry is still there and that nothing was put beside it.
        EXPECT_EQ(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"motd.txt"});
        // The descriptor keeps its starting value of -1 for kinds that open no socket.
        if (socket >= 0)
            ::close(socket);
    }
}

TEST(TextOutput, ALinkAnotherUserPlantedInASharedFolderIsNotFollowed) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "the other user's link is made by the superuser";
    // /tmp as it is: sticky, everybody may write it. The operator, "nobody", saves init.txt there,
    // where user 1234 has put a link to the operator's own start-up file.
    QTemporaryDir dir;
    const QString shared = dir.filePath("shared");
    const QString home = dir.filePath("home");
    ASSERT_TRUE(QDir().mkpath(shared) && QDir().mkpath(home));
    // QTemporaryDir makes its folder accessible to its owner alone. Without this step "nobody"
    // could not reach the shared folder, and the save would fail for another reason than the link.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    ASSERT_EQ(::chown(QFile::encodeName(home).constData(), 65534, 65534), 0);
    const QString bashrc = home + "/.bashrc";
    WriteBytes(bashrc, "alias ll='ls -l'\n");
    ASSERT_EQ(::chown(QFile::encodeName(bashrc).constData(), 65534, 65534), 0);
    const QString planted = shared + "/init.txt";
    ASSERT_EQ(::symlink(QFile::encodeName(bashrc).constData(), QFile::encodeName(planted)), 0);
    // lchown changes the link itself, where chown would follow it and give away the file it points
    // to.
    ASSERT_EQ(::lchown(QFile::encodeName(planted).constData(), 1234, 1234), 0);

    WriteResult result;
    {
        const ActingAsNobody nobody;
        result = WriteTextFile(planted, "sv_rcon_password secret");
    }
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains("symbolic link")) << result.error.toStdString();
    EXPECT_EQ(ReadBytes(bashrc), "alias ll='ls -l'\n");
    // The link must be neither followed nor replaced by a regular file, so it is checked as well
    // as the content of its target.
    EXPECT_EQ(QFileInfo(planted).symLinkTarget(), bashrc);
    EXPECT_EQ(QDir(home).entryList(QDir::Files | QDir::Hidden), QStringList{".bashrc"});
}

TEST(TextOutput, AFileKeepsItsAccessListSoNoOneElseMayReadThePasswords) {
    RUN_AS_ORDINARY_USER();
    QTemporaryDir dir;
    const QString path = dir.filePath("init.txt");
    const std::string name = QFile::encodeName(path).toStdString();
    WriteBytes(path, "sv_rcon_password old\r\n");
    ASSERT_EQ(::chmod(name.c_str(), 0600), 0);
    // Readable by one more user, not by the file's group: its mode shows the list's mask, 0660.
    using namespace file_system;
    // The digits are the usual permission bits: 6 is read and write, 0 is nothing. The file's
    // group has 0, yet the mode shows 6 in the group's place because that is the mask. Copying
    // only mode 0660 to a new file would thus let the group read it, which is why the whole list
    // is compared afterwards.
    const std::string list =
        AccessList({{kUserObj, 6}, {kUser, 6, 1234}, {kGroupObj, 0}, {kMask, 6}, {kOther, 0}});
    ASSERT_TRUE(SetAttribute(name, kAccessList, list)) << std::strerror(errno);
    // An attribute unrelated to permissions has to survive the save too.
    ASSERT_TRUE(SetAttribute(name, "user.note", "server 1"));

    const WriteResult result = WriteTextFile(path, "sv_rcon_password new");
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(ReadBytes(path), "sv_rcon_password new\r\n");
    EXPECT_EQ(Attribute(name, kAccessList), list) << "the group may not read it now";
    EXPECT_EQ(Attribute(name, "user.note"), "server 1");
    EXPECT_EQ(ModeOf(name), 0660u);
}

TEST(Pictures, GifBmpAndJpegLoadByContentAndOtherFilesFail) {
    QTemporaryDir dir;
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // Qt reads GIF but cannot write it: a one-pixel GIF made by hand.
    const char gif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                       "\x21\xf9\x04\x01\x00\x00\x00\x00\x2c\x00\x00\x00\x00\x01\x00"
                       "\x01\x00\x00\x02\x02\x44\x01\x00\x3b";
    // The length is passed explicitly because the data contains null bytes, at which a plain C
    // string would end. The subtraction drops the null that the compiler adds to the literal.
    WriteBytes(dir.filePath("pic.gif"), QByteArray(gif, sizeof gif - 1));
    EXPECT_EQ(LoadPicture(dir.filePath("pic.gif")).size(), QSize(1, 1));
    for (const char* format : {"BMP", "JPG", "PNG"}) {
        const QString path = dir.filePath(QStringLiteral("pic.") + format);
        ASSERT_TRUE(image.save(path, format)) << format;
        EXPECT_EQ(LoadPicture(path).size(), QSize(40, 30)) << format;
    }
    // The name claims JPEG but the content is BMP, so loading succeeds only if the format is taken
    // from the content.
    ASSERT_TRUE(QFile::copy(dir.filePath("pic.BMP"), dir.filePath("really-a-bmp.jpg")));
    EXPECT_EQ(LoadPicture(dir.filePath("really-a-bmp.jpg")).size(), QSize(40, 30));

    WriteBytes(dir.filePath("notes.txt"), "not a picture");
    // A failed load must raise an exception and not hand back an empty image that the caller would
    // have to test for.
    EXPECT_THROW(LoadPicture(dir.filePath("notes.txt")), PlatformError);
    EXPECT_THROW(LoadPicture(dir.filePath("absent.jpg")), PlatformError);
    EXPECT_THROW(LoadPicture(QString()), PlatformError);
}

TEST(Pictures, APathThatIsNoRegularFileFailsWithoutWaiting) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath("picture.jpg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    // Opening a pipe to read waits for a writer, and here there is none. The watch has to be in
    // place before the load, so that it can tell afterwards whether the load waited.
    file_system::PipeWatch watch(QFile::encodeName(pipe).toStdString());
    EXPECT_THROW(LoadPicture(pipe), PlatformError);
    EXPECT_FALSE(watch.Released()) << "the load waited on the pipe";
    EXPECT_THROW(LoadPicture(dir.path()), PlatformError);
}

namespace {
// A small program that leaves a marker file named after its own path.
QString makeProgram(const QString& path, const QString& marker) {
    // The script appends, so the number of lines in the marker equals the number of starts. The
    // quotes keep a marker path with blanks in one piece.
    WriteBytes(path, QStringLiteral("#!/bin/sh\necho started >> '%1'\n").arg(marker).toUtf8());
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
    return path;
}
// Looks up to 200 times with 20 ms between, so it gives up after about four seconds. A marker with
// more lines than asked for also counts.
bool waitFor(const QString& path, int lines) {
    for (int i = 0; i < 200; ++i) {
        if (ReadBytes(path).count('\n') >= lines)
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

    // Nothing here waits for the first program before the second is started, so two lines must
    // arrive in the log.
    StartProcess(program);
    StartProcess(program);
    EXPECT_TRUE(waitFor(dir.filePath("server.log"), 2)) << "each start is one more process";
    EXPECT_FALSE(QFile::exists(dir.filePath("decoy.log")));
}

TEST(ProgramFolder, IsTheExecutablesFolderUnlessATestMovesIt) {
    EXPECT_EQ(AppPath(), QCoreApplication::applicationDirPath());
    serevane::platform::test_support::SetAppPath("/tmp/elsewhere");
    EXPECT_EQ(AppPath(), "/tmp/elsewhere");
    // The override holds for the whole process, so without this call later tests would still see
    // /tmp/elsewhere.
    serevane::platform::test_support::SetAppPath({});
    EXPECT_EQ(AppPath(), QCoreApplication::applicationDirPath());
}

// Messages name files as they are, so a name that looks like markup is shown as written.
TEST(MessageBoxes, TheTextIsShownAsWrittenWhereItLooksLikeMarkup) {
    // Taken as rich text, the first would lose its <b> tags and the second would turn "a&lt;b"
    // into "a<b". Either would name a file that does not exist.
    const QString texts[] = {
        QStringLiteral("Could not save /srv/<b>halo</b>/init.txt: Permission denied"),
        QStringLiteral("Could not save /srv/a&lt;b.ini: No space left on device"),
    };
    for (const QString& text : texts) {
        // If no visible box has a label with this text, this value remains and the comparison
        // below fails.
        QString shown = QStringLiteral("no message box");
        // The timer is tied to this object, so a shot that has not fired by the end of the round
        // is dropped and cannot reach into variables that are gone.
        QObject whileOpen;
        // Must be scheduled before MsgBox, which blocks: the shot fires inside the event loop that
        // the open box runs, and closing the box lets the call return.
        QTimer::singleShot(0, &whileOpen, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                    // What the box shows, as a screen reader reads it.
                    for (QLabel* label : box->findChildren<QLabel*>())
                        if (label->text() == text)
                            shown = QAccessible::queryAccessibleInterface(label)->text(
                                QAccessible::Name);
                    box->done(0);
                }
        });
        MsgBox(text);
        EXPECT_EQ(shown.toStdString(), text.toStdString());
    }
}

TEST(FileDialogs, CancelLeavesAnEmptyNameAlsoWhenOneWasPreset) {
    serevane::platform::test_support::ScriptedFileDialogs dialogs;
    // Answers are used up in the order they are queued: the name goes to ShowSave and the cancel
    // to ShowOpen. FileName is both the preset and the result, so the second request starts with
    // the first answer.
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
    serevane::platform::test_support::ScriptedFileDialogs dialogs;
    dialogs.Cancel();
    CommonDialog diag;
    // With this set a cancel arrives as an exception; in the test above it shows only as an empty
    // name.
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
    // Were this left on, the cancel below would throw DialogCancelled where std::nullopt is
    // expected.
    diag.CancelError = true; // each use sets it off again

    EXPECT_EQ(
        AskFile(diag, FileDialogRequest::Open, "Load Map", "Map Files (*.map)|*.map", QString()),
        "/srv/halo/maps/bloodgulch.map");
    // The preset is left out here, which is not the same as giving one: the dialog then proposes
    // the name from the use before.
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
    // The input alternates description and pattern, split at "|". A pattern in the description is
    // replaced by the one after the bar, so "Ini Files(*.ini)" also gains its blank, and
    // semicolons become blanks. "*.*" turns into "*", because Qt would otherwise ask for a point
    // in the name.
    EXPECT_EQ(QtNameFilters("Map Files (*.map)|*.map|All Files (*.*)|*.*"),
              (QStringList{"Map Files (*.map)", "All Files (*)"}));
    EXPECT_EQ(QtNameFilters("All Supported Picture Formats|*.gif;*.bmp;*.jpg|All Files (*.*)|*.*"),
              (QStringList{"All Supported Picture Formats (*.gif *.bmp *.jpg)", "All Files (*)"}));
    EXPECT_EQ(QtNameFilters("All Files (*.*)|*.*"), QStringList{"All Files (*)"});
    EXPECT_EQ(QtNameFilters("Ini Files(*.ini)|*.ini"), QStringList{"Ini Files (*.ini)"});
    EXPECT_EQ(QtNameFilters("Exe Files (*.exe)|*.exe"), QStringList{"Exe Files (*.exe)"});
}

TEST(RealMessageBox, ShowsTheTextUnderTheProgramTitleWithOneOkButtonAndWaits) {
    Operator op;
    // Shows that the action really ran; if no box had opened, the expectations inside it would
    // have been skipped in silence.
    bool answered = false;
    // Registered before MsgBox is called, because that call does not return until the Return key
    // has closed the box.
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
    WriteBytes(dir.filePath("ctf.map"), "m");
    WriteBytes(dir.filePath("oddball"), "g");
    CommonDialog diag;
    diag.DialogTitle = "Load Custom gametype";
    diag.Filter = "All Files (*.*)|*.*";
    Operator op;
    op.WillAct<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Load Custom gametype");
        EXPECT_EQ(dialog->nameFilters(), QStringList{"All Files (*)"});
        dialog->setDirectory(dir.path());
        // "oddball" has no point in its name and would be missing if the filter had stayed "*.*".
        EXPECT_EQ(Listed(dialog, {"ctf.map", "oddball"}), (QStringList{"ctf.map", "oddball"}));
        EnterName(dialog, "oddball");
    });
    diag.ShowOpen();
    EXPECT_EQ(diag.FileName, dir.filePath("oddball"));

    // A name that does not exist: the caller decides what it means.
    diag.DialogTitle = "Load Map";
    diag.Filter = "Map Files (*.map)|*.map|All Files (*.*)|*.*";
    // The second dialog gets an action of its own. The same CommonDialog is used again, so its
    // title and filter are set anew while FileName still holds the earlier choice.
    op.WillAct<QFileDialog>([&](QFileDialog* dialog) {
        dialog->setDirectory(dir.path());
        EnterName(dialog, QStringLiteral("n\u00e9ant.map"));
    });
    diag.ShowOpen();
    EXPECT_EQ(diag.FileName.toStdString(),
              dir.filePath(QStringLiteral("n\u00e9ant.map")).toStdString());
    EXPECT_TRUE(op.raised.isEmpty()) << op.raised.join(' ').toStdString();
}

TEST(RealFileDialog, AWildcardNameListsTheMatchingFilesInsteadOfBeingTaken) {
    QTemporaryDir dir;
    // "B.JPG" checks that a pattern ignores case, and "odd?.bmp" is a real name that contains a
    // wildcard character.
    for (const char* name : {"a.jpg", "B.JPG", "c.bmp", "odd?.bmp", "notes.txt"})
        WriteBytes(dir.filePath(name), "x");
    CommonDialog diag;
    diag.DialogTitle = "Load Background Image";
    // The preset is itself a pattern, so it has to narrow the list and stay in the name box
    // without counting as a choice.
    diag.FileName = "*.jpg";
    diag.Filter = "All Supported Picture Formats|*.gif;*.bmp;*.jpg|All Files (*.*)|*.*";
    Operator op;
    op.WillAct<QFileDialog>([&](QFileDialog* dialog) {
        dialog->setDirectory(dir.path());
        EXPECT_EQ(NameBox(dialog)->text(), "*.jpg");
        EXPECT_EQ(Listed(dialog, {"a.jpg", "B.JPG"}), (QStringList{"a.jpg", "B.JPG"}));

        QTest::keyClick(NameBox(dialog), Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible()) << "Enter without a pick ends nothing";
        EXPECT_EQ(NameBox(dialog)->text(), "*.jpg");

        // A typed pattern takes the place of the preset one: the list changes from the JPEG files
        // to the two BMP files and the dialog stays open.
        EnterName(dialog, "*.bmp");
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(Listed(dialog, {"c.bmp", "odd?.bmp"}), (QStringList{"c.bmp", "odd?.bmp"}));

        // A file whose own name holds a wildcard is taken.
        EnterName(dialog, "odd?.bmp");
    });
    diag.ShowOpen();
    EXPECT_EQ(diag.FileName, dir.filePath("odd?.bmp"));
    EXPECT_TRUE(op.raised.isEmpty()) << op.raised.join(' ').toStdString();
}

TEST(RealFileDialog, SaveTakesThePresetNameAndReplacesAFileWithoutAsking) {
    QTemporaryDir dir;
    WriteBytes(dir.filePath("init.txt"), "old");
    CommonDialog diag;
    diag.DialogTitle = "Save init.txt";
    diag.FileName = "init.txt";
    diag.Filter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*";
    Operator op;
    op.WillAct<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        dialog->setDirectory(dir.path());
        EXPECT_EQ(NameBox(dialog)->text(), "init.txt");
        // Return alone must finish the dialog although init.txt exists in the folder, with the
        // preset name completed to a full path.
        QTest::keyClick(NameBox(dialog), Qt::Key_Return);
    });
    diag.ShowSave();
    EXPECT_EQ(diag.FileName, dir.filePath("init.txt"));
    EXPECT_TRUE(op.raised.isEmpty()) << op.raised.join(' ').toStdString();
}
