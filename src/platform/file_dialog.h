#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace serevane::platform {

// The common file dialog as the windows use it: set FileName, DialogTitle and
// Filter ("label|pattern|label|pattern", several patterns joined by ";"), show
// it, then read FileName: the chosen path, or empty when the operator cancelled.
class CommonDialog {
  public:
    QString FileName;
    QString DialogTitle;
    QString Filter;
    bool CancelError = false;

    void ShowOpen();
    void ShowSave();
};

// Thrown by a cancelled dialog whose CancelError is set.
struct DialogCancelled {};

struct FileDialogRequest {
    enum Kind { Open, Save };
    Kind kind = Open;
    QString title;
    QString filter;
    QString fileName;
    // The absolute folder the dialog opens in: the one the name holds, else the current folder.
    QString folder;
};

// One use of a window's dialog: shows it with the title and filter (cancel error off), proposing
// presetName, or with none the name the dialog last held. The chosen path, or nothing when the
// operator cancelled or chose no name.
std::optional<QString> AskFile(CommonDialog& diag, FileDialogRequest::Kind kind,
                               const QString& title, const QString& filter,
                               const std::optional<QString>& presetName = std::nullopt);

// Every file dialog goes through the installed service; the program shows real
// Qt dialogs, tests install a scripted one. As on Windows, a dialog that closes on
// a file makes that file's folder the program's current folder, where the next
// dialog opens and a started server runs.
class FileDialogService {
  public:
    virtual ~FileDialogService() = default;
    // The chosen path, or nothing when cancelled.
    virtual std::optional<QString> Run(const FileDialogRequest& request) = 0;

    static FileDialogService& Current();
    // Installs a service for the rest of the run (nullptr restores the real dialogs).
    static void Install(FileDialogService* service);
};

// Turns "label|pattern|label|pattern" into Qt name filters; "*.*", which on
// Windows matches every file, becomes "*".
QStringList QtNameFilters(const QString& filter);

namespace test_support {

// Answers file dialogs from a queue and records what was asked.
class ScriptedFileDialogs : public FileDialogService {
  public:
    ScriptedFileDialogs();
    ~ScriptedFileDialogs() override;

    void Answer(const QString& path) { answers_.push_back(path); }
    void Cancel() { answers_.push_back(std::nullopt); }
    bool Exhausted() const { return next_ == answers_.size(); }

    std::vector<FileDialogRequest> requests;

    std::optional<QString> Run(const FileDialogRequest& request) override;

  private:
    std::vector<std::optional<QString>> answers_;
    size_t next_ = 0;
};

} // namespace test_support
} // namespace serevane::platform
