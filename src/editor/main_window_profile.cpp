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
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <vector>

namespace serevane::editor {

using namespace platform;
using profile::SettingsKey;
using profile::StoredForm;

namespace {

const QString kIniFilter = QStringLiteral("Ini Files(*.ini)|*.ini|All Files (*.*)|*.*");

// A password is typed into a one-line box and never holds a line break, so this default tells
// a missing password key.
const std::string kMissing = "\n";

std::string section(const SettingsKey& k) {
    return std::string(k.section);
}
std::string key(const SettingsKey& k) {
    return std::string(k.key);
}

// The keys are asked for only when a password needs them, so that profiles without passwords
// never wait for the key ring. The window may be closed while the key ring is waited for; its
// handler must then stop without touching the controls, which are gone.
class KeyOnDemand {
  public:
    explicit KeyOnDemand(const Form& window) : window_(window) {}

    // Nothing when no key can be had or the window was closed meanwhile.
    const UserKey* forSaving() {
        if (!asked_) {
            asked_ = true;
            saving_ = keys_.ForSaving();
        }
        return saving_ && !windowGone() ? &*saving_ : nullptr;
    }
    std::vector<UserKey> forOpening(const std::string& stored) { return keys_.ForOpening(stored); }
    bool windowGone() const { return !window_.IsLoaded(); }
    const ProfileKeys& keys() const { return keys_; }

  private:
    const Form& window_;
    ProfileKeys keys_;
    bool asked_ = false;
    std::optional<UserKey> saving_;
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
    const UserKey* key = keys.forSaving();
    if (!key)
        return std::nullopt;
    try {
        return profile::protectPassword(password, *key);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

bool holdsPassword(QWidget* window) {
    for (const SettingsKey& k : profile::settingsKeys)
        if (k.form == StoredForm::Password &&
            !Text(window->findChild<QLineEdit*>(QString::fromLatin1(k.control))).empty())
            return true;
    return false;
}

enum class PasswordLoad { Done, NotOpened, WindowGone };

// Every key that may have protected the value is tried.
PasswordLoad loadPassword(const SettingsKey& k, QLineEdit* box, KeyOnDemand& keys) {
    std::string stored = profile::INIRead(profile::inifile, section(k), key(k), kMissing);
    if (stored == kMissing)
        return PasswordLoad::Done;
    if (!profile::isProtected(stored)) {
        SetText(box, stored);
        return PasswordLoad::Done;
    }
    // A protected form longer than the read limit is read again whole.
    stored = profile::INIReadLines(profile::inifile, section(k), key(k), stored);
    const std::vector<UserKey> found = keys.forOpening(stored);
    if (keys.windowGone())
        return PasswordLoad::WindowGone;
    for (const UserKey& userKey : found) {
        try {
            if (const auto password = profile::unprotectPassword(stored, userKey)) {
                SetText(box, *password);
                return PasswordLoad::Done;
            }
        } catch (const std::runtime_error&) {
            break;
        }
    }
    return PasswordLoad::NotOpened;
}

// The boxes keep their text, and the operator learns why before a Save would store that text.
QString notOpenedMessage(const std::string& file, const QStringList& passwordKeys,
                         const ProfileKeys& keys) {
    QString why;
    if (!keys.KeyRingMissing().isEmpty())
        why = QStringLiteral("%1; a password saved under the key ring's key opens only where the "
                             "key ring answers")
                  .arg(keys.Why());
    else if (!keys.Why().isEmpty())
        why = keys.Why();
    else
        why = QStringLiteral("saved under a key this user does not have here (by another user or "
                             "on another machine), or damaged");
    const QString what = passwordKeys.size() == 1
                             ? QStringLiteral("a password that cannot be opened (%1), so its box "
                                              "kept its text")
                             : QStringLiteral("passwords that cannot be opened (%1), so their "
                                              "boxes kept their text");
    return QStringLiteral("%1 holds %2: %3")
        .arg(ToQt(file), what.arg(passwordKeys.join(QStringLiteral(", "))), why);
}

} // namespace

void form1::mnuSettingsSave_Click() {
    if (!AskFile(diag, FileDialogRequest::Save, QStringLiteral("Save Settings"), kIniFilter))
        return;
    save = ToStd(diag.FileName);

    KeyOnDemand keys(*this);
    // The wait for the key ring comes before the first write: a window closed meanwhile leaves
    // the file as it was.
    if (holdsPassword(Window())) {
        keys.forSaving();
        if (keys.windowGone())
            return;
    }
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
                   .arg(ToQt(save), keys.keys().Why()));
}

void form1::mnuSettingsLoad_Click() {
    if (!AskFile(diag, FileDialogRequest::Open, QString(), kIniFilter))
        return;
    loadini = ToStd(diag.FileName);

    KeyOnDemand keys(*this);
    QStringList notOpened;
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
            switch (loadPassword(k, static_cast<QLineEdit*>(control), keys)) {
            case PasswordLoad::Done:
                break;
            case PasswordLoad::NotOpened:
                notOpened << QString::fromLatin1(k.key);
                break;
            case PasswordLoad::WindowGone:
                return;
            }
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
    if (!notOpened.isEmpty())
        MsgBox(notOpenedMessage(loadini, notOpened, keys.keys()));
}

} // namespace serevane::editor
