#include "platform/file_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QRegularExpression>

namespace serevane::platform {
namespace {

// "*.*" matches every file on Windows; Qt matches only names with a point there.
QString qtPattern(const QString& pattern) {
    const QString trimmed = pattern.trimmed();
    return trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed;
}

bool hasWildcard(const QString& name) {
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

// Qt's own dialog on every desktop, acting as the Windows dialog does: a typed
// name is taken as given, also one that does not exist, and a name holding a
// wildcard lists the matching files instead of being taken.
class WindowsLikeDialog : public QFileDialog {
  public:
    WindowsLikeDialog(QWidget* parent, const QString& title) : QFileDialog(parent, title) {
        setOption(DontUseNativeDialog);
        setFileMode(AnyFile);
    }

    // Shows the files that match `name` (a folder may lead it) and keeps the
    // pattern in the name box. False when the name holds no wildcard, or names
    // a file that exists (Linux allows * and ? in names).
    bool ListMatching(const QString& name) {
        if (!hasWildcard(name))
            return false;
        const QFileInfo typed(directory().absoluteFilePath(name));
        if (typed.exists())
            return false;
        const QString folder = typed.path();
        if (hasWildcard(folder) || !QFileInfo(folder).isDir())
            return true;
        if (QFileInfo(folder) != QFileInfo(directory().absolutePath()))
            setDirectory(folder);
        QStringList patterns;
        for (const QString& pattern : typed.fileName().split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << qtPattern(pattern);
        if (auto* files = findChild<QFileSystemModel*>())
            files->setNameFilters(patterns);
        if (auto* box = nameBox())
            box->setText(typed.fileName());
        return true;
    }

  protected:
    void accept() override {
        if (QLineEdit* box = nameBox(); box && ListMatching(box->text()))
            return;
        QFileDialog::accept();
    }

  private:
    QLineEdit* nameBox() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }
};

class QtFileDialogs : public FileDialogService {
  public:
    std::optional<QString> Run(const FileDialogRequest& request) override {
        WindowsLikeDialog dialog(QApplication::activeWindow(), request.title);
        dialog.setNameFilters(QtNameFilters(request.filter));
        if (request.kind == FileDialogRequest::Save) {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            // The program replaces an existing file without asking.
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        } else {
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
        }
        dialog.setDirectory(request.folder);
        if (!request.fileName.isEmpty()) {
            // A name in the folder the dialog opens in is proposed without that folder.
            const QFileInfo named(QDir(request.folder), request.fileName);
            const QString name = QDir(named.absolutePath()) == QDir(request.folder)
                                     ? named.fileName()
                                     : request.fileName;
            dialog.selectFile(name);
            dialog.ListMatching(name);
        }
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    }
};

FileDialogService* installed = nullptr;

// The folder a name holds where it holds one that exists, else the current folder.
QString startFolder(const QString& name) {
    if (QDir::fromNativeSeparators(name).contains(QLatin1Char('/'))) {
        const QString folder = QFileInfo(QDir::current(), name).absolutePath();
        if (QFileInfo(folder).isDir())
            return QDir::cleanPath(folder);
    }
    return QDir::currentPath();
}

QString run(CommonDialog& d, FileDialogRequest::Kind kind) {
    FileDialogRequest request{kind, d.DialogTitle, d.Filter, d.FileName, startFolder(d.FileName)};
    std::optional<QString> chosen = FileDialogService::Current().Run(request);
    d.FileName = chosen.value_or(QString());
    // A started server inherits this folder, and the next dialog opens there.
    if (!d.FileName.isEmpty())
        QDir::setCurrent(QFileInfo(d.FileName).absolutePath());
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
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << qtPattern(pattern);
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
