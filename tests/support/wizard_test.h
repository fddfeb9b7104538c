#pragma once

// The wizard as the operator reaches it: the main window first, then its
// "Init Wizard" button; helpers that pick, type and click like the operator.
// Include ui_Form3.h and ui_form1.h before this header: the layout headers are
// made only for includes that the build sees in a test's own source file.

#include "support/window_test.h"

#include "platform/controls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <array>

class WizardTest : public WindowTest {
  protected:
    serevane::wizard::Form3& OpenWizard() {
        OpenMain().ui()->btnWizard->click();
        return serevane::wizard::Form3::instance();
    }

    static serevane::wizard::Form3& wizard() { return serevane::wizard::Form3::instance(); }
    static Ui::Form3* ui() { return wizard().ui(); }

    // Replaces the box's text by typing; an empty text erases it.
    static void Type(QLineEdit* box, const QString& text) {
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, text);
    }

    static void Type(QComboBox* box, const QString& text) {
        ASSERT_TRUE(box->lineEdit());
        Type(box->lineEdit(), text);
    }

    // The one visible step (1 to 5), or 0 when not exactly one is visible.
    static int VisibleStep() {
        const std::array<QWidget*, 5> steps = {ui()->frmOne, ui()->frmTwo, ui()->frmThree,
                                               ui()->frmFour, ui()->frmFive};
        int visible = 0;
        int count = 0;
        for (int i = 0; i < 5; ++i)
            if (steps[i]->isVisibleTo(wizard().Window())) {
                visible = i + 1;
                ++count;
            }
        return count == 1 ? visible : 0;
    }

    // From step 1 to step 4 through the Next buttons, picking a player count
    // when none is picked yet.
    void GoToStepFour() {
        ASSERT_EQ(VisibleStep(), 1);
        if (ui()->cmboMaxp->currentText().isEmpty())
            Pick(ui()->cmboMaxp, "16");
        ui()->command1->click();
        ui()->command2->click();
        ui()->Command4->click();
        ASSERT_EQ(VisibleStep(), 4);
    }

    // "Next >>" on step 4; the generated script, as step 5 shows it.
    std::string Generate() {
        ui()->Command6->click();
        return serevane::platform::Text(ui()->txtCode);
    }
};
