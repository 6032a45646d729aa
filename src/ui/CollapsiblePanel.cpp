/*
 * Keeps a checkable header button and a body frame in step. The button's checked state is the only
 * record of whether the panel is open, and both a click and a call from code end in SetExpanded().
 */
#include "ui/CollapsiblePanel.h"

#include <QFrame>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/Accessible.h"

namespace orvex::ui {

TCollapsiblePanel::TCollapsiblePanel(const QString& caption, bool expanded, QWidget* parent) : QWidget(parent)
{
    FHeader = new QToolButton(this);
    FHeader->setText(caption);
    FHeader->setCheckable(true);
    FHeader->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FHeader->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    FHeader->setAutoRaise(true);
    QFont bold = FHeader->font();
    bold.setBold(true);
    FHeader->setFont(bold);
    NameAfterCaption(FHeader, caption);

    FBody = new QFrame(this);
    static_cast<QFrame*>(FBody)->setFrameShape(QFrame::StyledPanel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FHeader);
    layout->addWidget(FBody);

    connect(FHeader, &QToolButton::toggled, this, &TCollapsiblePanel::SetExpanded);
    FHeader->setChecked(expanded);
    // A new button is unchecked, so setChecked(false) emits no signal; this direct call sets the
    // arrow and hides the body in that case.
    SetExpanded(expanded);
}

bool TCollapsiblePanel::Expanded() const
{
    return FHeader->isChecked();
}

void TCollapsiblePanel::SetExpanded(bool expanded)
{
    // setChecked() emits toggled, which enters this method again; the states then match, so it
    // nests only once.
    if (FHeader->isChecked() != expanded)
        FHeader->setChecked(expanded);
    FHeader->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    FBody->setVisible(expanded);
}

} // namespace orvex::ui
