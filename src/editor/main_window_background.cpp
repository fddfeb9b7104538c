#include "editor/main_window.h"

#include "platform/controls.h"
#include "platform/services.h"
#include "profile/ini_module.h"
#include "ui_form1.h"

namespace serevane::editor {

using namespace platform;

namespace {

constexpr const char* kSection = "Background";
constexpr const char* kKey = "BackgroundIMG";
constexpr const char* kCustomSuffix = " - Custom Background Loaded";
const QString kPictureFilter =
    QStringLiteral("All Supported Picture Formats|*.gif;*.bmp;*.jpg|All Files (*.*)|*.*");

// Formed afresh each time: the program's folder as the platform reports it, then the name.
std::string backgroundIni() {
    return ToStd(AppPath() + QStringLiteral("/background.ini"));
}

} // namespace

void form1::RestoreBackground() {
    ui_->Image1->setPixmap(ui_->Image2->pixmap());
    custom.clear();
    mode = kModeCE;
    SetText(ui_->Text1, profile::INIRead(backgroundIni(), kSection, kKey, Text(ui_->Text1)));
    if (Text(ui_->Text1).empty())
        return;
    try {
        ui_->Image1->setPixmap(LoadPicture(ToQt(Text(ui_->Text1))));
        custom = kCustomSuffix;
        RebuildTitle();
    } catch (const PlatformError&) {
        // The stored path stays, so the next start tries it again.
    }
}

void form1::mnuBgLoad_Click() {
    if (!AskFile(diag, FileDialogRequest::Open, QStringLiteral("Load Background Image"),
                 kPictureFilter, QStringLiteral("*.jpg")))
        return;
    try {
        ui_->Image1->setPixmap(LoadPicture(diag.FileName));
        // Stored only once the picture has loaded; a failed write is not the operator's concern.
        profile::INIWrite(backgroundIni(), kSection, kKey, ToStd(diag.FileName));
        custom = kCustomSuffix;
        RebuildTitle();
    } catch (const PlatformError&) {
        custom.clear();
        if (ui_->mnuEditCE->isChecked())
            mode = kModeCE;
        if (ui_->mnuEditPC->isChecked())
            mode = kModePC;
        RebuildTitle();
    }
}

void form1::mnuBGRevert_Click() {
    ui_->Image1->setPixmap(ui_->Image2->pixmap());
    custom.clear();
    RebuildTitle();
    profile::INIWrite(backgroundIni(), kSection, kKey, "");
}

} // namespace serevane::editor
