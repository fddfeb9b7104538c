#pragma once

#include "platform/form.h"

namespace Ui {
class frmAbout;
}

namespace serevane::editor {

// The About window: a fixed text about the program and a Close button.
class frmAbout : public platform::FormOf<frmAbout, Ui::frmAbout> {
  public:
    void cmdClose_Click();

  protected:
    void Wire() override;

  private:
    friend FormOf;
    frmAbout();
};

} // namespace serevane::editor
