#pragma once

#include "platform/form.h"
#include "script/script.h"

#include <string>

class QLineEdit;
class QMainWindow;

namespace Ui {
class form1;
}

namespace serevane::editor {

// The main window's public variables: the script fragments (Maps, mpublic, maxp, maptime,
// usemotd, tkpenalty, tkban, pass, chatlog, rcon) and these.
struct form1Variables : script::Fragments {
    std::string version;
    std::string mapdebug;
    std::string save;    // settings profile path last chosen for Save
    std::string loadini; // settings profile path last chosen for Load
    std::string mode;    // edit-mode part of the title
    std::string custom;  // custom-background part of the title
};

// The main window: every setting of the start-up script, the map-cycle list and
// the way to every other window.
class form1 : public platform::FormOf<form1, Ui::form1, form1Variables, QMainWindow> {
  public:
    // The edit-mode parts of the title.
    static constexpr const char* kModeCE = "- {HaloCE Init Mode}";
    static constexpr const char* kModePC = "- {HaloPC Init Mode}";

    // Sets the title from mode and custom.
    void RebuildTitle();

    // Load step, background (main_window_background.cpp)
    void RestoreBackground();
    void mnuBgLoad_Click();
    void mnuBGRevert_Click();

    // Title and edit mode, other windows (main_window.cpp)
    void mnuEditCE_Click();
    void mnuEditPC_Click();
    void mnuAbout_Click();
    void btnWizard_Click();
    void btnMOTD_Click();

    // Settings profile (main_window_profile.cpp)
    void mnuSettingsSave_Click();
    void mnuSettingsLoad_Click();

    // Digit-only key filter and input guards (main_window_input.cpp)
    int DigitFilter(QLineEdit* box, int keyAscii);
    int cmboMaxp_KeyPress(int keyAscii);
    int cmbotkban_KeyPress(int keyAscii);
    int txtbanpoint_KeyPress(int keyAscii);
    int txtcool_KeyPress(int keyAscii);
    int txtCycle_KeyPress(int keyAscii);
    int txtgrace_KeyPress(int keyAscii);
    int txtpenalty1_KeyPress(int keyAscii);
    int txtpenalty2_KeyPress(int keyAscii);
    int txtpenalty3_KeyPress(int keyAscii);
    int txtpenalty4_KeyPress(int keyAscii);
    void cmboMaxp_Change();
    void txtCycle_Change();
    void txtgrace_Change();

    // Team-kill controls (main_window_teamkill.cpp)
    void chktkban_Click();
    void cmbotkban_Click();

    // Map-cycle list and list additions from files (main_window_maps.cpp)
    void txtMapdebug_Change();
    void cmdMapadd_Click();
    void btnMap_Click();
    void btnGametype_Click();

    // Script generation (main_window_generate.cpp)
    void btnView_Click();

  protected:
    void Wire() override;
    void Form_Load() override;

  private:
    friend FormOf;
    form1();
    void wireDigitOnlyBoxes();
};

} // namespace serevane::editor
