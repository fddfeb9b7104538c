#pragma once

// Sets an environment variable, or removes it, for the life of the object; or only keeps it, so
// that what a test sets meanwhile is undone.

#include <QByteArray>
#include <QtGlobal>

#include <optional>

class ScopedVariable {
  public:
    explicit ScopedVariable(const char* name)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {}
    ScopedVariable(const char* name, const std::optional<QByteArray>& value)
        : ScopedVariable(name) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~ScopedVariable() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    bool had_;
    QByteArray old_;
};
