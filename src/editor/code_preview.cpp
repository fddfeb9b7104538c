#include "editor/code_preview.h"

#include "editor/main_window.h"
#include "platform/controls.h"
#include "platform/message_box.h"
#include "platform/services.h"
#include "profile/ini_module.h"
#include "rules/shared_rules.h"
#include "script/script.h"
#include "ui_form1.h"
#include "ui_form2.h"

#include <exception>
#include <optional>

namespace serevane::editor {

using namespace platform;

namespace {

constexpr const char* kSection = "Server";
constexpr const char* kKey = "Server Path";

std::string dspathFile() {
    return ToStd(AppPath() + QStringLiteral("/dspath.ini"));
}

std::optional<QString> askServerPath(CommonDialog& diag, const std::optional<QString>& presetName) {
    return AskFile(diag, FileDialogRequest::Open, QStringLiteral("Locate Dedicated Server"),
                   QStringLiteral("Exe Files (*.exe)|*.exe"), presetName);
}

} // namespace

form2::form2() : FormOf(WithMinimizeBox) {}

void form2::Wire() {
    OnClick(ui_->btnSave, [this] { btnSave_Click(); });
    OnClick(ui_->btnLaunchDS, [this] { btnLaunchDS_Click(); });
    OnClick(ui_->cmdSelect, [this] { cmdSelect_Click(); });
}

void form2::Form_Load() {
    // A missing file or key keeps the path already known in this run. Read whole: a path cut
    // short could name another program.
    DSPath = profile::INIReadLines(dspathFile(), kSection, kKey, DSPath);
    if (!DSPath.empty()) {
        DSSelected = -1;
        SetCaption(ui_->lblPath, DSPath);
    } else {
        DSSelected = 0;
        SetCaption(ui_->lblPath, "NONE");
    }

    // Reading the main window's controls loads it, as any use of a window does.
    form1& main = form1::instance();
    main.Load();
    SetText(ui_->txtCode, script::assemble(Text(main.ui()->txtSname), main));
}

void form2::btnSave_Click() {
    rules::SaveTextDialog(diag, QStringLiteral("init.txt"), QStringLiteral("Save init.txt"),
                          ui_->txtCode);
}

void form2::cmdSelect_Click() {
    if (!askServerPath(diag, QStringLiteral("haloceded.exe")))
        return;
    // A path that cannot be stored still serves for the rest of the run.
    profile::INIWrite(dspathFile(), kSection, kKey, ToStd(diag.FileName));
    DSPath = ToStd(diag.FileName);
    DSSelected = -1;
    SetCaption(ui_->lblPath, DSPath);
}

void form2::btnLaunchDS_Click() {
    // Whatever was stored before a failed start stays, so the next click tries again.
    try {
        if (DSSelected != 0) {
            StartProcess(ToQt(DSPath));
            return;
        }
        if (!askServerPath(diag, std::nullopt))
            return;
        const QString chosen = diag.FileName;
        profile::INIWrite(dspathFile(), kSection, kKey, ToStd(chosen));
        DSPath = ToStd(chosen);
        DSSelected = -1;
        SetCaption(ui_->lblPath, DSPath);
        StartProcess(chosen);
    } catch (const std::exception&) {
        MsgBox(QStringLiteral("Cannot find haloceded.exe"));
    }
}

} // namespace serevane::editor
