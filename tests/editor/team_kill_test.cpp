/*
 * Checks two separate rules of the main form: the value of chktkban enables or disables the team
 * kill controls, and a click on cmbotkban decides which of the four penalty rows are shown.
 * Disabling does not touch the rows, and changing the combo box text by typing or from code does
 * not either; the row rule runs on a pick or on a direct call of cmbotkban_Click. The tests set
 * the check box, change the count and compare the form with a four-place array from Rows.
 */
#include "support/expected.h"
#include "support/window_test.h"

#include "platform/controls.h"
#include "rules/shared_rules.h"
#include "ui_form1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <array>

using namespace serevane;
using editor::form1;

namespace {

class TeamKillTest : public MainWindowOpenTest {
  protected:
    // isVisibleTo asks whether the control would show if its window did, so the answer does not
    // depend on the window being on the screen.
    static bool Shown(const QWidget* control) { return control->isVisibleTo(control->window()); }

    // Row index 0 maps to the controls ending in 1, up to index 3 and 4. A row counts as shown by
    // its length box, after a check that the unit box agrees, so a half-hidden row fails here with
    // its number.
    std::array<bool, 4> Rows() {
        std::array<bool, 4> shown{};
        for (int row = 0; row < 4; ++row) {
            const std::string n = std::to_string(row + 1);
            auto* length = main().Control<QLineEdit>(("txtpenalty" + n).c_str());
            auto* unit = main().Control<QComboBox>(("cmbopenalty" + n).c_str());
            EXPECT_EQ(Shown(length), Shown(unit)) << "row " << n;
            shown[row] = Shown(length);
        }
        return shown;
    }

    void ExpectAllEnabled(bool enabled) {
        for (const char* name : kTeamKillControls)
            EXPECT_EQ(main().Control<QWidget>(name)->isEnabled(), enabled) << name;
    }
};

TEST_F(TeamKillTest, TickingEnablesAllThirteenAndUntickingDisablesThemKeepingTheirValues) {
    ExpectAllEnabled(false);
    // Before any pick all four rows show, even though their controls are disabled.
    EXPECT_EQ(Rows(), (std::array<bool, 4>{true, true, true, true}));

    QTest::mouseClick(ui()->chktkban, Qt::LeftButton);
    EXPECT_EQ(platform::Value(ui()->chktkban), 1);
    ExpectAllEnabled(true);

    // Input comes after ticking, because a disabled widget takes no keys or clicks.
    QTest::keyClicks(ui()->txtcool, "2");
    Pick(ui()->cmbotkban, "2");
    Pick(ui()->cmbopenalty1, "h");
    QTest::mouseClick(ui()->chktkban, Qt::LeftButton);
    ExpectAllEnabled(false);
    EXPECT_EQ(ui()->txtcool->text(), "2");
    EXPECT_EQ(ui()->cmbotkban->currentText(), "2");
    EXPECT_EQ(ui()->cmbopenalty1->currentText(), "h");
    // Rows 3 and 4 were hidden by the pick of "2" and stay hidden after unticking; the check box
    // does not bring them back.
    EXPECT_EQ(Rows(), (std::array<bool, 4>{true, true, false, false}));
}

TEST_F(TeamKillTest, ValueSetByCodeAppliesTheEnablingRuleAndGreyedCountsAsOff) {
    platform::SetValue(ui()->chktkban, 1);
    ExpectAllEnabled(true);
    platform::SetValue(ui()->chktkban, 2);
    ExpectAllEnabled(false);
    // Back to 1 first, so that the controls are enabled when 0 arrives. Going straight from 2 to 0
    // would find them disabled already and prove nothing.
    platform::SetValue(ui()->chktkban, 1);
    platform::SetValue(ui()->chktkban, 0);
    ExpectAllEnabled(false);
}

TEST_F(TeamKillTest, PickedBanCountShowsThatManyRows) {
    platform::SetValue(ui()->chktkban, 1);
    // The order 2, 4, 1, 3 makes the count rise and fall, so rows have to be shown again as well
    // as hidden.
    const std::pair<const char*, std::array<bool, 4>> picks[] = {{"2", {true, true, false, false}},
                                                                 {"4", {true, true, true, true}},
                                                                 {"1", {true, false, false, false}},
                                                                 {"3", {true, true, true, false}}};
    for (const auto& [count, rows] : picks) {
        Pick(ui()->cmbotkban, count);
        EXPECT_EQ(Rows(), rows) << count;
        for (const char* label : {"1)", "2)", "3)", "4)"}) {
            // The labels are found by their text. They must stay visible at every count, also
            // beside hidden rows. The ASSERT stops the test before a null label reaches Shown.
            QLabel* found = nullptr;
            for (QLabel* l : main().Window()->findChildren<QLabel*>())
                if (l->text() == label)
                    found = l;
            ASSERT_TRUE(found) << label;
            EXPECT_TRUE(Shown(found)) << label;
        }
    }
}

TEST_F(TeamKillTest, TypingTheBanCountLeavesTheRowsAsTheLastPickLeftThem) {
    platform::SetValue(ui()->chktkban, 1);
    Pick(ui()->cmbotkban, "2");
    QLineEdit* edit = ui()->cmbotkban->lineEdit();
    // Puts the caret after the "2" with nothing selected, so Backspace removes that one character
    // and the 3 takes its place.
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_3);
    EXPECT_EQ(ui()->cmbotkban->currentText(), "3");
    EXPECT_EQ(Rows(), (std::array<bool, 4>{true, true, false, false}));

    // A settings profile load sets the text the same way.
    platform::SetText(ui()->cmbotkban, "4");
    EXPECT_EQ(Rows(), (std::array<bool, 4>{true, true, false, false}));
}

TEST_F(TeamKillTest, BanCountThatIsNoNumberShowsRowOneOnly) {
    // Text that gives no number, and numbers outside 1 to 4 such as "7" and "0", fall back to row
    // 1. "3.0" counts as 3 and a leading blank is ignored, so " 2" shows two rows.
    const std::pair<const char*, std::array<bool, 4>> counts[] = {
        {"abc", {true, false, false, false}}, {"", {true, false, false, false}},
        {"7", {true, false, false, false}},   {"0", {true, false, false, false}},
        {"3.0", {true, true, true, false}},   {" 2", {true, true, false, false}}};
    for (const auto& [count, rows] : counts) {
        // Each case starts from four visible rows, so the rows seen afterwards are the work of the
        // second call. The handler is called directly because SetText does not raise it.
        platform::SetText(ui()->cmbotkban, "4");
        main().cmbotkban_Click();
        platform::SetText(ui()->cmbotkban, count);
        main().cmbotkban_Click();
        EXPECT_EQ(Rows(), rows) << '"' << count << '"';
    }
}

// Hiding a row must not clear it: "25" and "d" are entered in row 4, the count drops to 1 and
// returns to 4, and both values are still there.
TEST_F(TeamKillTest, HiddenRowKeepsItsLengthAndUnitAndShowsThemAgain) {
    platform::SetValue(ui()->chktkban, 1);
    QTest::keyClicks(ui()->txtpenalty4, "25");
    Pick(ui()->cmbopenalty4, "d");
    Pick(ui()->cmbotkban, "1");
    EXPECT_FALSE(Shown(ui()->txtpenalty4));
    EXPECT_EQ(ui()->txtpenalty4->text(), "25");
    Pick(ui()->cmbotkban, "4");
    EXPECT_TRUE(Shown(ui()->txtpenalty4));
    EXPECT_EQ(ui()->txtpenalty4->text(), "25");
    EXPECT_EQ(ui()->cmbopenalty4->currentText(), "d");
}

} // namespace
