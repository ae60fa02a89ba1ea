/*
 * Routes each message to the installed service, or without one writes it to stderr and works out
 * an answer from the style bits. No service is installed at the start. The recording service is
 * reached by the same route, so code that calls MsgBox needs no change to be tested.
 */
#include "platform/msgbox.h"

#include <cstdio>
#include <vector>

namespace {
std::shared_ptr<IMessageBoxService> &currentService()
{
    static std::shared_ptr<IMessageBoxService> service;
    return service;
}

// The answer of the default button, as the dialog would give it on Enter.
int defaultButtonAnswer(int style)
{
    std::vector<int> answers;
    switch (style & 0x7) {
    case vbOKCancel: answers = {vbOK, vbCancel}; break;
    case vbAbortRetryIgnore: answers = {vbAbort, vbRetry, vbIgnore}; break;
    case vbYesNoCancel: answers = {vbYes, vbNo, vbCancel}; break;
    case vbYesNo: answers = {vbYes, vbNo}; break;
    case vbRetryCancel: answers = {vbRetry, vbCancel}; break;
    default: answers = {vbOK}; break;
    }
    // The third button wins if both bits are set. vbYesNo | vbDefaultButton2 is 260: the low bits
    // 4 give {vbYes, vbNo}, and index 1 answers vbNo.
    size_t index = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
    // A default button the box does not have falls back to the first one.
    if (index >= answers.size())
        index = 0;
    return answers[index];
}
} // namespace

std::shared_ptr<IMessageBoxService> setMessageBoxService(std::shared_ptr<IMessageBoxService> service)
{
    auto previous = currentService();
    currentService() = std::move(service);
    return previous;
}

std::shared_ptr<IMessageBoxService> messageBoxService() { return currentService(); }

int MsgBox(const QString &prompt, int style, const QString &title)
{
    MessageBoxRequest request{prompt, title.isEmpty() ? QStringLiteral("Vantrel") : title, style};
    // The local copy keeps the service alive during show, even if it is replaced meanwhile.
    if (auto service = currentService())
        return service->show(request);
    std::fprintf(stderr, "%s: %s\n", qPrintable(request.title), qPrintable(request.prompt));
    return defaultButtonAnswer(request.style);
}

int RecordingMessageBoxService::show(const MessageBoxRequest &request)
{
    requests.push_back(request);
    if (!answers.empty()) {
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    // Not matched against the request's buttons: a Yes/No question also gets vbOK unless the test
    // sets another value.
    return defaultAnswer;
}

ScopedMessageBoxRecorder::ScopedMessageBoxRecorder()
    : m_service(std::make_shared<RecordingMessageBoxService>())
{
    m_previous = setMessageBoxService(m_service);
}

ScopedMessageBoxRecorder::~ScopedMessageBoxRecorder() { setMessageBoxService(m_previous); }
