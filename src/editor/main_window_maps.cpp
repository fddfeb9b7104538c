#include "editor/main_window.h"

#include "platform/controls.h"
#include "rules/shared_rules.h"
#include "script/map_names.h"
#include "ui_form1.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace serevane::editor {

using namespace platform;

namespace {

// Lets the operator pick a file and offers its base name as one more item of
// the list; the text shown in the box stays as it is.
void addChosenFileName(CommonDialog& diag, const QString& title, const QString& filter,
                       QComboBox* list) {
    if (const auto chosen = AskFile(diag, FileDialogRequest::Open, title, filter, QString()))
        AppendItem(list, script::fileBaseName(ToStd(*chosen)));
}

} // namespace

void form1::txtMapdebug_Change() {
    mapdebug = Text(ui_->txtMapdebug);
}

void form1::cmdMapadd_Click() {
    rules::AppendMapCycle(Window(), mapdebug);
}

void form1::btnMap_Click() {
    addChosenFileName(diag, QStringLiteral("Load Map"),
                      QStringLiteral("Map Files (*.map)|*.map|All Files (*.*)|*.*"), ui_->cmboMap);
}

void form1::btnGametype_Click() {
    addChosenFileName(diag, QStringLiteral("Load Custom gametype"),
                      QStringLiteral("All Files (*.*)|*.*"), ui_->cmboMode);
}

} // namespace serevane::editor
