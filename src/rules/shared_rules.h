#pragma once

// Rules that the main window and the wizard share. Both windows name their
// controls alike, so each rule finds its controls by name in the given window.

#include "platform/file_dialog.h"
#include "script/generator.h"

#include <QString>

#include <string>

class QPlainTextEdit;
class QWidget;

namespace serevane::rules {

// Fills the nine combo boxes with the built-in lists, once per load: the text
// shown stays and no change handler runs.
void FillBuiltInLists(QWidget* window);

// Enabling rule: the thirteen team-kill controls, in their order, take one
// enabled state.
void SetTeamKillEnabled(QWidget* window, bool enabled);

// Rows rule: rows 1 up to the ban count read as a number are shown, the others
// hidden; a count that is not 1 to 4 shows row 1 only. Hidden rows keep their values.
void ShowPenaltyRows(QWidget* window, const std::string& banCount);

// "Add Map + Settings": appends one map-cycle entry built from cmboMap (after
// the map name substitution) and cmboMode to txtMapdebug and mapdebug.
void AppendMapCycle(QWidget* window, std::string& mapdebug);

// The texts and ticks that generation reads, from the window's controls.
script::GenerationInput ReadGenerationInput(QWidget* window);

// The save-text dialog: asks for a file name (preset, title, the text filter)
// and writes the box's text followed by CR LF; a cancel writes nothing. A file
// that cannot be written is reported, and the previous file stays as it was.
void SaveTextDialog(platform::CommonDialog& diag, const QString& presetName, const QString& title,
                    const QPlainTextEdit* box);

} // namespace serevane::rules
