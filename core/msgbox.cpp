/*
 * Routes message boxes to one program-wide service; without one, the text goes to stderr and the
 * answer is the first button's. Installing a service hands back the previous one, which the scoped
 * recorder keeps and reinstalls on destruction. Nested recorders must therefore end in reverse
 * order of their creation.
 */
#include "core/msgbox.h"

#include <cstdio>

namespace {
std::shared_ptr<IMessageBoxService> &currentService()
{
    static std::shared_ptr<IMessageBoxService> service;
    return service;
}

int firstButtonAnswer(int buttons)
{
    switch (buttons) {
    case vbAbortRetryIgnore: return vbAbort;
    case vbYesNoCancel:
    case vbYesNo: return vbYes;
    case vbRetryCancel: return vbRetry;
    default: return vbOK;
    }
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
    // The local copy keeps the service alive even if show installs another one.
    if (auto service = currentService())
        return service->show(request);
    std::fprintf(stderr, "%s: %s\n", qPrintable(request.title), qPrintable(request.prompt));
    return firstButtonAnswer(request.buttons());
}

int RecordingMessageBoxService::show(const MessageBoxRequest &request)
{
    requests.push_back(request);
    // Scripted answers are used up in order; once none is left, defaultAnswer applies.
    if (!answers.empty()) {
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    return defaultAnswer;
}

ScopedMessageBoxRecorder::ScopedMessageBoxRecorder()
    : m_service(std::make_shared<RecordingMessageBoxService>())
{
    m_previous = setMessageBoxService(m_service);
}

ScopedMessageBoxRecorder::~ScopedMessageBoxRecorder() { setMessageBoxService(m_previous); }
