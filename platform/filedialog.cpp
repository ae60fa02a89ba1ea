/*
 * Turns a dialog's settings into a request, hands it to the installed service and keeps the chosen
 * name for the next showing. The service is one shared pointer for the whole program, a Qt dialog
 * until another is set. Both services put a chosen file through acceptChosenPath, so a scripted
 * run refuses the same paths with the same message as the real dialog.
 */
#include "platform/filedialog.h"

#include "platform/msgbox.h"
#include "platform/platformtexts.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace vantrel::platform {

namespace {
// Returned by reference so that setFileDialogService can replace the pointer in place.
std::shared_ptr<IFileDialogService> &currentService()
{
    static std::shared_ptr<IFileDialogService> service = std::make_shared<QtFileDialogService>();
    return service;
}

// Qt's own dialog takes any typed path in save mode; ours refuses one it must not accept and stays open.
class CheckedFileDialog : public QFileDialog {
public:
    CheckedFileDialog(const FileDialogRequest &request)
        : QFileDialog(QApplication::activeWindow(), request.title, QString(), qtFileFilter(request.filter)),
          m_request(request)
    {
    }
    void accept() override
    {
        // Returning without the base call leaves the dialog open for another try. A folder skips
        // the check, since the base class answers it by opening that folder instead of finishing.
        const QStringList files = selectedFiles();
        if (!files.isEmpty() && !QFileInfo(files.first()).isDir() && !acceptChosenPath(m_request, files.first()))
            return;
        QFileDialog::accept();
    }

private:
    FileDialogRequest m_request;
};

} // namespace

bool acceptChosenPath(const FileDialogRequest &request, const QString &path)
{
    if (!request.pathMustExist)
        return true;
    // A relative path is resolved against the current directory. The file itself need not exist:
    // /a/b/new.vkq passes once /a/b is a folder.
    const QString folder = QFileInfo(path).absolutePath();
    if (QFileInfo(folder).isDir())
        return true;
    MsgBox(platformText(1100) + QStringLiteral("\n") + QDir::toNativeSeparators(folder), vbOKOnly | vbExclamation,
           request.title);
    return false;
}

std::shared_ptr<IFileDialogService> setFileDialogService(std::shared_ptr<IFileDialogService> service)
{
    auto previous = currentService();
    currentService() = std::move(service);
    return previous;
}

// CommonDialog::show calls the result unchecked, so null must not be installed.
std::shared_ptr<IFileDialogService> fileDialogService() { return currentService(); }

QString qtFileFilter(const QString &windowsFilter)
{
    const QStringList parts = windowsFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken in pairs; a last part without a partner is dropped, and an empty filter
    // gives an empty text. "Files (*.vkq)|*.vkq|All (*.*)|*.*" becomes "Files (*.vkq *.VKQ);;All
    // (*.*)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString &p : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString pattern = p.trimmed();
            patterns << pattern;
            // A pattern without lower-case letters, such as *.*, is not listed twice.
            if (pattern.toUpper() != pattern)
                patterns << pattern.toUpper();
        }
        QString description = parts.at(i).trimmed();
        // Qt reads the patterns from the last parentheses of the description; give it ours there.
        const int open = description.lastIndexOf(QLatin1Char('('));
        if (open >= 0 && description.endsWith(QLatin1Char(')')))
            description = description.left(open).trimmed();
        filters << QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
    }
    return filters.join(QStringLiteral(";;"));
}

std::optional<QString> QtFileDialogService::run(const FileDialogRequest &request)
{
    CheckedFileDialog dialog(request);
    // A native dialog closes itself before it reports its choice, so it could not stay open on a refusal.
    if (request.pathMustExist)
        dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(request.mode == FileDialogRequest::Save ? QFileDialog::AcceptSave
                                                                 : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.mode == FileDialogRequest::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    dialog.setDefaultSuffix(request.defaultExt);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

// One call is recorded as one request, however many refused answers it uses up; a queued empty
// answer is a Cancel and ends it at once.
std::optional<QString> ScriptedFileDialogService::run(const FileDialogRequest &request)
{
    requests.push_back(request);
    while (!answers.empty()) {
        const std::optional<QString> answer = answers.front();
        answers.erase(answers.begin());
        if (!answer || acceptChosenPath(request, *answer))
            return answer;
    }
    return std::nullopt;
}

ScopedFileDialogAnswerer::ScopedFileDialogAnswerer() : m_service(std::make_shared<ScriptedFileDialogService>())
{
    m_previous = setFileDialogService(m_service);
}

// Nested answerers must end in reverse order of creation, or the wrong service stays installed.
ScopedFileDialogAnswerer::~ScopedFileDialogAnswerer() { setFileDialogService(m_previous); }

bool CommonDialog::show(FileDialogRequest::Mode mode)
{
    FileDialogRequest request;
    request.mode = mode;
    request.title = dialogTitle;
    request.filter = filter;
    request.defaultExt = defaultExt;
    request.fileName = fileName;
    request.overwritePrompt = overwritePrompt;
    request.pathMustExist = pathMustExist;
    std::optional<QString> answer = fileDialogService()->run(request);
    // On Cancel, fileName keeps its earlier value.
    if (!answer)
        return false;
    fileName = *answer;
    return true;
}

} // namespace vantrel::platform
