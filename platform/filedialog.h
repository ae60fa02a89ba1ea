#pragma once
// The common file dialog as a service: the program asks through CommonDialog (one object per dialog of a
// form, remembering its last file name as the Windows control does); the running program shows a QFileDialog,
// tests install an answerer so that nothing modal blocks.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace vantrel::platform {

struct FileDialogRequest {
    enum Mode { Open, Save };
    Mode mode = Open;
    QString title;
    QString filter;          // pairs as in Windows: "Vantrel Files (*.vkq)|*.vkq|All (*.*)|*.*"
    QString defaultExt;      // without the point; appended by the dialog to a name without extension
    QString fileName;        // the name the file-name box starts with
    bool overwritePrompt = false;
    // Only a file in a folder that exists is accepted: a name in a missing folder is refused with a message
    // and the dialog stays open (the Windows dialog's "path must exist" flag).
    bool pathMustExist = false;
};

// Whether a dialog with these settings accepts the path; false shows the refusal (text 1100 with the folder).
bool acceptChosenPath(const FileDialogRequest &request, const QString &path);

class IFileDialogService {
public:
    virtual ~IFileDialogService() = default;
    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<QString> run(const FileDialogRequest &request) = 0;
};

std::shared_ptr<IFileDialogService> setFileDialogService(std::shared_ptr<IFileDialogService> service);
std::shared_ptr<IFileDialogService> fileDialogService();

// Qt's filter text for a Windows filter; every pattern is also matched in capitals ("*.vkq *.VKQ"), since
// design files come from Windows machines with either spelling.
QString qtFileFilter(const QString &windowsFilter);

class QtFileDialogService : public IFileDialogService {
public:
    std::optional<QString> run(const FileDialogRequest &request) override;
};

// For tests: records the requests and answers from a queue; an empty queue answers Cancel. An answer the
// dialog refuses (acceptChosenPath) keeps the dialog open: the next answer is taken as the user's next try.
class ScriptedFileDialogService : public IFileDialogService {
public:
    std::optional<QString> run(const FileDialogRequest &request) override;
    std::vector<FileDialogRequest> requests;
    std::vector<std::optional<QString>> answers;
};

class ScopedFileDialogAnswerer {
public:
    ScopedFileDialogAnswerer();
    ~ScopedFileDialogAnswerer();
    ScriptedFileDialogService *operator->() { return m_service.get(); }
    ScriptedFileDialogService &operator*() { return *m_service; }
private:
    std::shared_ptr<ScriptedFileDialogService> m_service;
    std::shared_ptr<IFileDialogService> m_previous;
};

// One file dialog of a form (dlgCommonDialog, dlgDXFCommonDialog ...). showOpen()/showSave() answer false
// on Cancel; the chosen name stays in fileName for the next showing.
class CommonDialog {
public:
    QString dialogTitle;
    QString filter;
    QString defaultExt;
    QString fileName;
    bool overwritePrompt = false;
    bool pathMustExist = false;
    bool showOpen() { return show(FileDialogRequest::Open); }
    bool showSave() { return show(FileDialogRequest::Save); }
private:
    bool show(FileDialogRequest::Mode mode);
};

} // namespace vantrel::platform
