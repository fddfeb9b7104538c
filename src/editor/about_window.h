#pragma once

#include "platform/form.h"

#include <memory>

namespace Ui {
class frmAbout;
}

namespace serevane::editor {

// The About window: a fixed text about the program and a Close button.
class frmAbout : public platform::Form {
  public:
    static frmAbout& instance();
    ~frmAbout() override;

    Ui::frmAbout* ui() const { return ui_.get(); }

    void cmdClose_Click();

  protected:
    QWidget* Build() override;
    void Unloaded() override;

  private:
    frmAbout();
    std::unique_ptr<Ui::frmAbout> ui_;
};

} // namespace serevane::editor
