/*
 * Tests the message editor opened from the main window: its character count, the limit of 236,
 * saving, and the tick it shares with the main window. Text enters by keys, clipboard, input
 * method or code, and each way has to end in the same cut and the same count label. A line break
 * counts as two characters because it is saved as CR LF. Saving takes the path queued in dialogs,
 * and the tests then compare the file byte by byte.
 */
#include "support/window_test.h"

#include "platform/controls.h"
#include "ui_form1.h"
#include "ui_frmMOTD.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace serevane;
using editor::form1;
using editor::frmMOTD;

namespace {

// Full text of the count label, so its wording is checked together with the number.
QString countText(int n) {
    return QStringLiteral("You have used %1 characters out of 236.").arg(n);
}

class MotdEditorTest : public WindowTest {
  protected:
    // Opens the main window first, because the editor is reached through its button. An editor
    // that is already open is kept with its text.
    Ui::frmMOTD* OpenEditor() {
        OpenMain().ui()->btnMOTD->click();
        Ui::frmMOTD* ui = frmMOTD::instance().ui();
        EXPECT_TRUE(ui);
        return ui;
    }

    static std::string Text(Ui::frmMOTD* ui) { return platform::Text(ui->txtMOTD); }

    static void Type(Ui::frmMOTD* ui, const QString& keys) { QTest::keyClicks(ui->txtMOTD, keys); }
    static void Enter(Ui::frmMOTD* ui) { QTest::keyClick(ui->txtMOTD, Qt::Key_Return); }
    // Keys beyond ASCII as X11 delivers them: each carries its text.
    static void TypeText(Ui::frmMOTD* ui, const QString& text) {
        // Walks code points, not UTF-16 units, so a character made of two units arrives in one key
        // event, as from a real keyboard.
        for (const uint c : text.toUcs4()) {
            const char32_t code = c;
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                          QString::fromUcs4(&code, 1));
            QCoreApplication::sendEvent(ui->txtMOTD, &key);
        }
    }

    // The name decides only which path the dialog answers with, not what the editor proposes. The
    // path is returned so that the file can be read back.
    QString Save(Ui::frmMOTD* ui, const char* name = "motd.txt") {
        const QString path = ProgramFile(name);
        dialogs.Answer(path);
        QTest::mouseClick(ui->cmdSave, Qt::LeftButton);
        return path;
    }
};

} // namespace

TEST_F(MotdEditorTest, OpensEmptyWithTheZeroCount) {
    Ui::frmMOTD* ui = OpenEditor();
    EXPECT_EQ(frmMOTD::instance().Window()->windowTitle(), "Serevane - MOTD Creation");
    EXPECT_EQ(Text(ui), "");
    EXPECT_EQ(ui->lblCharCount->text(), countText(0));
}

TEST_F(MotdEditorTest, CountsALineBreakAsTwoAndSavesTheTextWithCrLf) {
    Ui::frmMOTD* ui = OpenEditor();
    Type(ui, "Hello");
    EXPECT_EQ(ui->lblCharCount->text(), countText(5));
    Enter(ui);
    Type(ui, "World");
    // 5 + 2 + 5: two words and one line break.
    EXPECT_EQ(ui->lblCharCount->text(), countText(12));

    const QString path = Save(ui);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].kind, platform::FileDialogRequest::Save);
    EXPECT_EQ(dialogs.requests[0].title, "Save motd.txt");
    EXPECT_EQ(dialogs.requests[0].fileName, "motd.txt");
    EXPECT_EQ(dialogs.requests[0].filter, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
    // The file gets a closing CR LF that the editor's text does not have; saving must not add it
    // there, as the next check shows.
    EXPECT_EQ(ReadBytes(path), QByteArray("Hello\r\nWorld\r\n"));
    EXPECT_EQ(Text(ui), "Hello\r\nWorld");
}

TEST_F(MotdEditorTest, AnEmptyEditorSavesOnlyCrLfAndACancelWritesNothing) {
    Ui::frmMOTD* ui = OpenEditor();
    const QString path = Save(ui, "other name.txt");
    // Even an empty message gets the closing line end.
    EXPECT_EQ(ReadBytes(path), QByteArray("\r\n"));

    // The text is changed before the cancelled save, so a write in spite of the cancel would
    // change the file's bytes.
    dialogs.Cancel();
    Type(ui, "x");
    QTest::mouseClick(ui->cmdSave, Qt::LeftButton);
    EXPECT_EQ(ReadBytes(path), QByteArray("\r\n"));
    // The proposal is fixed and does not follow the name used in the earlier save.
    EXPECT_EQ(dialogs.requests.back().fileName, "motd.txt");
    EXPECT_TRUE(messages.Take().isEmpty());
}

TEST_F(MotdEditorTest, TypingStopsAtTheLimitWhereverTheCaretStands) {
    Ui::frmMOTD* ui = OpenEditor();
    Type(ui, QString(234, 'a'));
    EXPECT_EQ(ui->lblCharCount->text(), countText(234));
    Enter(ui); // CR LF: exactly 236
    EXPECT_EQ(ui->lblCharCount->text(), countText(236));
    const std::string full = Text(ui);

    // At the limit a key is refused; it must not push out a character at the end, neither here nor
    // with the caret at the start.
    Type(ui, "b");
    EXPECT_EQ(Text(ui), full);
    ui->txtMOTD->moveCursor(QTextCursor::Start);
    Type(ui, "c");
    Enter(ui);
    EXPECT_EQ(Text(ui), full);
    EXPECT_EQ(ui->lblCharCount->text(), countText(236));

    // Room for one character is no room for a line break.
    ui->txtMOTD->moveCursor(QTextCursor::End);
    // Takes away the line break and with it two characters: 236 becomes 234, and the next key
    // makes it 235.
    QTest::keyClick(ui->txtMOTD, Qt::Key_Backspace);
    Type(ui, "a");
    EXPECT_EQ(ui->lblCharCount->text(), countText(235));
    Enter(ui);
    EXPECT_EQ(ui->lblCharCount->text(), countText(235));
    Type(ui, "d");
    EXPECT_EQ(ui->lblCharCount->text(), countText(236));
    EXPECT_EQ(Text(ui), std::string(235, 'a') + "d");
}

TEST_F(MotdEditorTest, APasteIsCutAtTheLimitAndKeepsTheTextAroundIt) {
    Ui::frmMOTD* ui = OpenEditor();
    Type(ui, "startend");
    ui->txtMOTD->moveCursor(QTextCursor::Start);
    // Five steps from the start put the caret between "start" and "end", so the paste has text on
    // both sides.
    for (int i = 0; i < 5; ++i)
        ui->txtMOTD->moveCursor(QTextCursor::Right);

    // 40 lines of 7 characters plus a line break are 360 by the editor's count, well beyond the
    // limit.
    QString clip;
    for (int line = 0; line < 40; ++line)
        clip += QStringLiteral("line %1\n").arg(line, 2, 10, QLatin1Char('0'));
    QApplication::clipboard()->setText(clip);
    QTest::keyClick(ui->txtMOTD, Qt::Key_V, Qt::ControlModifier);

    // 8 typed characters leave 228 for the paste: 25 lines of 9 (with CR LF), then "lin".
    std::string expected = "start";
    for (int line = 0; line < 25; ++line)
        expected += "line " + std::string(line < 10 ? "0" : "") + std::to_string(line) + "\r\n";
    expected += "linend";
    EXPECT_EQ(Text(ui), expected);
    EXPECT_EQ(ui->lblCharCount->text(), countText(236));
    EXPECT_TRUE(messages.Take().isEmpty());

    // The cut is part of the paste: one undo takes the whole paste back.
    ui->txtMOTD->undo();
    EXPECT_EQ(Text(ui), "startend");
    EXPECT_EQ(ui->lblCharCount->text(), countText(8));
}

// A character outside the Basic Multilingual Plane is one character of the count
// but two UTF-16 units to Qt: the cut takes it whole or leaves it whole.
TEST_F(MotdEditorTest, TheCutNeverSplitsACharacterOutsideTheBasicPlane) {
    // The first two share their first half, the first and last their second.
    const QString smile = QStringLiteral("\U0001F600"), grin = QStringLiteral("\U0001F601"),
                  chess = QStringLiteral("\U0001FA00");
    const QString a234(234, 'a'), a235(235, 'a'), a236(236, 'a');
    // The three ways in which text reaches the box; each case runs through all of them, since a
    // limit tied to key presses alone would miss the others.
    enum Way { Typed, Pasted, Committed };
    enum Caret { AtEnd, AtStart, LastSelected };
    // Text before, caret position, text added and the text that has to remain.
    struct Case {
        QString before;
        Caret caret;
        QString added;
        QString after;
    };
    // Each case ends at exactly 236 characters. With the caret at the start, the tail of the added
    // text is cut and not the tail of the message. In the selection case the replaced character
    // frees one place, so one of the two new ones fits.
    const Case cases[] = {
        {a235, AtEnd, smile + smile, a235 + smile},
        {a234, AtEnd, "x" + smile + smile, a234 + "x" + smile},
        {a234, AtEnd, smile + "x" + smile, a234 + smile + "x"},
        {a235, AtStart, smile + smile, smile + a235},
        {a235, AtStart, "xy", "x" + a235},
        {smile + a234, AtStart, grin + grin, grin + smile + a234},
        {a235 + smile, LastSelected, chess + chess, a235 + chess},
        {a236, AtEnd, smile, a236},
    };
    for (const Way way : {Typed, Pasted, Committed}) {
        for (const Case& c : cases) {
            // The size is in UTF-16 units, so a message of 235 characters that starts with an
            // emoji is reported as 236 units.
            SCOPED_TRACE(testing::Message() << "way " << way << ", " << c.before.size()
                                            << " units before, " << c.added.toStdString());
            // Every round needs a newly opened editor, because OpenEditor() would otherwise keep
            // the text of the round before.
            WindowTest::ResetWindows();
            Ui::frmMOTD* ui = OpenEditor();
            TypeText(ui, c.before);
            if (c.caret == AtStart)
                ui->txtMOTD->moveCursor(QTextCursor::Start);
            // Shift and Left from the end select the last character, both units of it.
            if (c.caret == LastSelected)
                QTest::keyClick(ui->txtMOTD, Qt::Key_Left, Qt::ShiftModifier);
            switch (way) {
            case Typed:
                TypeText(ui, c.added);
                break;
            case Pasted:
                QApplication::clipboard()->setText(c.added);
                QTest::keyClick(ui->txtMOTD, Qt::Key_V, Qt::ControlModifier);
                break;
            // A commit from an input method reaches the box neither as a key press nor through the
            // clipboard.
            case Committed: {
                QInputMethodEvent commit;
                commit.setCommitString(c.added);
                QCoreApplication::sendEvent(ui->txtMOTD, &commit);
                break;
            }
            }
            EXPECT_EQ(Text(ui), c.after.toStdString());
            EXPECT_EQ(ui->lblCharCount->text(), countText(236));
        }
    }
}

// The limit belongs to the text, not to typing: 300 characters set at once are cut to the first
// 236.
TEST_F(MotdEditorTest, ATextSetByCodeIsCutToo) {
    Ui::frmMOTD* ui = OpenEditor();
    platform::SetText(ui->txtMOTD, std::string(300, 'z'));
    EXPECT_EQ(Text(ui), std::string(236, 'z'));
    EXPECT_EQ(ui->lblCharCount->text(), countText(236));
}

TEST_F(MotdEditorTest, AMessageBeyondAsciiIsSavedInCodePage1252SoThe236CharactersFit236Bytes) {
    Ui::frmMOTD* ui = OpenEditor();
    Type(ui, QString(229, 'a'));
    TypeText(ui, QStringLiteral("\u00e9\u00a0\u20ac"));
    Enter(ui);
    TypeText(ui, QStringLiteral("\u00ff\u0178"));
    // 229 + 3 + 2 + 2: one line break among the characters; each character beyond ASCII counts as
    // one.
    EXPECT_EQ(ui->lblCharCount->text(), countText(236));
    TypeText(ui, QStringLiteral("\u00e9"));
    EXPECT_EQ(ui->lblCharCount->text(), countText(236));

    const QString path = Save(ui);
    // One byte for each character, with the euro sign as 0x80. In UTF-8 the five special
    // characters would take 11 bytes, and the message 242.
    const QByteArray expected = QByteArray(229, 'a') + "\xe9\xa0\x80\r\n\xff\x9f\r\n";
    EXPECT_EQ(ReadBytes(path), expected);
    // The limit covers the message; the closing CR LF of the file comes on top.
    EXPECT_EQ(expected.size(), 236 + 2);
    EXPECT_TRUE(messages.Take().isEmpty());
}

TEST_F(MotdEditorTest, AMessageWithACharacterCodePage1252LacksIsNotSaved) {
    Ui::frmMOTD* ui = OpenEditor();
    const QString path = ProgramFile("motd.txt");
    // An earlier file under the same name, to show that a refused save leaves its content alone.
    WriteBytes(path, "Welcome\r\n");
    TypeText(ui, QStringLiteral("GG \U0001F600"));
    EXPECT_EQ(ui->lblCharCount->text(), countText(4));
    Save(ui);
    const QStringList shown = messages.Take();
    ASSERT_EQ(shown.size(), 1);
    // The message has to name the file and, further on, the offending character with its code
    // point, so the operator can find it.
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Could not save %1: ").arg(path)))
        << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(QStringLiteral("\"\U0001F600\" (U+1F600)")))
        << shown[0].toStdString();
    EXPECT_EQ(ReadBytes(path), "Welcome\r\n");
}

TEST_F(MotdEditorTest, TheTickIsCopiedAtLoadAndCopiedBackOneWay) {
    form1& main = OpenMain();
    // Set before the editor opens, since the editor takes the state over when it loads.
    platform::SetValue(main.ui()->chkmotd, 1);
    Ui::frmMOTD* ui = OpenEditor();
    EXPECT_EQ(platform::Value(ui->chkmotd), 1);

    QTest::mouseClick(ui->chkmotd, Qt::LeftButton);
    EXPECT_EQ(platform::Value(ui->chkmotd), 0);
    EXPECT_EQ(platform::Value(main.ui()->chkmotd), 0);

    // A change on the main window does not reach the open editor ...
    platform::SetValue(main.ui()->chkmotd, 1);
    EXPECT_EQ(platform::Value(ui->chkmotd), 0);
    // ... until the editor's own box is clicked, which copies its state over.
    QTest::mouseClick(ui->chkmotd, Qt::LeftButton);
    // Two clicks take the editor's box from 0 to 1 and back to 0; the main window follows each and
    // loses the tick set there in between.
    QTest::mouseClick(ui->chkmotd, Qt::LeftButton);
    EXPECT_EQ(platform::Value(main.ui()->chkmotd), 0);
}

TEST_F(MotdEditorTest, ReopeningKeepsAnOpenEditorAndStartsOverAfterClosing) {
    Ui::frmMOTD* ui = OpenEditor();
    Type(ui, "keep me");
    form1::instance().ui()->btnMOTD->click();
    // The same pointer means that the button brought the open editor forward without loading it
    // anew.
    EXPECT_EQ(frmMOTD::instance().ui(), ui);
    EXPECT_EQ(Text(ui), "keep me");
    EXPECT_EQ(ui->lblCharCount->text(), countText(7));

    frmMOTD::instance().Window()->close();
    EXPECT_FALSE(frmMOTD::instance().IsLoaded());
    // Changed while no editor is open, so the tick seen later can only come from the new load.
    platform::SetValue(form1::instance().ui()->chkmotd, 1);
    ui = OpenEditor();
    EXPECT_EQ(Text(ui), "");
    EXPECT_EQ(ui->lblCharCount->text(), countText(0));
    EXPECT_EQ(platform::Value(ui->chkmotd), 1);
}

TEST_F(MotdEditorTest, HaloPcModeClosesTheEditorAndItsTextIsGone) {
    OpenEditor();
    Type(frmMOTD::instance().ui(), "lost");
    form1::instance().ui()->mnuEditPC->trigger();
    EXPECT_FALSE(frmMOTD::instance().IsLoaded());
    // The button that opens the editor works only in HaloCE mode, so the mode goes back before the
    // editor is opened again.
    form1::instance().ui()->mnuEditCE->trigger();
    Ui::frmMOTD* ui = OpenEditor();
    EXPECT_EQ(Text(ui), "");
}
