#pragma once

#include <QWidget>

class QToolButton;

namespace orvex::ui {

// A titled panel whose header button shows or hides its body.
class CollapsiblePanel : public QWidget {
    Q_OBJECT
public:
    CollapsiblePanel(const QString& caption, bool expanded, QWidget* parent = nullptr);

    // The widget that holds the panel's controls; give it a layout.
    QWidget* body() const { return m_body; }
    QToolButton* header() const { return m_header; }
    bool expanded() const;
    void setExpanded(bool expanded);

private:
    QToolButton* m_header = nullptr;
    QWidget* m_body = nullptr;
};

} // namespace orvex::ui
