/*
 * Shows or hides a body widget below a header button, whose checked state is the only record of
 * whether the panel is expanded.
 */
#include "ui/CollapsiblePanel.h"

#include <QFrame>
#include <QToolButton>
#include <QVBoxLayout>

#include "widgets/Accessible.h"

namespace orvex::ui {

CollapsiblePanel::CollapsiblePanel(const QString& caption, bool expanded, QWidget* parent) : QWidget(parent)
{
    m_header = new QToolButton(this);
    m_header->setText(caption);
    m_header->setCheckable(true);
    m_header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_header->setAutoRaise(true);
    QFont bold = m_header->font();
    bold.setBold(true);
    m_header->setFont(bold);
    nameAfterCaption(m_header, caption);

    m_body = new QFrame(this);
    static_cast<QFrame*>(m_body)->setFrameShape(QFrame::StyledPanel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(m_body);

    connect(m_header, &QToolButton::toggled, this, &CollapsiblePanel::setExpanded);
    m_header->setChecked(expanded);
    // Needed besides the line above: setting an unchecked button to unchecked emits nothing, so a
    // panel created collapsed would still show its body.
    setExpanded(expanded);
}

bool CollapsiblePanel::expanded() const
{
    return m_header->isChecked();
}

// Checking the header emits toggled, which calls this method again. The comparison ends that after
// one nested call, because the states then agree.
void CollapsiblePanel::setExpanded(bool expanded)
{
    if (m_header->isChecked() != expanded)
        m_header->setChecked(expanded);
    m_header->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    m_body->setVisible(expanded);
}

} // namespace orvex::ui
