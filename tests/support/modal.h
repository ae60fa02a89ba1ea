#pragma once
// Waiting for a modal window in a test: the code under test opens it with exec(), so the test arms an action
// before and the action runs once the window is the active modal one.
#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace vantrel::test {

// Runs `act` on the next modal window of type T as soon as it is shown. It gives up after giveUpMs, so that a
// window that never comes cannot leave a test waiting: without `seen` the window was expected, and its
// absence fails the test; with `seen` the caller is told whether it came and judges that itself.
template <class T> void whenModal(std::function<void(T *)> act, bool *seen = nullptr, int giveUpMs = 5000)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    const QDeadlineTimer deadline(giveUpMs);
    QObject::connect(timer, &QTimer::timeout, [timer, act, seen, deadline] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            if (seen)
                *seen = true;
            act(dialog);
        } else if (deadline.hasExpired()) {
            timer->stop();
            timer->deleteLater();
            if (!seen)
                ADD_FAILURE() << "no modal " << T::staticMetaObject.className() << " came";
        }
    });
    timer->start();
}

} // namespace vantrel::test
