#pragma once

#include "platform/form.h"

namespace Ui {
class frmMOTD;
}

namespace serevane::editor {

// The message-of-the-day editor: writes motd.txt and mirrors the main
// window's "Use MOTD" tick.
class frmMOTD : public platform::FormOf<frmMOTD, Ui::frmMOTD> {
  public:
    void txtMOTD_Change();
    void chkmotd_Click();
    void cmdSave_Click();

  protected:
    void Wire() override;
    void Form_Load() override;

  private:
    friend FormOf;
    frmMOTD();
};

} // namespace serevane::editor
