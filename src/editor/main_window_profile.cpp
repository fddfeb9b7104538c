#include "editor/main_window.h"

#include "platform/controls.h"
#include "platform/keyring.h"
#include "platform/message_box.h"
#include "profile/ini_module.h"
#include "profile/password.h"
#include "profile/settings_keys.h"
#include "ui_form1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <optional>
#include <stdexcept>

namespace serevane::editor {

using namespace platform;
using profile::SettingsKey;
using profile::StoredForm;

namespace {

const QString kIniFilter = QStringLiteral("Ini Files(*.ini)|*.ini|All Files (*.*)|*.*");

// A value read never holds a line break, so this default tells a missing password key.
const std::string kMissing = "\n";

std::string section(const SettingsKey& k) {
    return std::string(k.section);
}
std::string key(const SettingsKey& k) {
    return std::string(k.key);
}

// The key is asked for only when a password needs it, so that profiles without passwords never
// wait for the key ring.
class KeyOnDemand {
  public:
    const profile::Key* get() {
        if (!asked_) {
            asked_ = true;
            key_ = ProfileKey(&why_);
        }
        return key_ ? &*key_ : nullptr;
    }
    const QString& why() const { return why_; }

  private:
    bool asked_ = false;
    std::optional<UserKey> key_;
    QString why_;
};

void setText(QWidget* control, const std::string& value) {
    if (auto* box = qobject_cast<QLineEdit*>(control))
        SetText(box, value);
    else if (auto* box = qobject_cast<QComboBox*>(control))
        SetText(box, value);
    else
        SetText(static_cast<QPlainTextEdit*>(control), value);
}

std::string truth(QWidget* control) {
    return Value(static_cast<QRadioButton*>(control)) ? "True" : "False";
}

std::string tick(QWidget* control) {
    return Value(static_cast<QCheckBox*>(control)) == 1 ? "1" : "0";
}

// Only the values Save writes are taken; any other text leaves the control as it was.
void setTruth(QWidget* control, const std::string& value) {
    const QString word = ToQt(value);
    if (word.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        SetValue(static_cast<QRadioButton*>(control), true);
    else if (word.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        SetValue(static_cast<QRadioButton*>(control), false);
}

void setTick(QWidget* control, const std::string& value) {
    if (value == "1")
        SetValue(static_cast<QCheckBox*>(control), 1);
    else if (value == "0")
        SetValue(static_cast<QCheckBox*>(control), 0);
}

// The stored password, or nothing when it cannot be protected.
std::optional<std::string> protect(const std::string& password, KeyOnDemand& keys) {
    if (password.empty())
        return std::string();
    const profile::Key* k = keys.get();
    if (!k)
        return std::nullopt;
    try {
        return profile::protectPassword(password, *k);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

void loadPassword(const SettingsKey& k, QLineEdit* box, KeyOnDemand& keys) {
    std::string stored = profile::INIRead(profile::inifile, section(k), key(k), kMissing);
    if (stored == kMissing)
        return;
    if (!profile::isProtected(stored)) {
        SetText(box, stored);
        return;
    }
    // A protected form longer than the read limit is read again whole.
    stored = profile::INIReadLines(profile::inifile, section(k), key(k), stored);
    const profile::Key* keyRingKey = keys.get();
    if (!keyRingKey)
        return;
    try {
        if (const auto password = profile::unprotectPassword(stored, *keyRingKey))
            SetText(box, *password);
    } catch (const std::runtime_error&) {
        // Left as it was, as for a value saved under another key.
    }
}

} // namespace

void form1::mnuSettingsSave_Click() {
    if (!AskFile(diag, FileDialogRequest::Save, QStringLiteral("Save Settings"), kIniFilter))
        return;
    save = ToStd(diag.FileName);

    KeyOnDemand keys;
    bool unprotected = false;
    for (const SettingsKey& k : profile::settingsKeys) {
        QWidget* control = Window()->findChild<QWidget*>(QString::fromLatin1(k.control));
        std::string value;
        switch (k.form) {
        case StoredForm::Truth:
            value = truth(control);
            break;
        case StoredForm::Tick:
            value = tick(control);
            break;
        case StoredForm::Password:
            if (auto stored = protect(Text(static_cast<QLineEdit*>(control)), keys)) {
                value = std::move(*stored);
            } else {
                // Never in the clear: the key stays empty and the operator is told.
                unprotected = true;
            }
            break;
        case StoredForm::Text:
        case StoredForm::Lines:
            value = ControlText(control);
            break;
        }
        std::string why;
        if (!profile::INIWrite(profile::inifile, section(k), key(k), value, &why)) {
            MsgBox(QStringLiteral("Could not save the settings: %1").arg(ToQt(why)));
            return;
        }
    }
    if (unprotected)
        MsgBox(QStringLiteral("The passwords could not be protected, so %1 holds them empty: %2")
                   .arg(ToQt(save), keys.why()));
}

void form1::mnuSettingsLoad_Click() {
    if (!AskFile(diag, FileDialogRequest::Open, QString(), kIniFilter))
        return;
    loadini = ToStd(diag.FileName);

    KeyOnDemand keys;
    for (const SettingsKey& k : profile::settingsKeys) {
        QWidget* control = Window()->findChild<QWidget*>(QString::fromLatin1(k.control));
        switch (k.form) {
        case StoredForm::Truth:
            setTruth(control,
                     profile::INIRead(profile::inifile, section(k), key(k), truth(control)));
            break;
        case StoredForm::Tick:
            setTick(control, profile::INIRead(profile::inifile, section(k), key(k), tick(control)));
            break;
        case StoredForm::Password:
            loadPassword(k, static_cast<QLineEdit*>(control), keys);
            break;
        case StoredForm::Text:
            setText(control,
                    profile::INIRead(profile::inifile, section(k), key(k), ControlText(control)));
            break;
        case StoredForm::Lines:
            // Stored in the multi-line form; a list from a profile whose lines were written raw
            // gives what stands on the key's own line.
            setText(control, profile::INIReadLines(profile::inifile, section(k), key(k),
                                                   ControlText(control)));
            break;
        }
    }
}

} // namespace serevane::editor
