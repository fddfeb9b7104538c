#pragma once

#include "platform/form.h"

#include <memory>

namespace Ui {
class frmMOTD;
}

namespace serevane::editor {

// The message-of-the-day editor: writes motd.txt and mirrors the main
// window's "Use MOTD" tick.
class frmMOTD : public platform::Form {
  public:
    static frmMOTD& instance();
    ~frmMOTD() override;

    Ui::frmMOTD* ui() const { return ui_.get(); }

    void txtMOTD_Change();
    void chkmotd_Click();
    void cmdSave_Click();

  protected:
    QWidget* Build() override;
    void Form_Load() override;
    void Unloaded() override;

  private:
    frmMOTD();
    std::unique_ptr<Ui::frmMOTD> ui_;
};

} // namespace serevane::editor
