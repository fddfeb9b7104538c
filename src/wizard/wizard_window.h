#pragma once

#include "platform/form.h"
#include "script/script.h"

#include <memory>
#include <string>

class QLineEdit;

namespace Ui {
class Form3;
}

namespace serevane::wizard {

// The five-step wizard: the same settings page by page, its own map-cycle list
// and its own script fragments (inherited from script::Fragments). Nothing of
// it reaches the main window; from there it reads only the version text.
class Form3 : public platform::Form, public script::Fragments {
  public:
    static Form3& instance();
    ~Form3() override;

    std::string mapdebug;

    Ui::Form3* ui() const { return ui_.get(); }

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
    QWidget* Build() override;
    void Form_Load() override;
    void Unloaded() override;

  private:
    Form3();
    void wire();
    void placeOnScreen(QWidget* window);
    // A password box takes typing, masked, only while its tick is on; off, it
    // shows "N/A" plainly.
    static void setPasswordBox(QLineEdit* box, bool on);
    // Hands the focus to the first control, in tab order, of the step just shown.
    void focusStep(QWidget* step);

    std::unique_ptr<Ui::Form3> ui_;
};

} // namespace serevane::wizard
