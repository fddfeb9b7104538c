#pragma once

#include "platform/form.h"

#include <cstdint>
#include <string>

namespace Ui {
class form2;
}

namespace serevane::editor {

struct form2Variables {
    std::string DSPath;          // the server path "Launch DS" starts without asking
    std::int16_t DSSelected = 0; // -1 while DSPath holds such a path, else 0
};

// The code preview: the assembled start-up script, its save, and the location
// and start of the dedicated server.
class form2 : public platform::FormOf<form2, Ui::form2, form2Variables> {
  public:
    void btnSave_Click();
    void cmdSelect_Click();
    void btnLaunchDS_Click();

  protected:
    void Wire() override;
    void Form_Load() override;

  private:
    friend FormOf;
    form2();
};

} // namespace serevane::editor
