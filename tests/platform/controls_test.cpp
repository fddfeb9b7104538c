/*
 * Pins down how the platform helpers behave on top of Qt widgets: when change and click handlers
 * run, how text is read and written, and what a key press hook sees and may alter. The usual path
 * is to attach a handler that records its calls, act through a setter or a synthetic event, and
 * compare the record with the widget's contents. Widgets and records are local to each test, so no
 * state passes between tests. The hook tests mostly share sampleFilter, whose return value decides
 * whether a character is kept, replaced or dropped.
 */
#include "platform/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

using namespace serevane::platform;

TEST(ChangeEvents, RaisedByCodeRunBeforeTheSetterReturns) {
    QLineEdit box;
    QComboBox combo;
    combo.setEditable(true);
    QPlainTextEdit multi;
    std::vector<std::string> seen;
    // The handler reads the box instead of being given the text, so the record also proves that
    // the new value is in place when the handler runs.
    OnChange(&box, [&] { seen.push_back("line:" + Text(&box)); });
    OnChange(&combo, [&] { seen.push_back("combo:" + Text(&combo)); });
    OnChange(&multi, [&] { seen.push_back("multi:" + Text(&multi)); });

    SetText(&box, "15");
    ASSERT_EQ(seen.size(), 1u);
    SetText(&combo, "16");
    ASSERT_EQ(seen.size(), 2u);
    SetText(&multi, "\r\nsv_mapcycle_add a \"b\"");
    // One SetText on a multi-line box may raise more than one change, so the count has only a
    // lower bound and the last entry is the one compared.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], "line:15");
    EXPECT_EQ(seen[1], "combo:16");
    EXPECT_EQ(seen.back(), "multi:\r\nsv_mapcycle_add a \"b\"");
}

// Setting "150" enters the handler, which sets "40" and so runs again, nested, before its own
// SetText returns. The inner run leaves first; the outer one then reads "40" too, hence two "leave
// 40". The nesting ends there because "40" does not meet the condition.
TEST(ChangeEvents, AHandlerThatSetsItsOwnBoxIsReenteredAtOnce) {
    QLineEdit box;
    std::vector<std::string> trace;
    OnChange(&box, [&] {
        trace.push_back("enter " + Text(&box));
        if (Text(&box) == "150")
            SetText(&box, "40");
        trace.push_back("leave " + Text(&box));
    });
    SetText(&box, "150");
    EXPECT_EQ(trace, (std::vector<std::string>{"enter 150", "enter 40", "leave 40", "leave 40"}));
}

TEST(MultiLineBox, KeepsCrLfOnOurSideWhateverQtHoldsInside) {
    QPlainTextEdit box;
    // Mixes the three line ends CR LF, LF and CR; each must come back as one CR LF, with the pair
    // not counted as two breaks.
    SetText(&box, "a\r\nb\nc\rd");
    EXPECT_EQ(Text(&box), "a\r\nb\r\nc\r\nd");
    // Ctrl+End moves the caret to the end of the whole text, so the typed break and "e" follow the
    // "d".
    QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClicks(&box, "e");
    EXPECT_EQ(Text(&box), "a\r\nb\r\nc\r\nd\r\ne");
}

TEST(MultiLineBox, GivesTheTextExactlyAsTypedOrSet) {
    QPlainTextEdit box;
    // Qt's toPlainText turns no-break spaces into plain blanks, so a reading built on it alone
    // would lose the ones placed here, also those at the end of the text.
    const std::string set = "pass\u00a0word \u20ac\r\nCaf\u00e9\u00a0\u00a0";
    SetText(&box, set);
    EXPECT_EQ(Text(&box), set);

    // Typed as X11 delivers it: the key carries its text.
    QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
    for (const QString& typed : {QStringLiteral("\u00a0"), QStringLiteral("\u0142")}) {
        // The key code says nothing here; the character can come only from the event's text.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
        QCoreApplication::sendEvent(&box, &key);
    }
    // Shift+Enter breaks the line as Enter does.
    QTest::keyClick(&box, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&box, "x");
    EXPECT_EQ(Text(&box), set + "\u00a0\u0142\r\nx");
}

// One function serves three kinds of widget. Its result must equal that of Text, above all for the
// multi-line box, where the line ends have to come out as CR LF.
TEST(ControlText, ReadsEachKindOfTextControlAsItsOwnTextDoes) {
    QWidget window;
    auto* box = new QLineEdit(&window);
    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    auto* list = new QPlainTextEdit(&window);
    SetText(box, "Caf\u00e9 \u00fcber");
    SetText(combo, "12");
    SetText(list, "bloodgulch,ctf,0;\r\nsidewinder,slayer,0;");

    EXPECT_EQ(ControlText(box), "Caf\u00e9 \u00fcber");
    EXPECT_EQ(ControlText(combo), "12");
    EXPECT_EQ(ControlText(list), "bloodgulch,ctf,0;\r\nsidewinder,slayer,0;")
        << "CR LF, as Text gives";
    EXPECT_EQ(ControlText(combo), Text(combo));
}

TEST(CheckBoxClick, RaisedByTheOperatorAndByAChangeOfValueInCode) {
    QCheckBox box;
    int clicks = 0;
    OnClick(&box, [&] { ++clicks; });
    SetValue(&box, 1);
    EXPECT_EQ(clicks, 1);
    SetValue(&box, 1);
    EXPECT_EQ(clicks, 1) << "an unchanged value raises nothing";
    // The box is ticked at this point, so the click takes it from 1 to 0 and raises the second
    // call.
    box.click();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Value(&box), 0);
    // The box was never made three-state, yet the greyed value must hold and read back as 2.
    SetValue(&box, 2);
    EXPECT_EQ(Value(&box), 2);
}

TEST(ComboBoxClick, OnlyAPickFromTheListRaisesIt) {
    QWidget window;
    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    AppendItems(combo, {"1", "2", "3", "4"});
    int clicks = 0, changes = 0;
    OnClick(combo, [&] { ++clicks; });
    OnChange(combo, [&] { ++changes; });

    // Text set from code and typed text each change the box, but neither is a pick, so clicks
    // stays at 0.
    SetText(combo, "3");
    QTest::keyClicks(combo, "2");
    EXPECT_EQ(clicks, 0);
    EXPECT_GE(changes, 2);

    emit combo->activated(1); // what a pick from the open list raises
    // The Down key moves to another list item, which counts as a pick just as the mouse does.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(clicks, 2);
}

// Qt by itself selects the first item when items are added to an empty combo box. Here that would
// replace "16" by "2" and raise a change, so the index must stay at -1 and the counter at 0.
TEST(ComboBoxItems, AppendingKeepsTheShownTextAndPicksNothing) {
    QComboBox editable;
    editable.setEditable(true);
    editable.setEditText("16");
    QComboBox list;
    int changes = 0;
    OnChange(&editable, [&] { ++changes; });
    OnChange(&list, [&] { ++changes; });

    AppendItems(&editable, {"2", "3"});
    AppendItems(&list, {"s", "m"});
    AppendItem(&editable, "4");

    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Text(&editable), "16");
    EXPECT_EQ(editable.currentIndex(), -1);
    EXPECT_EQ(editable.count(), 3);
    EXPECT_EQ(editable.itemText(2), "4");
    EXPECT_EQ(Text(&list), "");
    EXPECT_EQ(list.currentIndex(), -1);
}

TEST(ButtonClick, SpaceOrEnterOnTheFocusedButtonClicksIt) {
    QWidget window;
    auto* button = new QPushButton(&window);
    int clicks = 0;
    OnClick(button, [&] { ++clicks; });
    window.show();
    window.activateWindow();
    // Focus takes effect only in an active window, and the keys below go to the window, which
    // passes them to the focused widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    // Enter has to be covered on its own: autoDefault is off for a button with no dialog as
    // parent, so Qt's dialog handling of Enter does not help. A total of 3 means one click per
    // key.
    for (const auto& [key, text] : {std::pair{Qt::Key_Space, " "}, std::pair{Qt::Key_Return, "\r"},
                                    std::pair{Qt::Key_Enter, "\r"}})
        QTest::sendKeyEvent(QTest::Click, window.windowHandle(), key, QString(text),
                            Qt::NoModifier);
    EXPECT_EQ(clicks, 3);
}

TEST(DropDownList, TextIsThePickedItemOrEmpty) {
    QComboBox list;
    AppendItems(&list, {"1", "2"});
    EXPECT_EQ(Text(&list), "");
    // The list is not editable, so setting its text means picking the item that has that text.
    SetText(&list, "2");
    EXPECT_EQ(Text(&list), "2");
}

namespace {
// Drops everything but digits and Backspace, turns 'a' into 'b'.
int sampleFilter(int code, std::vector<int>& seen) {
    // Recorded before the decision, so the list also holds the codes that are dropped.
    seen.push_back(code);
    if (code == 'a')
        return 'b';
    if ((code >= '1' && code <= '9') || code == 8)
        return code;
    // Zero tells the hook to drop the key.
    return 0;
}
} // namespace

TEST(KeyPressHook, HandsTheTypedCodeOverAndInsertsReplacesOrDropsIt) {
    QLineEdit box;
    std::vector<int> seen;
    OnKeyPress(&box, [&](int code) { return sampleFilter(code, seen); });

    // '1' and '2' pass, 'x' is dropped and 'a' comes out as 'b', which gives "12b" from four keys.
    // The Backspace after it is handed over as 8, passes and removes the 'b'.
    QTest::keyClicks(&box, "1x2a");
    EXPECT_EQ(box.text(), "12b");
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), "12");
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_EQ(box.text(), "12");
    EXPECT_EQ(seen, (std::vector<int>{'1', 'x', '2', 'a', 8, 13, ' '}));
}

TEST(KeyPressHook, ControlShortcutsArriveAsControlCodesAndKeysThatTypeNothingKeepTheirEffect) {
    QLineEdit box;
    box.setText("15");
    std::vector<int> seen;
    OnKeyPress(&box, [&](int code) { return sampleFilter(code, seen); });

    // With all text selected, a Ctrl+X that got through would empty the box. It arrives as 24, the
    // place of X in the alphabet, and the filter drops it.
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(box.text(), "15") << "Ctrl+X is dropped, so nothing is cut";
    // Home and Delete type no character, so the hook is not asked and 24 stays the only code seen.
    // Home also drops the selection; without it Delete would remove both digits and not just the
    // "1".
    QTest::keyClick(&box, Qt::Key_Home);
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_EQ(box.text(), "5");
    EXPECT_EQ(seen, (std::vector<int>{24}));
}

// Keys sent as X11 delivers them: the modifiers held and the text the key carries.
TEST(KeyPressHook, EveryKeyThatCarriesACharacterIsHandedOverWhateverTheModifiers) {
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QString text;
        int handed; // 0: the hook is not asked
        const char* after;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, alt = Qt::AltModifier;
    // Alt or Meta does not keep a character from the hook, and Ctrl with Alt is AltGr, so its "@"
    // counts as typed. With Ctrl alone the carried text decides: a control code is handed over, as
    // "\x11" arrives as 17, while a printable "0", "7" or "." or a zero character is not.
    const Case cases[] = {
        {"Alt+Q", Qt::Key_Q, alt, "q", 'q', ""},
        {"Alt+A turned into b", Qt::Key_A, alt, "a", 'a', "b"},
        {"Meta+Q", Qt::Key_Q, Qt::MetaModifier, "q", 'q', ""},
        {"Alt+7", Qt::Key_7, alt, "7", '7', "7"},
        {"AltGr+Q as Windows reports it", Qt::Key_Q, ctrl | alt, "@", '@', ""},
        {"AltGr+2 as Windows reports it", Qt::Key_2, ctrl | alt, QString(QChar(0xb2)), 0xb2, ""},
        {"Ctrl+Q", Qt::Key_Q, ctrl, "\x11", 17, ""},
        {"Ctrl+Shift+Q", Qt::Key_Q, ctrl | Qt::ShiftModifier, "\x11", 17, ""},
        {"Ctrl+[", Qt::Key_BracketLeft, ctrl, "\x1b", 27, ""},
        {"Ctrl+7", Qt::Key_7, ctrl, "\x1f", 31, ""},
        {"Ctrl+0", Qt::Key_0, ctrl, "0", 0, ""},
        {"Ctrl+keypad 7", Qt::Key_7, ctrl | Qt::KeypadModifier, "7", 0, ""},
        {"Ctrl+point", Qt::Key_Period, ctrl, ".", 0, ""},
        {"Ctrl+blank", Qt::Key_Space, ctrl, QString(QChar(0)), 0, ""},
    };
    for (const Case& c : cases) {
        QLineEdit box;
        std::vector<int> seen;
        OnKeyPress(&box, [&](int code) { return sampleFilter(code, seen); });
        QTest::sendKeyEvent(QTest::Click, &box, c.key, c.text, c.mods);
        // A handed value of 0 becomes an empty list, so it checks that the hook was not called at
        // all, not that it was called with 0.
        EXPECT_EQ(seen, c.handed ? std::vector<int>{c.handed} : std::vector<int>{}) << c.what;
        EXPECT_EQ(box.text().toStdString(), c.after) << c.what;
    }
}

// As X11 delivers them: Ctrl+H carries "\x08", and so does Ctrl+Backspace from
// Qt's xcb plugin; other platforms give it "\x7f" or nothing.
TEST(KeyPressHook, CtrlHIsABackspaceAndCtrlBackspaceIsHandedOverAs127) {
    // "\x08" can come from Ctrl+H or from Ctrl+Backspace, so the text cannot tell them apart and
    // the key has to. The filter passes 8, which leaves "1" of "12", and drops 127, which leaves
    // "12" untouched.
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* text;
        int handed;
        const char* after;
    } const cases[] = {
        {"Ctrl+H", Qt::Key_H, ctrl, "\x08", 8, "1"},
        {"Ctrl+Shift+H", Qt::Key_H, ctrl | Qt::ShiftModifier, "\x08", 8, "1"},
        {"Ctrl+Backspace", Qt::Key_Backspace, ctrl, "\x08", 127, "12"},
        {"Ctrl+Backspace carrying DEL", Qt::Key_Backspace, ctrl, "\x7f", 127, "12"},
        {"Ctrl+Backspace carrying nothing", Qt::Key_Backspace, ctrl, "", 127, "12"},
        {"Ctrl+Shift+Backspace", Qt::Key_Backspace, ctrl | Qt::ShiftModifier, "\x08", 127, "12"},
        {"Shift+Backspace", Qt::Key_Backspace, Qt::ShiftModifier, "\x08", 8, "1"},
    };
    for (const Case& c : cases) {
        QLineEdit box;
        box.setText("12");
        std::vector<int> seen;
        OnKeyPress(&box, [&](int code) { return sampleFilter(code, seen); });
        QTest::sendKeyEvent(QTest::Click, &box, c.key, QString::fromLatin1(c.text), c.mods);
        EXPECT_EQ(seen, std::vector<int>{c.handed}) << c.what;
        EXPECT_EQ(box.text().toStdString(), c.after) << c.what;
    }

    // Handed back unchanged, Ctrl+Backspace keeps the box's own effect.
    QLineEdit box;
    // Here the hook passes everything, so Ctrl+Backspace deletes a whole word: "ab cd" becomes "ab
    // " with its blank kept.
    box.setText("ab cd");
    OnKeyPress(&box, [](int code) { return code; });
    QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_Backspace, QStringLiteral("\x08"), ctrl);
    EXPECT_EQ(box.text(), "ab ");
}

namespace {
// The preedit is text still being composed and the commit is the finished text. replaceFrom counts
// from the caret, so -1 with a length of 1 asks to remove the character just before it.
void sendInputMethod(QWidget* target, const QString& preedit, const QString& commit,
                     int replaceFrom = 0, int replaceLength = 0) {
    QInputMethodEvent event(preedit, {});
    event.setCommitString(commit, replaceFrom, replaceLength);
    QCoreApplication::sendEvent(target, &event);
}
} // namespace

TEST(KeyPressHook, CommittedCharactersAreHandedOverOneByOneAsTypedOnes) {
    QLineEdit box;
    std::vector<int> seen;
    OnKeyPress(&box, [&](int code) { return sampleFilter(code, seen); });

    // One commit carries five characters. The last takes two UTF-16 units but must be handed over
    // as one code; it and the accented letter are dropped, the 'a' is turned into 'b', and "12b"
    // remains.
    sendInputMethod(&box, {}, QStringLiteral("1\u00e92a\U0001F600"));
    EXPECT_EQ(box.text(), "12b");
    EXPECT_EQ(seen, (std::vector<int>{'1', 0xe9, '2', 'a', 0x1F600}))
        << "a character outside the BMP is handed over whole";

    // A dead key shows what it composes only once it is committed.
    seen.clear();
    box.selectAll();
    sendInputMethod(&box, QStringLiteral("\u00b4"), {});
    EXPECT_EQ(box.text(), "12b");
    EXPECT_EQ(box.selectedText(), "12b") << "nothing that was composed has reached the box";
    // The filter drops this character, and a dropped character must not delete the selected text
    // it would have replaced.
    sendInputMethod(&box, {}, QStringLiteral("\u00e9"));
    EXPECT_EQ(box.text(), "12b");
    EXPECT_EQ(box.selectedText(), "12b");
    // The same 7 is first composed and then committed, but the hook is asked only once, at the
    // commit.
    sendInputMethod(&box, QStringLiteral("7"), {});
    sendInputMethod(&box, {}, QStringLiteral("7"));
    EXPECT_EQ(box.text(), "7") << "a passed character replaces the selection, as typed";
    EXPECT_EQ(seen, (std::vector<int>{0xe9, '7'}));

    // What the input method asks to remove before its commit is removed.
    sendInputMethod(&box, {}, QStringLiteral("9"), -1, 1);
    EXPECT_EQ(box.text(), "9");
}

TEST(KeyPressHook, CommitsToAnEditableComboBoxGoThroughTheHandlerToo) {
    QComboBox combo;
    combo.setEditable(true);
    std::vector<int> seen;
    OnKeyPress(&combo, [&](int code) { return sampleFilter(code, seen); });
    // One event goes to the combo box and the next straight to its line edit. Four codes for four
    // characters show that neither way skips the hook or asks it twice.
    sendInputMethod(&combo, {}, QStringLiteral("1\u00e9"));
    sendInputMethod(combo.lineEdit(), {}, QStringLiteral("\u00fc2"));
    EXPECT_EQ(Text(&combo), "12");
    EXPECT_EQ(seen, (std::vector<int>{'1', 0xe9, 0xfc, '2'}));
}

TEST(KeyPressHook, WorksOnAnEditableComboBox) {
    QComboBox combo;
    combo.setEditable(true);
    std::vector<int> seen;
    OnKeyPress(&combo, [&](int code) { return sampleFilter(code, seen); });
    // Keys sent to an editable combo box are passed on to its line edit, so a hook on both could
    // see them twice. Each code must appear once; the point is dropped, which leaves "16", and the
    // 7 makes "167".
    QTest::keyClicks(&combo, "1.6");
    QTest::keyClicks(combo.lineEdit(), "7");
    EXPECT_EQ(Text(&combo), "167");
    EXPECT_EQ(seen, (std::vector<int>{'1', '.', '6', '7'}));
}

TEST(Caret, SetPastTheEndLandsAfterTheLastCharacterWithNothingSelected) {
    QLineEdit box;
    box.setText("150");
    // Part of the text is selected first, so the test shows that moving the caret also clears a
    // selection.
    box.setSelection(0, 2);
    SetCaretToEnd(&box);
    EXPECT_EQ(box.cursorPosition(), 3);
    EXPECT_FALSE(box.hasSelectedText());
}

TEST(OptionGroupRules, OneSelectionClearsTheOthersAndCodeMayClearAll) {
    QWidget window;
    auto* a = new QRadioButton(&window);
    auto* b = new QRadioButton(&window);
    auto* c = new QRadioButton(&window);
    // Turns off Qt's own rule for radio buttons with one parent, so the exclusion seen below comes
    // from MakeOptionGroup.
    a->setAutoExclusive(false);
    b->setAutoExclusive(false);
    c->setAutoExclusive(false);
    MakeOptionGroup({a, b, c});
    window.show();

    EXPECT_FALSE(Value(a) || Value(b) || Value(c));
    SetValue(a, true);
    SetValue(b, true);
    EXPECT_FALSE(Value(a));
    EXPECT_TRUE(Value(b));

    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_TRUE(Value(b)) << "the operator cannot unselect the selected option";
    QTest::mouseClick(c, Qt::LeftButton);
    EXPECT_TRUE(Value(c));
    EXPECT_FALSE(Value(b));

    // Qt refuses to uncheck the selected button of an exclusive group, but SetValue must be able
    // to leave the group with nothing selected, which a mouse click cannot do.
    SetValue(c, false);
    EXPECT_FALSE(Value(a) || Value(b) || Value(c));
}
