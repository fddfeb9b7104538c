#include "support/window_test.h"

#include "platform/controls.h"
#include "ui_form1.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace serevane;
using editor::form1;
using platform::SetText;
using platform::Text;

namespace {

const char* const kFiltered[] = {"cmboMaxp",    "cmbotkban",  "txtbanpoint", "txtcool",
                                 "txtCycle",    "txtgrace",   "txtpenalty1", "txtpenalty2",
                                 "txtpenalty3", "txtpenalty4"};

class DigitFilterTest : public MainWindowOpenTest {
  protected:
    void SetUp() override {
        MainWindowOpenTest::SetUp();
        // The team-kill boxes take keys only while enabled.
        platform::SetValue(main().ui()->chktkban, 1);
    }

    // The edit field that receives the operator's keys.
    QLineEdit* Edit(const char* name) {
        if (auto* combo = main().Control<QComboBox>(name))
            return combo->lineEdit();
        return main().Control<QLineEdit>(name);
    }

    void Start(QLineEdit* edit, const char* text) {
        edit->setText(QString::fromLatin1(text));
        edit->end(false);
        messages.Take();
    }
};

TEST_F(DigitFilterTest, DigitsOneToNineGoInAtTheCaret) {
    QLineEdit* box = Edit("txtbanpoint");
    Start(box, "1");
    QTest::keyClick(box, Qt::Key_7);
    EXPECT_EQ(box->text(), "17");

    Start(box, "15");
    box->setCursorPosition(1);
    QTest::keyClick(box, Qt::Key_3);
    EXPECT_EQ(box->text(), "135");
    EXPECT_EQ(box->cursorPosition(), 2);
}

TEST_F(DigitFilterTest, ZeroLandsAtTheEndWhateverTheCaretOrSelection) {
    QLineEdit* box = Edit("txtpenalty2");
    Start(box, "15");
    box->setCursorPosition(1);
    QTest::keyClick(box, Qt::Key_0);
    EXPECT_EQ(box->text(), "150");
    EXPECT_EQ(box->cursorPosition(), 3);
    EXPECT_FALSE(box->hasSelectedText());

    Start(box, "15");
    box->selectAll();
    QTest::keyClick(box, Qt::Key_0);
    EXPECT_EQ(box->text(), "150");
    EXPECT_EQ(box->cursorPosition(), 3);
    EXPECT_FALSE(box->hasSelectedText());
}

TEST_F(DigitFilterTest, ZeroIntoAnEmptyBoxWithoutGuardStays) {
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
            EXPECT_EQ(box->text(), "12") << name << " " << key.what;
            EXPECT_EQ(box->cursorPosition(), 1) << name << " " << key.what;
        }
        EXPECT_TRUE(messages.Take().isEmpty()) << name;
    }
}

TEST_F(DigitFilterTest, CutAndUndoShortcutsHaveNoEffect) {
    QLineEdit* box = Edit("txtcool");
    Start(box, "12");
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
    box->paste();
    EXPECT_EQ(box->text(), "1a.5");
}

TEST_F(DigitFilterTest, OtherBoxesTakeAnyTyping) {
    auto* name = main().ui()->txtSname;
    Start(name, "");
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
            SetText(box, "7");
            messages.Take();
            SetText(box, c.text);
            const QStringList titles = messages.titles;
            const QStringList shown = messages.Take();
            if (c.message) {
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
    EXPECT_EQ(messages.titles, (QStringList{"serevane", "serevane"}));
}

class FilterWithGuardTest : public DigitFilterTest {};

TEST_F(FilterWithGuardTest, ZeroAfterSixteenPlayersIsCorrectedWithTheCaretAtTheEnd) {
    QLineEdit* box = Edit("cmboMaxp");
    Start(box, "16");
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
    QTest::keyClick(box, Qt::Key_0);
    EXPECT_EQ(box->text(), "16");
    EXPECT_EQ(messages.Take(),
              (QStringList{"Error: Player value too small", "Error: Player value too large"}));

    Start(box, "");
    QApplication::clipboard()->setText(QStringLiteral("00"));
    box->paste();
    EXPECT_EQ(box->text(), "00");
    EXPECT_TRUE(messages.Take().isEmpty());
}

} // namespace
