#pragma once

#include <QWidget>

class QToolButton;

namespace orvex::ui {

// A titled panel whose header button shows or hides its body.
class TCollapsiblePanel : public QWidget {
    Q_OBJECT
public:
    TCollapsiblePanel(const QString& caption, bool expanded, QWidget* parent = nullptr);

    // The widget that holds the panel's controls; give it a layout.
    QWidget* Body() const { return FBody; }
    QToolButton* Header() const { return FHeader; }
    bool Expanded() const;
    void SetExpanded(bool expanded);

private:
    QToolButton* FHeader = nullptr;
    QWidget* FBody = nullptr;
};

} // namespace orvex::ui
