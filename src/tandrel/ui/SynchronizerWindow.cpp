/*
 * Shows the program's documentation in a window with buttons for the options and for closing. The
 * text is loaded on each show event, preferring a German file when the interface is German, and
 * converted from RTF to HTML for the view. The options dialog works directly on the settings
 * object passed to the constructor, which must outlive the window, as must the message box.
 */
#include "tandrel/ui/SynchronizerWindow.h"

#include "platform/Platform.h"
#include "tandrel/Usage.h"
#include "tandrel/ui/SynchronizerOptionsDialog.h"
#include "text/RtfText.h"
#include "widgets/Accessible.h"
#include "widgets/Translation.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <optional>

namespace orvex::tandrel {

QString documentationHtml(const std::string& fileName)
{
    std::optional<std::string> rtf;
    // The German name is formed by replacing the four characters of ".rtf": Tandrel.rtf becomes
    // Tandrel_de.rtf. The length test excludes a name that is nothing but the extension.
    if (widgets::interfaceIsGerman() && fileName.size() > 4 && fileName.ends_with(".rtf"))
        rtf = platform::readWholeFile(fileName.substr(0, fileName.size() - 4) + "_de.rtf");
    // Reached with an empty value when the interface is not German or the German file could not be
    // read, so the given file is the fallback for both.
    if (!rtf)
        rtf = platform::readWholeFile(fileName);
    // The note names the file that was asked for, not the German variant, and escapes it because
    // the result is HTML.
    if (!rtf)
        return "<p>" +
               SynchronizerWindow::tr("The documentation file %1 was not found.")
                   .arg(QString::fromStdString(fileName).toHtmlEscaped()) +
               "</p>";
    return QString::fromStdString(text::rtfToHtml(*rtf));
}

SynchronizerWindow::SynchronizerWindow(TandrelSettings& settings, IMessageBox& messageBox,
                                       std::string documentationFile, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_messageBox(messageBox), m_documentationFile(std::move(documentationFile))
{
    // The same version as "tandrel --version" and Orvex's about box.
    setWindowTitle(tr("Tandrel v %1").arg(QString::fromStdString(tandrel::tandrelVersion())));
    resize(640, 520);

    m_documentation = new QTextEdit(this);
    m_documentation->setReadOnly(true);
    m_documentation->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Gives screen readers a name for the view, which has no label of its own.
    m_documentation->setAccessibleName(tr("Documentation"));

    m_optionsButton = ui::namedButton(tr("&Options"), this);
    m_exitButton = ui::namedButton(tr("E&xit"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_optionsButton);
    buttons->addStretch();
    buttons->addWidget(m_exitButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_documentation, 1);
    layout->addLayout(buttons);

    // Untranslated names, so that widgets can be found the same way in every language.
    m_documentation->setObjectName("documentation");
    m_optionsButton->setObjectName("optionsButton");
    m_exitButton->setObjectName("exitButton");

    connect(m_exitButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_optionsButton, &QPushButton::clicked, this, &SynchronizerWindow::showOptions);
}

void SynchronizerWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    formShow();
}

void SynchronizerWindow::formShow()
{
    // Replaces the whole content, so showing the window again picks up a changed file.
    m_documentation->setHtml(documentationHtml(m_documentationFile));
}

void SynchronizerWindow::showOptions()
{
    // A new dialog for each click, destroyed on return; exec blocks input to this window until it
    // closes.
    SynchronizerOptionsDialog dialog(m_settings, m_messageBox, this);
    dialog.exec();
}

} // namespace orvex::tandrel
