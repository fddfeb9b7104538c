#pragma once

#include "platform/form.h"
#include "script/script.h"

#include <string>

class QLineEdit;

namespace Ui {
class Form3;
}

namespace serevane::wizard {

// The wizard's public variables: its own script fragments and map-cycle list.
struct Form3Variables : script::Fragments {
    std::string mapdebug;
};

// The five-step wizard: the same settings page by page. Nothing of it reaches
// the main window; from there it reads only the version text.
class Form3 : public platform::FormOf<Form3, Ui::Form3, Form3Variables> {
  public:
    // Step 1 (wizard_steps.cpp)
    void chkpass_Click();
    void chkrcon_Click();
    void command1_Click();

    // Step 2
    void cmdMapadd_Click();
    void txtMapdebug_Change();
    void Command3_Click();
    void command2_Click();

    // Step 3
    void chktkban_Click();
    void cmbotkban_Click();
    void Command5_Click();
    void Command4_Click();

    // Step 4; generation and save are in wizard_generate.cpp
    void command7_Click();
    void Command6_Click();

    // Step 5
    void command8_Click();
    void Command9_Click();

  protected:
    void Wire() override;
    void Form_Load() override;

  private:
    friend FormOf;
    Form3();
    void placeOnScreen(QWidget* window);
    // Shows the step (1 to 5) and hides the others.
    QWidget* showStep(int step);
    // Shows the step and gives the focus to its first control, as a step button does.
    void goToStep(int step);
    // A password box takes typing, masked, only while its tick is on; off, it
    // shows "N/A" plainly.
    static void setPasswordBox(QLineEdit* box, bool on);
    // Hands the focus to the first control, in tab order, of the step just shown.
    void focusStep(const QWidget* step);
};

} // namespace serevane::wizard
