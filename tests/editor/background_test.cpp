/*
 * Checks how the main window loads, stores, restores and reverts its background picture. Tests
 * queue an answer for the file dialog, trigger the menu item, and then compare the picture's
 * pixels, the window title and the exact bytes of background.ini. Restart closes and reopens the
 * window, so whatever it shows afterwards must come from that file. Image2 serves as the reference
 * for the built-in picture.
 */
#include "support/window_test.h"

#include "platform/controls.h"
#include "support/file_system.h"
#include "ui_form1.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

using namespace serevane;
using editor::form1;

namespace {

const QString kTitleCE = QStringLiteral("Serevane - {HaloCE Init Mode}");
const QString kTitleCECustom =
    QStringLiteral("Serevane - {HaloCE Init Mode} - Custom Background Loaded");

// A 4 x 3 GIF; Qt reads GIF but does not write it.
const QByteArray kGif("GIF87a\x04\x00\x03\x00\x81\x00\x00\xff\x00\x00\x00\x00\x00\x00\x00\x00\x00"
                      "\x00\x00\x2c\x00\x00\x00\x00\x04\x00\x03\x00\x00\x08\x08\x00\x01\x08"
                      "\x1c\x48\x50\x60\x40\x00\x3b",
                      47);

class BackgroundTest : public WindowTest {
  protected:
    // A picture of the given size in the program's temporary folder, in the
    // format its name says. Its right and bottom edges are yellow, so that a
    // picture larger than the frame shows them only when scaled.
    QString Picture(const char* name, QSize size) {
        const QString path = ProgramFile(name);
        // The size is ignored for a GIF, since the bytes are fixed. A caller that compares sizes
        // must pass 4 x 3.
        if (QString(name).endsWith(".gif")) {
            WriteBytes(path, kGif);
        } else {
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            QPainter edges(&image);
            edges.fillRect(size.width() - 10, 0, 10, size.height(), Qt::yellow);
            edges.fillRect(0, size.height() - 10, size.width(), 10, Qt::yellow);
            // The painter has to finish before the image it draws on is saved.
            edges.end();
            EXPECT_TRUE(image.save(path)) << name;
        }
        return path;
    }

    QString BackgroundIni() const { return ProgramFile("background.ini"); }

    // This is the size of the pixmap, not of the control around it, so a picture scaled to the
    // frame would give a different value.
    static QSize Shown(form1& main) { return main.ui()->Image1->pixmap().size(); }

    // True when the picture control shows `path` unscaled from its top-left
    // corner, with the frame's black around a smaller picture.
    static bool ShownUnscaled(form1& main, const QString& path) {
        QLabel* image = main.ui()->Image1;
        QImage shown(image->size(), QImage::Format_RGB32);
        shown.fill(Qt::black);
        // DrawChildren alone leaves out the widget's own background, so the black fill stays
        // visible wherever no picture is painted.
        image->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
        QImage expected(image->size(), QImage::Format_RGB32);
        expected.fill(Qt::black);
        // The temporary painter ends with this statement, before the comparison. Drawing on an
        // image of the control's size also crops a larger picture. Both sides decode the same
        // file, so JPEG losses cancel out.
        QPainter(&expected).drawImage(QPoint(0, 0), QImage(path));
        return shown == expected;
    }

    // Compares pixels rather than sizes, so another picture of equal size does not pass for the
    // built-in one.
    static bool ShowsBuiltIn(form1& main) {
        return main.ui()->Image1->pixmap().toImage() == main.ui()->Image2->pixmap().toImage();
    }

    // Closes and opens the main window again, as a restart does.
    form1& Restart() {
        form1::instance().Unload();
        // Deferred deletions normally wait for the event loop, which is not running here. Sending
        // them now finishes off the old window's objects before the new one opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return OpenMain();
    }

    void LoadBackground(form1& main, const QString& answer) {
        // The answer must be queued before the trigger, because the menu item asks for the file
        // while it runs.
        dialogs.Answer(answer);
        main.ui()->mnuBgLoad->trigger();
    }
};

} // namespace

TEST_F(BackgroundTest, FirstStartShowsTheBuiltInPictureAndCreatesNoFile) {
    form1& main = OpenMain();
    EXPECT_TRUE(ShowsBuiltIn(main));
    EXPECT_EQ(main.ui()->Image2->pixmap().size(), QSize(800, 600));
    EXPECT_EQ(main.Window()->windowTitle(), kTitleCE);
    EXPECT_EQ(main.mode, "- {HaloCE Init Mode}");
    EXPECT_EQ(main.custom, "");
    // Merely starting with the built-in picture must not write any settings.
    EXPECT_FALSE(QFile::exists(BackgroundIni()));
}

TEST_F(BackgroundTest, AChosenPictureIsShownStoredAndBackAfterARestart) {
    const std::pair<const char*, QSize> pictures[] = {
        {"small picture.gif", QSize(4, 3)},
        {"picture.bmp", QSize(30, 20)},
        {"picture.jpg", QSize(900, 700)},
    };
    for (const auto& [name, size] : pictures) {
        SCOPED_TRACE(name);
        const QString path = Picture(name, size);
        // From the second pass on, this start finds the previous picture stored, so the new choice
        // also has to replace an existing entry.
        form1& main = Restart();
        LoadBackground(main, path);

        ASSERT_FALSE(dialogs.requests.empty());
        const platform::FileDialogRequest& asked = dialogs.requests.back();
        EXPECT_EQ(asked.kind, platform::FileDialogRequest::Open);
        EXPECT_EQ(asked.title, "Load Background Image");
        EXPECT_EQ(asked.fileName, "*.jpg");
        EXPECT_EQ(asked.filter,
                  "All Supported Picture Formats|*.gif;*.bmp;*.jpg|All Files (*.*)|*.*");

        // Shown at its own size, not scaled to the frame.
        EXPECT_EQ(Shown(main), size);
        EXPECT_TRUE(ShownUnscaled(main, path));
        EXPECT_EQ(main.Window()->windowTitle(), kTitleCECustom);
        // The whole file is compared, so the CRLF line ends, the UTF-8 path and the absence of
        // other keys all count.
        EXPECT_EQ(ReadBytes(BackgroundIni()),
                  "[Background]\r\nBackgroundIMG=" + path.toUtf8() + "\r\n");

        form1& again = Restart();
        EXPECT_EQ(Shown(again), size);
        EXPECT_TRUE(ShownUnscaled(again, path));
        EXPECT_EQ(again.Window()->windowTitle(), kTitleCECustom);
        EXPECT_EQ(again.ui()->Text1->text(), path);
    }
    EXPECT_TRUE(messages.Take().isEmpty());
}

TEST_F(BackgroundTest, AFileThatIsNoPictureKeepsThePictureAndTheFileAndDropsTheSuffix) {
    const QString picture = Picture("picture.bmp", QSize(30, 20));
    const QString text = ProgramFile("notes.txt");
    WriteBytes(text, "not a picture\r\n");

    form1& main = OpenMain();
    // First failure: nothing has been loaded yet, so the built-in picture stays and no file may
    // appear.
    LoadBackground(main, text);
    EXPECT_TRUE(ShowsBuiltIn(main));
    EXPECT_FALSE(QFile::exists(BackgroundIni()));
    EXPECT_EQ(main.Window()->windowTitle(), kTitleCE);

    LoadBackground(main, picture);
    const QByteArray stored = ReadBytes(BackgroundIni());
    // Changing the mode rewrites the title but keeps the suffix, so the next failure can be seen
    // to remove the suffix and leave the mode alone.
    main.ui()->mnuEditPC->trigger();
    EXPECT_EQ(main.Window()->windowTitle(),
              "Serevane - {HaloPC Init Mode} - Custom Background Loaded");
    LoadBackground(main, text);
    // The picture and its stored path outlive the failed load; just the custom text is cleared,
    // and with it the title's suffix.
    EXPECT_EQ(Shown(main), QSize(30, 20));
    EXPECT_EQ(ReadBytes(BackgroundIni()), stored);
    EXPECT_EQ(main.custom, "");
    EXPECT_EQ(main.Window()->windowTitle(), "Serevane - {HaloPC Init Mode}");
    EXPECT_TRUE(messages.Take().isEmpty());
}

TEST_F(BackgroundTest, ACancelledChoiceChangesNothing) {
    const QString picture = Picture("picture.bmp", QSize(30, 20));
    form1& main = OpenMain();
    LoadBackground(main, picture);
    const QByteArray stored = ReadBytes(BackgroundIni());

    // The dialog is shared with other items; this one cancels without an error whatever it held.
    main.diag.CancelError = true;
    // Cancelling with a picture already loaded shows that the picture, the file and the suffix all
    // survive.
    dialogs.Cancel();
    main.ui()->mnuBgLoad->trigger();
    // The flag was set to true above, so false here shows that the menu item resets it itself.
    EXPECT_FALSE(main.diag.CancelError);
    EXPECT_EQ(Shown(main), QSize(30, 20));
    EXPECT_EQ(ReadBytes(BackgroundIni()), stored);
    EXPECT_EQ(main.Window()->windowTitle(), kTitleCECustom);
}

TEST_F(BackgroundTest, RevertCreatesTheFileWithTheEmptyKeyAndTheNextStartShowsTheBuiltIn) {
    form1& main = OpenMain();
    main.ui()->mnuBGRevert->trigger();
    // Reverting writes the key with no value instead of deleting the file, even when no file
    // existed before.
    EXPECT_EQ(ReadBytes(BackgroundIni()), QByteArray("[Background]\r\nBackgroundIMG=\r\n"));
    EXPECT_EQ(main.Window()->windowTitle(), kTitleCE);

    LoadBackground(main, Picture("picture.jpg", QSize(50, 40)));
    EXPECT_EQ(main.Window()->windowTitle(), kTitleCECustom);
    main.ui()->mnuBGRevert->trigger();
    EXPECT_TRUE(ShowsBuiltIn(main));
    EXPECT_EQ(main.Window()->windowTitle(), kTitleCE);
    EXPECT_EQ(ReadBytes(BackgroundIni()), QByteArray("[Background]\r\nBackgroundIMG=\r\n"));

    // A key without a value must count as no picture at the next start, not as a path that fails
    // to load.
    form1& again = Restart();
    EXPECT_TRUE(ShowsBuiltIn(again));
    EXPECT_EQ(again.Window()->windowTitle(), kTitleCE);
}

TEST_F(BackgroundTest, AStoredPictureThatIsGoneFallsBackQuietlyAndStaysStored) {
    const QString picture = Picture("picture.bmp", QSize(30, 20));
    form1& main = OpenMain();
    LoadBackground(main, picture);
    const QByteArray stored = ReadBytes(BackgroundIni());
    // The path stays in background.ini while the file it names disappears, which sets up the
    // failed load at the next start.
    ASSERT_TRUE(QFile::remove(picture));

    form1& again = Restart();
    EXPECT_TRUE(ShowsBuiltIn(again));
    EXPECT_EQ(again.Window()->windowTitle(), kTitleCE);
    EXPECT_EQ(again.custom, "");
    // The fallback does not rewrite the settings, so the stored path is still there afterwards.
    EXPECT_EQ(ReadBytes(BackgroundIni()), stored);
    EXPECT_TRUE(messages.Take().isEmpty());
}

TEST_F(BackgroundTest, AStoredPathLongerThanTheReadLimitIsCutAndFails) {
    // The 300 letters alone exceed the limit, so the path is too long whatever the temporary
    // folder is called.
    const QString longPath = QDir(folder.path()).filePath(QString(300, 'p') + ".bmp");
    WriteBytes(BackgroundIni(), "[Background]\r\nBackgroundIMG=" + longPath.toUtf8() + "\r\n");
    form1& main = OpenMain();
    // Text1 shows what was read: the first 254 characters. No file has that shortened name, so the
    // built-in picture appears.
    EXPECT_EQ(main.ui()->Text1->text(), longPath.left(254));
    EXPECT_TRUE(ShowsBuiltIn(main));
    EXPECT_EQ(main.Window()->windowTitle(), kTitleCE);
}

TEST_F(BackgroundTest, AStoredPathThatNamesAPipeFailsAtStartWithoutWaiting) {
    const QString pipe = ProgramFile("picture.jpg");
    // Opening a FIFO for reading normally blocks until something opens it for writing, so a plain
    // open would hang the start. The .jpg name makes it look like an ordinary picture.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    WriteBytes(BackgroundIni(), "[Background]\r\nBackgroundIMG=" + pipe.toUtf8() + "\r\n");
    // The watch has to exist before the window opens, since the load it observes happens during
    // the start.
    file_system::PipeWatch watch(QFile::encodeName(pipe).toStdString());
    form1& main = OpenMain();
    EXPECT_FALSE(watch.Released()) << "the start waited on the pipe";
    EXPECT_TRUE(ShowsBuiltIn(main));
    EXPECT_EQ(main.Window()->windowTitle(), kTitleCE);
    EXPECT_TRUE(messages.Take().isEmpty());
}
