#pragma once

#include "platform/form.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ui {
class form2;
}

namespace serevane::editor {

// The code preview: the assembled start-up script, its save, and the location
// and start of the dedicated server.
class form2 : public platform::Form {
  public:
    static form2& instance();
    ~form2() override;

    std::string DSPath;          // the server path "Launch DS" starts without asking
    std::int16_t DSSelected = 0; // -1 while DSPath holds such a path, else 0

    Ui::form2* ui() const { return ui_.get(); }

    void btnSave_Click();
    void cmdSelect_Click();
    void btnLaunchDS_Click();

  protected:
    QWidget* Build() override;
    void Form_Load() override;
    void Unloaded() override;

  private:
    form2();
    std::unique_ptr<Ui::form2> ui_;
};

} // namespace serevane::editor
