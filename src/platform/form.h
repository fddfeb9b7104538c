#pragma once

#include "platform/file_dialog.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace serevane::platform {

// One window class of the program. The object lives for the whole run and keeps
// the window's public variables; the window and its controls exist only while
// it is loaded. Each loading builds the controls afresh from the layout and runs
// Form_Load once.
class Form {
  public:
    Form() = default;
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    bool IsLoaded() const { return window_ != nullptr; }
    // Loads the window when it is not loaded; loading a loaded window does nothing.
    void Load();
    // Modeless: loads when needed, then shows the window and brings it to the front.
    void Show();
    // Closes the window and destroys its controls; the public variables stay.
    void Unload();

    QWidget* Window() const { return window_; }

    // Finds a control of the loaded window by its name.
    template <class T> T* Control(const char* name) const {
        return window_ ? window_->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }

    // The window's file dialog; it keeps its last file name while the window is loaded.
    CommonDialog diag;

  protected:
    // Builds the top-level widget and its controls from the layout and wires the handlers.
    virtual QWidget* Build() = 0;
    virtual void Form_Load() {}
    // Called when the window's controls are gone (closed by the operator or by code).
    virtual void Unloaded() {}

  private:
    friend class FormCloseWatcher;
    void closedByOperator();

    QPointer<QWidget> window_;
};

} // namespace serevane::platform
