#include "tandrel/ui/SynchronizerWindow.h"

#include "platform/Platform.h"
#include "tandrel/Usage.h"
#include "tandrel/ui/SynchronizerOptionsDialog.h"
#include "text/RtfText.h"
#include "widgets/Accessible.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orvex::tandrel {

QString DocumentationHtml(const std::string& fileName)
{
    const auto rtf = platform::ReadWholeFile(fileName);
    if (!rtf)
        return QString("<p>The documentation file %1 was not found.</p>")
            .arg(QString::fromStdString(fileName).toHtmlEscaped());
    return QString::fromStdString(text::RtfToHtml(*rtf));
}

SynchronizerWindow::SynchronizerWindow(TTandrelSettings& settings, IMessageBox& messageBox,
                                       std::string documentationFile, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_messageBox(messageBox), m_documentationFile(std::move(documentationFile))
{
    // The same version as "tandrel --version" and Orvex's about box.
    setWindowTitle(QString("Tandrel v %1").arg(QString::fromStdString(tandrel::TandrelVersion())));
    resize(640, 520);

    m_documentation = new QTextEdit(this);
    m_documentation->setReadOnly(true);
    m_documentation->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_documentation->setAccessibleName(tr("Documentation"));

    m_optionsButton = ui::NamedButton(tr("&Options"), this);
    m_exitButton = ui::NamedButton(tr("E&xit"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_optionsButton);
    buttons->addStretch();
    buttons->addWidget(m_exitButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_documentation, 1);
    layout->addLayout(buttons);

    connect(m_exitButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_optionsButton, &QPushButton::clicked, this, &SynchronizerWindow::showOptions);
}

void SynchronizerWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

void SynchronizerWindow::FormShow()
{
    m_documentation->setHtml(DocumentationHtml(m_documentationFile));
}

void SynchronizerWindow::showOptions()
{
    SynchronizerOptionsDialog dialog(m_settings, m_messageBox, this);
    dialog.exec();
}

} // namespace orvex::tandrel
