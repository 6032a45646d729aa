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
class ModalScript {
public:
    ModalScript()
    {
        m_timer.setInterval(2);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }

    template <class T> ModalScript& on(std::function<void(T&)> action)
    {
        m_steps.push_back([action](QWidget* widget) -> std::function<void()> {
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

    bool done() const { return m_steps.empty(); }
    std::size_t left() const { return m_steps.size(); }
    // Class names of the dialogs that came up while no step was waiting for them; they were closed unanswered.
    const std::vector<std::string>& unexpected() const { return m_unexpected; }

private:
    // Actions run from a queued call, so that one that opens a further modal dialog does not block the polling.
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || m_pending)
            return;
        if (!m_steps.empty()) {
            std::function<void()> action = m_steps.front()(modal);
            if (!action)
                return;
            m_steps.pop_front();
            m_pending = true;
            QTimer::singleShot(0, &m_timer, [this, action] {
                m_pending = false;
                action();
            });
        } else if (modal->inherits("QDialog") && !modal->inherits("orvex::ui::PairingWindow")) {
            m_unexpected.emplace_back(modal->metaObject()->className());
            modal->close();
        }
    }

    std::deque<std::function<std::function<void()>(QWidget*)>> m_steps;
    std::vector<std::string> m_unexpected;
    QTimer m_timer;
    bool m_pending = false;
};

} // namespace orvex::ui::test
