#pragma once
// The one message-box service. Code anywhere in the program (also in the core, which has no widgets) asks
// through MsgBox(); the application installs a service that shows a real dialog, tests install one that
// records the question and gives a prepared answer, so that nothing modal ever blocks a test.
#include <QString>
#include <functional>
#include <memory>

// Buttons and icons, combined as in VB: vbYesNo | vbQuestion.
enum VbMsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// The style of every question that replaces or deletes a file: Yes and No, with No as the default button,
// so that Enter (or a box answered without looking) never destroys a file.
inline constexpr int vbReplaceQuestion = vbYesNo | vbDefaultButton2;

// Answers.
enum VbMsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

struct MessageBoxRequest {
    QString prompt;
    QString title;
    int style = vbOKOnly;
    int buttons() const { return style & 0x7; }
    int icon() const { return style & 0x70; }
};

class IMessageBoxService {
public:
    virtual ~IMessageBoxService() = default;
    virtual int show(const MessageBoxRequest &request) = 0;
};

// Installs the service; returns the one it replaces. Without a service, a message goes to stderr and the
// answer is the default button (the first one unless vbDefaultButton2 or vbDefaultButton3 names another).
std::shared_ptr<IMessageBoxService> setMessageBoxService(std::shared_ptr<IMessageBoxService> service);
std::shared_ptr<IMessageBoxService> messageBoxService();

// Shows a message; an empty title means the program's name.
int MsgBox(const QString &prompt, int style = vbOKOnly, const QString &title = QString());

// A service for tests: records every request and answers from a queue (or with a default answer).
class RecordingMessageBoxService : public IMessageBoxService {
public:
    int show(const MessageBoxRequest &request) override;
    std::vector<MessageBoxRequest> requests;
    std::vector<int> answers;      // taken from the front, one per request
    int defaultAnswer = vbOK;
};

// Installs a recording service for the lifetime of the object and puts the previous one back.
class ScopedMessageBoxRecorder {
public:
    ScopedMessageBoxRecorder();
    ~ScopedMessageBoxRecorder();
    RecordingMessageBoxService &operator*() { return *m_service; }
    RecordingMessageBoxService *operator->() { return m_service.get(); }
private:
    std::shared_ptr<RecordingMessageBoxService> m_service;
    std::shared_ptr<IMessageBoxService> m_previous;
};
