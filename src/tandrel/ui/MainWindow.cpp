/*
 * Builds a window with a read-only documentation view and two buttons, one closing the window and
 * one opening the options dialog. The constructor only creates and connects the widgets; the
 * documentation is loaded when the window is shown. Settings and message box are held by reference
 * and passed on to the dialog, so both must outlive the window.
 */
#include "tandrel/ui/MainWindow.h"

#include "platform/Platform.h"
#include "tandrel/ui/OptionsDialog.h"
#include "text/RtfText.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orvex::tandrel {

QString DocumentationHtml(const std::string& fileName)
{
    const auto rtf = platform::ReadWholeFile(fileName);
    // The file name is escaped because it is placed into HTML, where a "&" or "<" in a path would
    // otherwise be read as markup.
    if (!rtf)
        return QString("<p>The documentation file %1 was not found.</p>")
            .arg(QString::fromStdString(fileName).toHtmlEscaped());
    return QString::fromStdString(text::RtfToHtml(*rtf));
}

TfrmMain::TfrmMain(TTandrelSettings& settings, IMessageBox& messageBox, std::string documentationFile, QWidget* parent)
    : QWidget(parent), FSettings(settings), FMessageBox(messageBox), FDocumentationFile(std::move(documentationFile))
{
    setWindowTitle("Tandrel v 1");
    resize(640, 520);

    reDocumentation = new QTextEdit(this);
    reDocumentation->setReadOnly(true);
    reDocumentation->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    btnOptions = new QPushButton("&Options", this);
    btnExit = new QPushButton("E&xit", this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnOptions);
    buttons->addStretch();
    buttons->addWidget(btnExit);

    // The stretch factor of 1 gives extra height to the text view, while the button row keeps its
    // own.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(reDocumentation, 1);
    layout->addLayout(buttons);

    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);
    connect(btnOptions, &QPushButton::clicked, this, &TfrmMain::btnOptionsClick);
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TfrmMain::FormShow()
{
    // Runs on each show event, so the file is read again whenever the window reappears.
    reDocumentation->setHtml(DocumentationHtml(FDocumentationFile));
}

void TfrmMain::btnOptionsClick()
{
    TfrmOptions dialog(FSettings, FMessageBox, this);
    // Blocks until the dialog closes; the dialog itself stores the settings, so its result is not
    // needed.
    dialog.exec();
}

} // namespace orvex::tandrel
