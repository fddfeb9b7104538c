#include "platform/file_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QRegularExpression>

namespace serevane::platform {
namespace {

class QtFileDialogs : public FileDialogService {
  public:
    std::optional<QString> Run(const FileDialogRequest& request) override {
        QFileDialog dialog(QApplication::activeWindow(), request.title);
        dialog.setNameFilters(QtNameFilters(request.filter));
        if (request.kind == FileDialogRequest::Save) {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            // The program replaces an existing file without asking.
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        } else {
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::ExistingFile);
        }
        if (!request.fileName.isEmpty())
            dialog.selectFile(request.fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    }
};

FileDialogService* installed = nullptr;

QString run(CommonDialog& d, FileDialogRequest::Kind kind) {
    FileDialogRequest request{kind, d.DialogTitle, d.Filter, d.FileName};
    std::optional<QString> chosen = FileDialogService::Current().Run(request);
    d.FileName = chosen.value_or(QString());
    if (!chosen && d.CancelError)
        throw DialogCancelled{};
    return d.FileName;
}

} // namespace

FileDialogService& FileDialogService::Current() {
    static QtFileDialogs real;
    return installed ? *installed : real;
}

void FileDialogService::Install(FileDialogService* service) {
    installed = service;
}

void CommonDialog::ShowOpen() {
    run(*this, FileDialogRequest::Open);
}
void CommonDialog::ShowSave() {
    run(*this, FileDialogRequest::Save);
}

std::optional<QString> AskFile(CommonDialog& diag, FileDialogRequest::Kind kind,
                               const QString& title, const QString& filter,
                               const std::optional<QString>& presetName) {
    diag.DialogTitle = title;
    diag.Filter = filter;
    diag.CancelError = false;
    if (presetName)
        diag.FileName = *presetName;
    if (kind == FileDialogRequest::Save)
        diag.ShowSave();
    else
        diag.ShowOpen();
    if (diag.FileName.isEmpty())
        return std::nullopt;
    return diag.FileName;
}

QStringList QtNameFilters(const QString& filter) {
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString label = parts[i];
        label.remove(trailingPatterns);
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        result << QStringLiteral("%1 (%2)").arg(label.trimmed(), patterns.join(QLatin1Char(' ')));
    }
    return result;
}

namespace test_support {

ScriptedFileDialogs::ScriptedFileDialogs() {
    FileDialogService::Install(this);
}
ScriptedFileDialogs::~ScriptedFileDialogs() {
    FileDialogService::Install(nullptr);
}

std::optional<QString> ScriptedFileDialogs::Run(const FileDialogRequest& request) {
    requests.push_back(request);
    Q_ASSERT_X(next_ < answers_.size(), "ScriptedFileDialogs", "no scripted answer left");
    if (next_ >= answers_.size())
        return std::nullopt;
    return answers_[next_++];
}

} // namespace test_support
} // namespace serevane::platform
