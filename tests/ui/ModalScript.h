#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace orvex::ui::test {

// Answers the modal dialogs that a window opens with exec(), in order: each step waits until a dialog of its
// class is the active modal widget and then acts on it (clicks a button, types, closes it).
class TModalScript {
public:
    TModalScript()
    {
        FTimer.setInterval(2);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Poll(); });
        FTimer.start();
    }

    template <class T> TModalScript& On(std::function<void(T&)> action)
    {
        FSteps.push_back([action](QWidget* widget) -> std::function<void()> {
            T* dialog = qobject_cast<T*>(widget);
            if (!dialog || !dialog->isVisible())
                return {};
            return [guard = QPointer<T>(dialog), action] {
                if (guard)
                    action(*guard);
            };
        });
        return *this;
    }

    bool Done() const { return FSteps.empty(); }
    std::size_t Left() const { return FSteps.size(); }
    // Class names of the dialogs that came up while no step was waiting for them; they were closed unanswered.
    const std::vector<std::string>& Unexpected() const { return FUnexpected; }

private:
    // Actions run from a queued call, so that one that opens a further modal dialog does not block the polling.
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || FPending)
            return;
        if (!FSteps.empty()) {
            std::function<void()> action = FSteps.front()(modal);
            if (!action)
                return;
            FSteps.pop_front();
            FPending = true;
            QTimer::singleShot(0, &FTimer, [this, action] {
                FPending = false;
                action();
            });
        } else if (modal->inherits("QDialog") && !modal->inherits("orvex::ui::TfrmPairing")) {
            FUnexpected.push_back(modal->metaObject()->className());
            modal->close();
        }
    }

    std::deque<std::function<std::function<void()>(QWidget*)>> FSteps;
    std::vector<std::string> FUnexpected;
    QTimer FTimer;
    bool FPending = false;
};

} // namespace orvex::ui::test
