#include "rules/shared_rules.h"

#include "platform/controls.h"
#include "platform/message_box.h"
#include "platform/services.h"
#include "script/lists.h"
#include "script/number.h"
#include "script/script.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <array>

namespace serevane::rules {

using namespace platform;

namespace {

template <class T> T* find(QWidget* window, const char* name) {
    T* control = window->findChild<T*>(QString::fromLatin1(name));
    Q_ASSERT_X(control, "find", name);
    return control;
}

std::string text(QWidget* window, const char* name) {
    return ControlText(find<QWidget>(window, name));
}

bool ticked(QWidget* window, const char* name) {
    return Value(find<QCheckBox>(window, name)) == 1;
}

bool selected(QWidget* window, const char* name) {
    return Value(find<QRadioButton>(window, name));
}

constexpr std::array<const char*, 13> kTeamKillControls = {
    "txtbanpoint",  "txtcool",      "cmbotkban",   "cmbocool",     "txtgrace",
    "txtpenalty1",  "cmbopenalty1", "txtpenalty2", "cmbopenalty2", "txtpenalty3",
    "cmbopenalty3", "txtpenalty4",  "cmbopenalty4"};

constexpr std::array<std::array<const char*, 2>, 4> kPenaltyRows = {
    {{"txtpenalty1", "cmbopenalty1"},
     {"txtpenalty2", "cmbopenalty2"},
     {"txtpenalty3", "cmbopenalty3"},
     {"txtpenalty4", "cmbopenalty4"}}};

} // namespace

void FillBuiltInLists(QWidget* window) {
    for (const script::BuiltInList& list : script::builtInLists())
        AppendItems(find<QComboBox>(window, std::string(list.box).c_str()), list.entries);
}

void SetTeamKillEnabled(QWidget* window, bool enabled) {
    for (const char* name : kTeamKillControls)
        find<QWidget>(window, name)->setEnabled(enabled);
}

void ShowPenaltyRows(QWidget* window, const std::string& banCount) {
    const std::optional<double> count = script::readNumber(banCount);
    int shown = 1;
    if (count && (*count == 2 || *count == 3 || *count == 4))
        shown = static_cast<int>(*count);
    for (int row = 0; row < 4; ++row)
        for (const char* name : kPenaltyRows[row])
            find<QWidget>(window, name)->setVisible(row < shown);
}

void AppendMapCycle(QWidget* window, std::string& mapdebug) {
    auto* list = find<QPlainTextEdit>(window, "txtMapdebug");
    const std::string entry =
        script::appendMapCycleEntry(mapdebug, text(window, "cmboMap"), text(window, "cmboMode"));
    SetText(list, entry);
    mapdebug = Text(list);
}

script::GenerationInput ReadGenerationInput(QWidget* window) {
    script::GenerationInput in;
    in.banCount = text(window, "cmbotkban");
    for (int row = 0; row < 4; ++row) {
        in.penaltyLength[row] = text(window, kPenaltyRows[row][0]);
        in.penaltyUnit[row] = text(window, kPenaltyRows[row][1]);
    }
    in.serverName = text(window, "txtSname");
    in.rconOn = ticked(window, "chkrcon");
    in.rconText = text(window, "txtRcon");
    in.cycle = text(window, "txtCycle");
    in.passOn = ticked(window, "chkpass");
    in.passText = text(window, "txtPass");
    in.optFalse = selected(window, "optFalse");
    in.optTrue = selected(window, "optTrue");
    in.optTrueGame = selected(window, "optTrueGame");
    in.mapList = text(window, "txtMapdebug");
    in.maxPlayers = text(window, "cmboMaxp");
    in.tkOn = ticked(window, "chktkban");
    in.banPoints = text(window, "txtbanpoint");
    in.cooldown = text(window, "txtcool");
    in.cooldownUnit = text(window, "cmbocool");
    in.grace = text(window, "txtgrace");
    in.motdOn = ticked(window, "chkmotd");
    in.logOn = ticked(window, "chklog");
    return in;
}

void SaveTextDialog(CommonDialog& diag, const QString& presetName, const QString& title,
                    const QPlainTextEdit* box) {
    if (!AskFile(diag, FileDialogRequest::Save, title,
                 QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*"), presetName))
        return;
    const WriteResult result = WriteTextFile(diag.FileName, Text(box));
    if (!result.ok)
        MsgBox(QStringLiteral("Could not save %1: %2").arg(diag.FileName, result.error));
}

} // namespace serevane::rules
