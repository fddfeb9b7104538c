#pragma once

#include "platform/file_dialog.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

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
    // Gives the public variables their start values again.
    virtual void ResetVariables() {}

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

// Makes a window the operator cannot resize, with a close box, and a minimize box when asked.
// Its client area (a main window's central widget, below the menu bar; else the whole window)
// keeps the fixed size its layout gives it.
void FixWindowSize(QWidget* window, bool minimizeBox);

// For a window without public variables.
struct NoVariables {};

// The scaffold of a window made from its layout: the one instance of Self, its top-level widget
// of type Top built by the generated UiForm, the fixed size, and the public variables (the
// Variables base) that outlive the controls. Self wires its handlers in Wire().
template <class Self, class UiForm, class Variables = NoVariables, class Top = QWidget>
class FormOf : public Form, public Variables {
  public:
    static Self& instance() {
        static Self window;
        return window;
    }

    // The controls, while the window is loaded.
    UiForm* ui() const { return ui_.get(); }

    void ResetVariables() final { static_cast<Variables&>(*this) = Variables{}; }

  protected:
    enum MinimizeBox { WithoutMinimizeBox, WithMinimizeBox };
    explicit FormOf(MinimizeBox minimizeBox)
        : minimizeBox_(minimizeBox), makeControls_(&makeControls) {}

    virtual void Wire() = 0;

    std::unique_ptr<UiForm, void (*)(UiForm*)> ui_{nullptr, nullptr};

  private:
    // Only the window's constructor makes this function, and the Ui class's deleter, so only
    // the window's own file needs UiForm and Top whole; its header just names them.
    static QWidget* makeControls(FormOf& form) {
        auto* window = new Top;
        form.ui_ = decltype(ui_)(new UiForm, [](UiForm* ui) { delete ui; });
        form.ui_->setupUi(window);
        return window;
    }

    QWidget* Build() final {
        QWidget* window = makeControls_(*this);
        FixWindowSize(window, minimizeBox_ == WithMinimizeBox);
        Wire();
        return window;
    }
    void Unloaded() final { ui_.reset(); }

    MinimizeBox minimizeBox_;
    QWidget* (*makeControls_)(FormOf&);
};

} // namespace serevane::platform
