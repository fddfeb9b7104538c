#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace serevane::platform {

// The program's title in every message box.
inline const QString kAppTitle = QStringLiteral("serevane");

// Modal message with one OK button; returns when the operator has closed it.
void MsgBox(const QString& text);

class MessageBoxService {
  public:
    virtual ~MessageBoxService() = default;
    virtual void Show(const QString& title, const QString& text) = 0;

    static MessageBoxService& Current();
    static void Install(MessageBoxService* service);
};

namespace test_support {

// Records message boxes instead of showing them; each one counts as closed at once.
class ScriptedMessages : public MessageBoxService {
  public:
    ScriptedMessages();
    ~ScriptedMessages() override;

    void Show(const QString& title, const QString& text) override;
    // The messages shown since the last call, oldest first.
    QStringList Take();

    QStringList shown;
    QStringList titles;
    // Runs inside the next message box, as the operator would act while it is open.
    std::function<void(const QString&)> whileShown;
};

} // namespace test_support
} // namespace serevane::platform
