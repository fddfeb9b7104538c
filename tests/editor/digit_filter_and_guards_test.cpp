/*
 * Checks two layers of input control in the main window: a filter on the keys typed into ten
 * number boxes, and guards that correct the player count and the map-cycle timeout after any text
 * change. The filter tests send keys to a box directly, through its window as X11 does, or as
 * input method events, then check text, caret and messages. The guard tests set the text by code,
 * which bypasses the filter. The last group types into guarded boxes, where a key passes the
 * filter first and the resulting text then reaches the guard.
 */
#include "support/window_test.h"

#include "platform/controls.h"
#include "ui_form1.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QWindow>

using namespace serevane;
using editor::form1;
using platform::SetText;
using platform::Text;

namespace {

// Control names, resolved at run time by Edit and Focus. Some name combo boxes and others plain
// line edits, and the tests treat both alike.
const char* const kFiltered[] = {"cmboMaxp",    "cmbotkban",  "txtbanpoint", "txtcool",
                                 "txtCycle",    "txtgrace",   "txtpenalty1", "txtpenalty2",
                                 "txtpenalty3", "txtpenalty4"};

class DigitFilterTest : public MainWindowOpenTest {
  protected:
    void SetUp() override {
        // The base set-up has to run first, because the next statement already uses the main
        // window.
        MainWindowOpenTest::SetUp();
        // The team-kill boxes take keys only while enabled.
        platform::SetValue(main().ui()->chktkban, 1);
    }

    // The edit field that receives the operator's keys.
    QLineEdit* Edit(const char* name) {
        // A combo box is tried first, since its text and caret belong to its inner line edit. Any
        // other name must be a line edit; if it is not, the result is null.
        if (auto* combo = main().Control<QComboBox>(name))
            return combo->lineEdit();
        return main().Control<QLineEdit>(name);
    }

    // Setting the text can itself set off a guard, so the messages are emptied last and a test
    // sees just those caused by its own keys. The caret ends up behind the text with nothing
    // selected: "12" gives position 2.
    void Start(QLineEdit* edit, const char* text) {
        edit->setText(QString::fromLatin1(text));
        edit->end(false);
        messages.Take();
    }

    // Gives the box the focus in the active window: the combo box itself holds
    // it for an editable combo box, as on a real desktop.
    void Focus(const char* name) {
        QWidget* control = main().Control<QWidget>(name);
        ASSERT_TRUE(control) << name;
        QWidget* window = control->window();
        window->activateWindow();
        // Focus takes effect only in an active window, and activation may arrive late, so the
        // helper waits for it before setting the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        control->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), control) << name;
    }

    // One key as X11 delivers it: through the window, with the modifiers held
    // and the text the key carries, to the widget that holds the focus.
    void PressAsX11(Qt::Key key, Qt::KeyboardModifiers mods, const QString& text) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        // Click stands for a press followed by a release. The text is given separately from the
        // key, so a test can send Ctrl+H with the character 8, as X11 does.
        QTest::sendKeyEvent(QTest::Click, focused->window()->windowHandle(), key, text, mods);
    }

    // What an input method hands over, as Qt's compose, IBus and Fcitx modules do:
    // to the focused widget, the text being composed or the characters committed.
    void InputMethod(const QString& preedit, const QString& commit) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        // With an empty commit string this is a composition still in progress; with an empty
        // preedit it is finished text arriving in one piece.
        QInputMethodEvent event(preedit, {});
        event.setCommitString(commit);
        QCoreApplication::sendEvent(focused, &event);
    }
};

// Key and text are separate fields because neither determines the other: Ctrl+H and Ctrl+Backspace
// can carry the same character, and one key can carry different characters under different
// modifiers. The name in `what` appears in failure messages.
struct X11Key {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    const char* text; // what X11 carries with the key
};

TEST_F(DigitFilterTest, DigitsOneToNineGoInAtTheCaret) {
    QLineEdit* box = Edit("txtbanpoint");
    Start(box, "1");
    QTest::keyClick(box, Qt::Key_7);
    EXPECT_EQ(box->text(), "17");

    Start(box, "15");
    // With the caret between 1 and 5, the 3 goes in there and gives 135, with the caret right
    // behind it at 2.
    box->setCursorPosition(1);
    QTest::keyClick(box, Qt::Key_3);
    EXPECT_EQ(box->text(), "135");
    EXPECT_EQ(box->cursorPosition(), 2);
}

TEST_F(DigitFilterTest, EveryDigitOneToNineIsTakenInAllTenBoxes) {
    for (const char* name : kFiltered) {
        QLineEdit* box = Edit(name);
        Focus(name);
        for (char digit = '1'; digit <= '9'; ++digit) {
            // Qt numbers its digit keys consecutively, so '3' - '0' = 3 leads to Qt::Key_3.
            const auto key = static_cast<Qt::Key>(Qt::Key_0 + (digit - '0'));
            for (const Qt::KeyboardModifiers mods : {Qt::NoModifier, Qt::KeypadModifier}) {
                // Emptying the box for each key keeps the value a single digit from 1 to 9, which
                // no guard objects to. That is why no message may appear after the loop.
                Start(box, "");
                PressAsX11(key, mods, QString(QLatin1Char(digit)));
                EXPECT_EQ(box->text(), QString(QLatin1Char(digit)))
                    << name << (mods ? " keypad " : " ") << digit;
            }
        }
        EXPECT_TRUE(messages.Take().isEmpty()) << name;
    }
}

// The Windows edit control types 8 for Ctrl+H and 127 for Ctrl+Backspace. X11
// gives both "\x08"; Ctrl+Backspace may carry "\x7f" or nothing elsewhere.
TEST_F(DigitFilterTest, CtrlHIsABackspaceAndCtrlBackspaceTypesNothing) {
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    const X11Key backspaces[] = {
        {"Ctrl+H", Qt::Key_H, ctrl, "\x08"},
        {"Ctrl+Shift+H", Qt::Key_H, ctrl | shift, "\x08"},
    };
    // Some of these carry the same "\x08" as the backspaces above, so the text alone cannot
    // decide; the key has to be looked at as well.
    const X11Key nothing[] = {
        {"Ctrl+Backspace", Qt::Key_Backspace, ctrl, "\x08"},
        {"Ctrl+Backspace carrying DEL", Qt::Key_Backspace, ctrl, "\x7f"},
        {"Ctrl+Backspace carrying nothing", Qt::Key_Backspace, ctrl, ""},
        {"Ctrl+Shift+Backspace", Qt::Key_Backspace, ctrl | shift, "\x08"},
    };
    for (const char* name : kFiltered) {
        QLineEdit* box = Edit(name);
        Focus(name);
        for (const X11Key& key : backspaces) {
            // The caret is at the end, so one backspace turns 12 into 1.
            Start(box, "12");
            PressAsX11(key.key, key.mods, QString::fromLatin1(key.text));
            EXPECT_EQ(box->text().toStdString(), "1") << name << " " << key.what;
        }
        for (const X11Key& key : nothing) {
            Start(box, "12");
            // The caret sits between the two digits, so a deletion in either direction, a whole
            // word included, would change the text.
            box->setCursorPosition(1);
            PressAsX11(key.key, key.mods, QString::fromLatin1(key.text));
            EXPECT_EQ(box->text().toStdString(), "12") << name << " " << key.what;
            EXPECT_EQ(box->cursorPosition(), 1) << name << " " << key.what;
        }
        EXPECT_TRUE(messages.Take().isEmpty()) << name;
    }
}

// A dead key or compose sequence (US-International: an acute accent, then e) and
// an IBus or Fcitx commit reach the box without a key press.
TEST_F(DigitFilterTest, CommittedCharactersGoThroughTheFilterAsTypedOnes) {
    // Neither digits of other scripts, nor full-width or superscript ones.
    const char* const dropped[] = {"\u00e9", "e\u0301",    "\uff15", "\u0663",
                                   "\u00b2", "\U0001F600", "-.",     " "};
    for (const char* name : kFiltered) {
        QLineEdit* box = Edit(name);
        Focus(name);

        // The same as typing 5, \u00e9 and 0, for the boxes with guards too.
        Start(box, "1");
        // Typing gives the reference result for each box. In cmboMaxp, 1 becomes 15, the accented
        // letter is dropped, and the zero makes 150, which the guard turns into 16 with a message.
        // In txtCycle the same keys end at 40.
        PressAsX11(Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        PressAsX11(Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("\u00e9"));
        PressAsX11(Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));
        const QString typed = box->text();
        const int typedCaret = box->cursorPosition();
        const QStringList typedMessages = messages.Take();
        Start(box, "1");
        // The same three characters now come in one event. Equal text, caret and messages mean
        // that they were handled one after the other, with the guard seeing each step.
        InputMethod({}, QStringLiteral("5\u00e90"));
        EXPECT_EQ(box->text(), typed) << name;
        EXPECT_EQ(box->cursorPosition(), typedCaret) << name;
        EXPECT_EQ(messages.Take(), typedMessages) << name;

        // Some entries span several UTF-16 units, such as e with a combining accent or the emoji,
        // so no part of a longer commit may slip through either.
        for (const char* text : dropped) {
            Start(box, "12");
            box->setCursorPosition(1);
            InputMethod({}, QString::fromUtf8(text));
            EXPECT_EQ(box->text().toStdString(), "12") << name << " " << text;
            EXPECT_EQ(box->cursorPosition(), 1) << name << " " << text;
        }

        // Composed over a selection: nothing of it reaches the box, the selection stays.
        Start(box, "12");
        box->selectAll();
        // A Qt line edit normally deletes the selected text as soon as composing starts, so the
        // preedit has to be kept from the box for the selection to survive.
        InputMethod(QStringLiteral("\u00b4"), {});
        InputMethod({}, QStringLiteral("\u00e9"));
        EXPECT_EQ(box->text(), "12") << name;
        EXPECT_EQ(box->selectedText(), "12") << name;
        // A committed digit replaces it, as a typed one does.
        InputMethod({}, QStringLiteral("7"));
        EXPECT_EQ(box->text(), "7") << name;
        EXPECT_TRUE(messages.Take().isEmpty()) << name;
    }

    QLineEdit* box = Edit("txtbanpoint");
    Focus("txtbanpoint");
    Start(box, "1");
    // From 1 with the caret in front, the 5 gives 51, the accented letter is dropped, and the zero
    // goes to the end: 510, with the caret at 3.
    box->setCursorPosition(0);
    InputMethod({}, QStringLiteral("5\u00e90"));
    EXPECT_EQ(box->text(), "510") << "the 5 at the caret, the zero at the end";
    EXPECT_EQ(box->cursorPosition(), 3);

    box = Edit("txtCycle");
    Focus("txtCycle");
    Start(box, "1");
    // The 5 gives 15, which is allowed; the 0 then gives 150, above the limit of 40. So there is
    // one correction and one message.
    InputMethod({}, QStringLiteral("50"));
    EXPECT_EQ(box->text(), "40");
    EXPECT_EQ(messages.Take(), QStringList{"Error: Mapcycle Timeout value too large"});
}

TEST_F(DigitFilterTest, ZeroLandsAtTheEndWhateverTheCaretOrSelection) {
    QLineEdit* box = Edit("txtpenalty2");
    Start(box, "15");
    // An ordinary line edit would give 105 here. The filter appends the zero instead and moves the
    // caret behind it.
    box->setCursorPosition(1);
    QTest::keyClick(box, Qt::Key_0);
    EXPECT_EQ(box->text(), "150");
    EXPECT_EQ(box->cursorPosition(), 3);
    EXPECT_FALSE(box->hasSelectedText());

    Start(box, "15");
    // With everything selected, an ordinary edit would replace 15 by 0. Here the selection is
    // dropped and the zero appended, unlike a digit from 1 to 9, which replaces the selection.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_0);
    EXPECT_EQ(box->text(), "150");
    EXPECT_EQ(box->cursorPosition(), 3);
    EXPECT_FALSE(box->hasSelectedText());
}

TEST_F(DigitFilterTest, ZeroIntoAnEmptyBoxWithoutGuardStays) {
    // txtgrace accepts a lone zero, whereas the player count box turns it into 2.
    QLineEdit* box = Edit("txtgrace");
    Start(box, "");
    QTest::keyClick(box, Qt::Key_0);
    EXPECT_EQ(box->text(), "0");
    EXPECT_TRUE(messages.Take().isEmpty());
}

TEST_F(DigitFilterTest, EveryOtherCharacterIsDroppedInAllTenBoxes) {
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* what;
    };
    // Besides printable characters the list holds Enter, Escape and the editing shortcuts, since
    // these produce characters too and must be dropped in the same way.
    const Key dropped[] = {
        {Qt::Key_A, Qt::NoModifier, "a"},           {Qt::Key_Z, Qt::ShiftModifier, "Z"},
        {Qt::Key_Period, Qt::NoModifier, "point"},  {Qt::Key_Comma, Qt::NoModifier, "comma"},
        {Qt::Key_Minus, Qt::NoModifier, "minus"},   {Qt::Key_Plus, Qt::NoModifier, "plus"},
        {Qt::Key_Space, Qt::NoModifier, "blank"},   {Qt::Key_Return, Qt::NoModifier, "Enter"},
        {Qt::Key_Escape, Qt::NoModifier, "Escape"}, {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
        {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"}, {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
        {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"}, {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"}};
    for (const char* name : kFiltered) {
        QLineEdit* box = Edit(name);
        ASSERT_TRUE(box) << name;
        for (const Key& key : dropped) {
            Start(box, "12");
            box->setCursorPosition(1);
            QTest::keyClick(box, key.key, key.mods);
            EXPECT_EQ(box->text().toStdString(), "12") << name << " " << key.what;
            // Text alone would not reveal a working Ctrl+A: selecting everything leaves 12 as it
            // is but moves the caret from 1 to 2.
            EXPECT_EQ(box->cursorPosition(), 1) << name << " " << key.what;
        }
        EXPECT_TRUE(messages.Take().isEmpty()) << name;
    }
}

// X11 gives a key pressed with Alt or Meta its character, and Ctrl with a digit
// the digit itself; Windows types nothing for Ctrl with a digit. Ctrl+Alt is how
// Windows reports AltGr, which types the layout's character.
TEST_F(DigitFilterTest, KeysWithModifiersAsX11DeliversThemTypeOnlyWhatTheFilterPasses) {
    // The text matters as much as the key here: Ctrl+5 carries a control character, and AltGr+Q
    // carries a printable one that is no digit. Ctrl alone with a digit is dropped even though the
    // digit itself arrives as text.
    const X11Key dropped[] = {
        {"Alt+Q", Qt::Key_Q, Qt::AltModifier, "q"},
        {"Alt+Shift+Q", Qt::Key_Q, Qt::AltModifier | Qt::ShiftModifier, "Q"},
        {"Meta+Q", Qt::Key_Q, Qt::MetaModifier, "q"},
        {"Alt+point", Qt::Key_Period, Qt::AltModifier, "."},
        {"Alt+minus", Qt::Key_Minus, Qt::AltModifier, "-"},
        {"Alt+blank", Qt::Key_Space, Qt::AltModifier, " "},
        {"Alt+\xc3\xa9", Qt::Key_Eacute, Qt::AltModifier, "\xc3\xa9"},
        {"AltGr+Q", Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, "@"},
        {"Ctrl+0", Qt::Key_0, Qt::ControlModifier, "0"},
        {"Ctrl+keypad 0", Qt::Key_0, Qt::ControlModifier | Qt::KeypadModifier, "0"},
        {"Ctrl+1", Qt::Key_1, Qt::ControlModifier, "1"},
        {"Ctrl+9", Qt::Key_9, Qt::ControlModifier, "9"},
        {"Ctrl+5", Qt::Key_5, Qt::ControlModifier, "\x1d"},
        {"Ctrl+Shift+0", Qt::Key_ParenRight, Qt::ControlModifier | Qt::ShiftModifier, ")"},
        {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, "\x18"},
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, "\x16"},
        {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "\x1a"},
    };
    // Alt, Meta and Ctrl together with Alt do not block a digit; compare Ctrl+1 in the list above,
    // which is dropped.
    const X11Key passed[] = {
        {"Alt+1", Qt::Key_1, Qt::AltModifier, "1"},
        {"AltGr+1", Qt::Key_1, Qt::ControlModifier | Qt::AltModifier, "1"},
        {"Meta+keypad 1", Qt::Key_1, Qt::MetaModifier | Qt::KeypadModifier, "1"},
    };
    // Zeros have their own list because they land at the end and not at the caret, so they need a
    // different start and expectation.
    const X11Key zeros[] = {
        {"Alt+0", Qt::Key_0, Qt::AltModifier, "0"},
        {"AltGr+0", Qt::Key_0, Qt::ControlModifier | Qt::AltModifier, "0"},
    };
    for (const char* name : kFiltered) {
        QLineEdit* box = Edit(name);
        Focus(name);
        for (const X11Key& key : dropped) {
            Start(box, "12");
            box->setCursorPosition(1);
            PressAsX11(key.key, key.mods, QString::fromUtf8(key.text));
            EXPECT_EQ(box->text().toStdString(), "12") << name << " " << key.what;
            EXPECT_EQ(box->cursorPosition(), 1) << name << " " << key.what;
        }
        for (const X11Key& key : passed) {
            Start(box, "2");
            // With the caret in front of 2, the typed 1 gives 12 and the caret moves to 1. The
            // value stays within both guards' limits, so no message is due.
            box->setCursorPosition(0);
            PressAsX11(key.key, key.mods, QString::fromUtf8(key.text));
            EXPECT_EQ(box->text().toStdString(), "12") << name << " " << key.what;
            EXPECT_EQ(box->cursorPosition(), 1) << name << " " << key.what;
        }
        for (const X11Key& key : zeros) {
            Start(box, "1");
            // The caret starts in front of 1, yet the zero goes behind it: 10, with the caret at
            // 2. Inserted at the caret it would have given 01.
            box->setCursorPosition(0);
            PressAsX11(key.key, key.mods, QString::fromUtf8(key.text));
            EXPECT_EQ(box->text().toStdString(), "10") << name << " " << key.what;
            EXPECT_EQ(box->cursorPosition(), 2) << name << " " << key.what;
        }
        EXPECT_TRUE(messages.Take().isEmpty()) << name;
    }
}

TEST_F(DigitFilterTest, MenuAccessKeysStillReachTheMenusFromAFilteredBox) {
    // One plain line edit and one combo box, because the focus is held by the edit itself in the
    // first case and by the combo box in the second.
    for (const char* name : {"txtbanpoint", "cmboMaxp"}) {
        QLineEdit* box = Edit(name);
        Focus(name);
        Start(box, "12");

        PressAsX11(Qt::Key_S, Qt::AltModifier, "s");
        EXPECT_EQ(QApplication::activePopupWidget(), main().ui()->mnuSettings) << name;
        // An open popup takes the keyboard, so it has to close before the next key is sent.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        EXPECT_EQ(box->text(), "12") << name;

        Focus(name);
        PressAsX11(Qt::Key_A, Qt::AltModifier, "a");
        QWidget* about = editor::frmAbout::instance().Window();
        EXPECT_TRUE(about && about->isVisible()) << name;
        // Unloading the window here means that the second pass cannot find it still visible from
        // the first.
        editor::frmAbout::instance().Unload();
        EXPECT_EQ(box->text(), "12") << name;
    }
}

TEST_F(DigitFilterTest, CutAndUndoShortcutsHaveNoEffect) {
    QLineEdit* box = Edit("txtcool");
    Start(box, "12");
    // Setting text by code clears a line edit's undo history, so this typed digit gives Ctrl+Z
    // something it could undo. Likewise, the selection below gives Ctrl+X something to cut.
    QTest::keyClick(box, Qt::Key_3);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "123");
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "123");
}

TEST_F(DigitFilterTest, BackspaceAndKeysThatTypeNothingKeepTheirEffect) {
    for (const char* name : kFiltered) {
        QLineEdit* box = Edit(name);
        Start(box, "12");
        // The steps build on each other: Left puts the caret between 1 and 2, Backspace removes
        // the 1, End and Home move around the remaining 2, and Delete removes it. Along the way
        // the values stay within the guards' limits or are empty.
        QTest::keyClick(box, Qt::Key_Left);
        EXPECT_EQ(box->cursorPosition(), 1) << name;
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_EQ(box->text(), "2") << name;
        QTest::keyClick(box, Qt::Key_End);
        EXPECT_EQ(box->cursorPosition(), 1) << name;
        QTest::keyClick(box, Qt::Key_Home);
        EXPECT_EQ(box->cursorPosition(), 0) << name;
        QTest::keyClick(box, Qt::Key_Delete);
        EXPECT_EQ(box->text(), "") << name;
        EXPECT_TRUE(messages.Take().isEmpty()) << name;
    }
}

TEST_F(DigitFilterTest, PasteIsNotFiltered) {
    QLineEdit* box = Edit("txtbanpoint");
    Start(box, "1");
    QApplication::clipboard()->setText(QStringLiteral("a.5"));
    // Calls paste directly, because the Ctrl+V key itself is dropped by the filter. The text then
    // goes in at the caret unchanged, letters and point included.
    box->paste();
    EXPECT_EQ(box->text(), "1a.5");
}

TEST_F(DigitFilterTest, OtherBoxesTakeAnyTyping) {
    auto* name = main().ui()->txtSname;
    Start(name, "");
    // A blank, a zero and punctuation all go in where they are typed, which shows that the filter
    // is not applied to the whole window.
    QTest::keyClicks(name, "a 0.-");
    EXPECT_EQ(name->text(), "a 0.-");
    QLineEdit* unit = main().ui()->cmbocool->lineEdit();
    Start(unit, "");
    QTest::keyClicks(unit, "x0");
    EXPECT_EQ(unit->text(), "x0");
}

// The guards run on every change of their box's text, here set by code as a
// paste or a settings profile load would.
struct GuardCase {
    const char* text;
    const char* message; // nullptr: none
    const char* after;
};

class GuardTest : public WindowTest {
  protected:
    // Each case starts from a value the guard leaves alone.
    template <class Box, std::size_t N> void Check(Box* box, const GuardCase (&cases)[N]) {
        for (const GuardCase& c : cases) {
            // The guards react to changes, so the box must first hold something different from the
            // case's text; none of the cases uses 7. Messages from the previous case are dropped
            // at the same time.
            SetText(box, "7");
            messages.Take();
            SetText(box, c.text);
            // The titles are copied first, because Take empties the record.
            const QStringList titles = messages.titles;
            const QStringList shown = messages.Take();
            if (c.message) {
                // Exactly one message is expected. The guard's own correction changes the text
                // again, and that second change must stay silent.
                EXPECT_EQ(shown, QStringList{c.message}) << c.text;
                EXPECT_EQ(titles, QStringList{"serevane"}) << c.text;
            } else {
                EXPECT_TRUE(shown.isEmpty()) << c.text;
            }
            EXPECT_EQ(Text(box), c.after) << c.text;
        }
    }
};

TEST_F(GuardTest, PlayerCountGuard) {
    // Just the exact text "0" counts as too small: "00", " 0" and "-3" are left alone. The upper
    // limit is inclusive, so 16 stays and 17 becomes 16. Text that is no number, such as "abc", is
    // reported as too large, while empty text passes.
    const GuardCase cases[] = {{"0", "Error: Player value too small", "2"},
                               {"00", nullptr, "00"},
                               {"5", nullptr, "5"},
                               {"16", nullptr, "16"},
                               {"17", "Error: Player value too large", "16"},
                               {"2.5", nullptr, "2.5"},
                               {"-3", nullptr, "-3"},
                               {" 0", nullptr, " 0"},
                               {"", nullptr, ""},
                               {"abc", "Error: Player value too large", "16"},
                               {"1e9", "Error: Player value too large", "16"}};
    Check(OpenMain().ui()->cmboMaxp, cases);
}

TEST_F(GuardTest, MapCycleTimeoutGuard) {
    const char* const tooLarge = "Error: Mapcycle Timeout value too large";
    // Unlike the player count, this box accepts 0. The limit of 40 is inclusive, and fractions
    // count: 40.5 is already too large and becomes 40.
    const GuardCase cases[] = {{"0", nullptr, "0"},     {"00", nullptr, "00"},
                               {"5", nullptr, "5"},     {"17", nullptr, "17"},
                               {"40", nullptr, "40"},   {"41", tooLarge, "40"},
                               {"2.5", nullptr, "2.5"}, {"", nullptr, ""},
                               {"abc", tooLarge, "40"}, {"40.5", tooLarge, "40"}};
    Check(OpenMain().ui()->txtCycle, cases);
}

TEST_F(GuardTest, MessagesCarryTheProgramTitle) {
    form1& main = OpenMain();
    SetText(main.ui()->cmboMaxp, "0");
    SetText(main.ui()->txtCycle, "99");
    // Nothing takes the messages in between, so the two titles add up, one from each guard.
    EXPECT_EQ(messages.titles, (QStringList{"serevane", "serevane"}));
}

// Types into the guarded boxes, so that the filter decides where a digit goes and the guard then
// judges the complete text.
class FilterWithGuardTest : public DigitFilterTest {};

TEST_F(FilterWithGuardTest, ZeroAfterSixteenPlayersIsCorrectedWithTheCaretAtTheEnd) {
    QLineEdit* box = Edit("cmboMaxp");
    Start(box, "16");
    // Even from the front the zero is appended, so the guard sees 160 and not 016. It puts back 16
    // and the caret ends behind it, at 2.
    box->setCursorPosition(0);
    QTest::keyClick(box, Qt::Key_0);
    EXPECT_EQ(messages.Take(), QStringList{"Error: Player value too large"});
    EXPECT_EQ(box->text(), "16");
    EXPECT_EQ(box->cursorPosition(), 2);
}

TEST_F(FilterWithGuardTest, ZeroIntoAnEmptyPlayerCountBecomesTwo) {
    QLineEdit* box = Edit("cmboMaxp");
    Start(box, "");
    QTest::keyClick(box, Qt::Key_0);
    EXPECT_EQ(messages.Take(), QStringList{"Error: Player value too small"});
    EXPECT_EQ(box->text(), "2");
    EXPECT_EQ(box->cursorPosition(), 1);
}

TEST_F(FilterWithGuardTest, TypedTimeoutAboveFortyIsCorrected) {
    QLineEdit* box = Edit("txtCycle");
    // Three cases around the limit: 15 with a zero becomes 150 and is cut to 40; 4 with a zero is
    // exactly 40 and passes without a message; 4 with a 1 is 41 and is cut to 40.
    Start(box, "15");
    QTest::keyClick(box, Qt::Key_0);
    EXPECT_EQ(messages.Take(), QStringList{"Error: Mapcycle Timeout value too large"});
    EXPECT_EQ(box->text(), "40");

    Start(box, "4");
    QTest::keyClick(box, Qt::Key_0);
    EXPECT_TRUE(messages.Take().isEmpty());
    EXPECT_EQ(box->text(), "40");

    Start(box, "4");
    QTest::keyClick(box, Qt::Key_1);
    EXPECT_EQ(messages.Take(), QStringList{"Error: Mapcycle Timeout value too large"});
    EXPECT_EQ(box->text(), "40");
}

TEST_F(FilterWithGuardTest, ErasingToEmptyShowsNoMessage) {
    for (const char* name : {"cmboMaxp", "txtCycle"}) {
        QLineEdit* box = Edit(name);
        Start(box, "16");
        // The text goes from 16 to 1 and then to empty. The guard runs at both steps, and empty
        // text must not be taken for a zero.
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_EQ(box->text(), "") << name;
        EXPECT_TRUE(messages.Take().isEmpty()) << name;
    }
}

TEST_F(FilterWithGuardTest, DoubleZeroCannotBeTypedButAPastedOneStays) {
    QLineEdit* box = Edit("cmboMaxp");
    Start(box, "");
    QTest::keyClick(box, Qt::Key_0);
    // The first zero has already been corrected to 2, so this one makes 20, which is too large and
    // becomes 16. That is why the box never holds 00 while typing.
    QTest::keyClick(box, Qt::Key_0);
    EXPECT_EQ(box->text(), "16");
    EXPECT_EQ(messages.Take(),
              (QStringList{"Error: Player value too small", "Error: Player value too large"}));

    Start(box, "");
    QApplication::clipboard()->setText(QStringLiteral("00"));
    // A paste changes the text in a single step, so the guard sees 00 at once and leaves it, as it
    // does in the table of player counts.
    box->paste();
    EXPECT_EQ(box->text(), "00");
    EXPECT_TRUE(messages.Take().isEmpty());
}

} // namespace
