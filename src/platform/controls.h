#pragma once

#include <QString>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QWidget;

// Control helpers with the rules the window code relies on. Texts cross this
// edge as UTF-8 std::string; multi-line boxes hold CR LF line ends on our side
// and Qt's own line ends inside.
namespace serevane::platform {

std::string ToStd(const QString& text);
QString ToQt(const std::string& text);

// Text of a text box or of the edit field of a combo box (for a drop-down list,
// the picked item, or empty while nothing is picked).
std::string Text(const QLineEdit* box);
std::string Text(const QComboBox* box);
std::string Text(const QPlainTextEdit* box); // exactly, line breaks as CR LF
// The text of any of those three kinds of control, as above.
std::string ControlText(const QWidget* control);
std::string Caption(const QLabel* label);

// Setting a text raises the box's Change at once, before the call returns.
void SetText(QLineEdit* box, const std::string& text);
void SetText(QComboBox* box, const std::string& text);
void SetText(QPlainTextEdit* box, const std::string& text); // CR LF, CR or LF become line breaks
void SetCaption(QLabel* label, const std::string& text);

// Caret after the last character, nothing selected.
void SetCaretToEnd(QLineEdit* box);
void SetCaretToEnd(QComboBox* box);

// Check box value: 0 unticked, 1 ticked, 2 greyed. Setting a different value
// raises the box's Click at once.
int Value(const QCheckBox* box);
void SetValue(QCheckBox* box, int value);

// Appends items after the last one. The text shown, the selection and the
// Change handlers are left alone.
void AppendItems(QComboBox* box, const std::vector<std::string>& items);
void AppendItem(QComboBox* box, const std::string& item);

// Event wiring. Change: any change of the text, by typing, pasting or code.
// Click of a check box: the operator's click and any change of its value by
// code. Click of a combo box: only the operator picking an item from its list.
// Click of a push button: the mouse, or Space or Enter while it has the focus.
void OnChange(QLineEdit* box, std::function<void()> handler);
void OnChange(QComboBox* box, std::function<void()> handler);
void OnChange(QPlainTextEdit* box, std::function<void()> handler);
void OnClick(QCheckBox* box, std::function<void()> handler);
void OnClick(QComboBox* box, std::function<void()> handler);
void OnClick(QAbstractButton* button, std::function<void()> handler);
void OnClick(QAction* item, std::function<void()> handler);

// Key press: the handler gets the code of the character the operator typed,
// before the box inserts it, and hands back the code to insert (the same code
// lets the key act as usual) or 0 to drop it. Control keys that type a
// character (Backspace 8, Enter 13, Ctrl+letter 1-26, Escape 27, Ctrl+Backspace
// 127) are handed over too, as the Windows edit control types them, so Ctrl+H
// is a Backspace; keys that type nothing (arrows, Home, End, Delete) keep their
// effect. A key that carries a character is handed over whatever modifiers are
// held, except that Ctrl (without Alt, which with Ctrl is AltGr) with a digit or
// a sign types nothing, as on Windows. Menu access keys reach their menus first.
// Characters an input method commits (dead keys, compose, IBus) are handed over
// one by one in the same way; the text it is still composing is not shown.
using KeyPressHandler = std::function<int(int keyAscii)>;
void OnKeyPress(QLineEdit* box, KeyPressHandler handler);
void OnKeyPress(QComboBox* box, KeyPressHandler handler);

// Option buttons of one group: selecting one clears the others, and the
// operator cannot unselect the selected one. The group lives as long as the
// options' window.
void MakeOptionGroup(std::initializer_list<QRadioButton*> options);
bool Value(const QRadioButton* option);
// true selects the option, clearing the others; false clears it, so code may
// leave the whole group with none selected.
void SetValue(QRadioButton* option, bool selected);

} // namespace serevane::platform
