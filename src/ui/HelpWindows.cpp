/*
 * Shows help topics and other text files in non-modal viewers, keeping them in a fixed array of
 * slots indexed by help id. A request checks the id, looks at the slot, creates a viewer and tells
 * it its file, and only then loads, registers and shows it. The slots hold guarded pointers that
 * own nothing: a viewer deletes itself when closed, or goes with its parent, and the slot then
 * reads as null. A viewer's close event calls back into the manager to free its slot, so the two
 * classes depend on each other.
 */
#include "ui/HelpWindows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QSizeGrip>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "core/Folders.h"
#include "text/RtfText.h"
#include "ui/Dialogs.h"
#include "widgets/Accessible.h"
#include "widgets/Translation.h"

namespace orvex::ui {

// The result serves both as the base name of the help file and as the key that the lookup by name
// compares against, so changing a string here affects both.
QString helpTopicName(HelpTopic topic)
{
    switch (topic) {
    case HelpTopic::Main: return "Main";
    case HelpTopic::Pairing: return "Pairing";
    case HelpTopic::EditJob: return "EditJob";
    case HelpTopic::Options: return "Options";
    case HelpTopic::ReadMe: return "ReadMe";
    case HelpTopic::Automate: return "Automate";
    case HelpTopic::AutoPair: return "AutoPair";
    case HelpTopic::Timings: return "Timings";
    case HelpTopic::AutoAskPair: return "AutoAskPair";
    case HelpTopic::PairSearch: return "PairSearch";
    case HelpTopic::Format: return "Format";
    case HelpTopic::AnyFile: break;
    }
    return {};
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Help"));

    m_text = new QTextBrowser(this);
    m_text->setReadOnly(true);
    m_text->setOpenExternalLinks(true);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setAccessibleName(tr("Help text"));

    m_okButton = new QPushButton(tr("&OK"), this);
    m_copyButton = new QPushButton(tr("&Copy"), this);
    nameAfterCaption(m_okButton, m_okButton->text());
    nameAfterCaption(m_copyButton, m_copyButton->text());
    m_text->setObjectName("text");
    m_okButton->setObjectName("okButton");
    m_copyButton->setObjectName("copyButton");

    auto* bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(m_copyButton);
    bar->addWidget(m_okButton);
    bar->addWidget(new QSizeGrip(this), 0, Qt::AlignBottom | Qt::AlignRight);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text, 1);
    layout->addLayout(bar);

    connect(m_okButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_copyButton, &QPushButton::clicked, this, &HelpWindow::copyText);

    resize(640, 480);
}

void HelpWindow::setHelpName(const QString& name, int hid)
{
    m_helpId = hid;
    setWindowTitle(tr("Help-%1").arg(name));
    // The parts are joined without a separator, so both folder strings must already end in one.
    m_fileName = QString::fromStdString(folders().m_helpFolder) + name + ".rtf";
    if (widgets::interfaceIsGerman()) {
        const QString german = QString::fromStdString(folders().m_languageFolder) + "German/" + name + ".rtf";
        if (QFileInfo::exists(german))
            m_fileName = german;
    }
}

void HelpWindow::setAnyFileName(const QString& fullFileName, int hid)
{
    m_helpId = hid;
    setWindowTitle(QFileInfo(fullFileName).fileName());
    m_fileName = fullFileName;
}

bool HelpWindow::loadFile(QString* error)
{
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray content = file.readAll();
    // The content decides the format, not the extension: a ".rtf" file without this opening
    // signature is shown as plain text.
    if (content.startsWith("{\\rtf"))
        m_text->setHtml(QString::fromStdString(text::rtfToHtml(content.toStdString())));
    else
        m_text->setPlainText(QString::fromUtf8(content));
    return true;
}

void HelpWindow::closeEvent(QCloseEvent* event)
{
    // A viewer frees the slot only if it is the one registered there. One that was never given an
    // id has -1, for which the lookup yields null, so nothing is removed.
    if (helpWindows().viewer(m_helpId) == this)
        helpWindows().remove(m_helpId);
    QWidget::closeEvent(event);
}

void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else
        QWidget::keyPressEvent(event);
}

void HelpWindow::bringToFront()
{
    // Restores a minimised window first, since raising alone would leave it minimised; a maximised
    // one also returns to its normal size.
    showNormal();
    raise();
    activateWindow();
    m_text->setFocus();
}

void HelpWindow::copyText()
{
    // Copy takes the whole text, replacing any selection the user had made, and drops the
    // formatting.
    m_text->selectAll();
    Clipboard::setText(m_text->toPlainText());
}

void HelpWindowsManager::showHelpTopic(HelpTopic topic)
{
    showHelp(helpTopicName(topic), static_cast<int>(topic));
}

void HelpWindowsManager::showHelpTopic(const QString& name)
{
    // The loop stops before AnyFile, whose name is empty, so an empty name matches no topic.
    // "Options", for example, matches at 3 and opens slot 3.
    for (int hid = 0; hid < static_cast<int>(HelpTopic::AnyFile); ++hid) {
        if (helpTopicName(static_cast<HelpTopic>(hid)) == name) {
            showHelp(name, hid);
            return;
        }
    }
}

void HelpWindowsManager::showHelp(const QString& name, int hid)
{
    if (!validId(hid))
        return;
    // An occupied slot wins over the name: its viewer comes forward without reading the file
    // again.
    if (isLaunched(hid)) {
        setWindowFocus(hid);
        return;
    }
    HelpWindow* viewer = createViewer();
    viewer->setHelpName(name, hid);
    open(hid, viewer, QCoreApplication::translate("Orvex", "Could not create/show help window"));
}

void HelpWindowsManager::showAnyFile(const QString& fullFileName, int hid)
{
    if (!validId(hid))
        return;
    // close() runs the close event before it returns, so the slot is already empty when the new
    // viewer is registered; the old object itself is deleted later by the event loop.
    if (isLaunched(hid))
        m_viewers[static_cast<std::size_t>(hid)]->close();
    HelpWindow* viewer = createViewer();
    viewer->setAnyFileName(fullFileName, hid);
    open(hid, viewer, QCoreApplication::translate("Orvex", "Could not create/show window"));
}

void HelpWindowsManager::open(int hid, HelpWindow* viewer, const QString& failure)
{
    if (!viewer->loadFile()) {
        // The viewer was neither shown nor registered, so a plain delete is enough and the slot
        // stays empty.
        delete viewer;
        MessageBox::error(QApplication::activeWindow(), QCoreApplication::translate("Orvex", "Error"), failure);
        return;
    }
    add(hid, viewer);
    viewer->show();
}

void HelpWindowsManager::add(int hid, HelpWindow* viewer)
{
    if (validId(hid))
        m_viewers[static_cast<std::size_t>(hid)] = viewer;
}

void HelpWindowsManager::remove(int hid)
{
    if (validId(hid))
        m_viewers[static_cast<std::size_t>(hid)] = nullptr;
}

bool HelpWindowsManager::isLaunched(int hid) const
{
    return viewer(hid) != nullptr;
}

void HelpWindowsManager::setWindowFocus(int hid)
{
    if (HelpWindow* viewerValue = viewer(hid))
        viewerValue->bringToFront();
}

HelpWindow* HelpWindowsManager::viewer(int hid) const
{
    return validId(hid) ? m_viewers[static_cast<std::size_t>(hid)].data() : nullptr;
}

void HelpWindowsManager::closeAll()
{
    // Each close sets the viewer's own slot to null during the loop, which is harmless because the
    // array never changes size.
    for (auto& viewer : m_viewers) {
        if (viewer)
            viewer->close();
    }
}

HelpWindow* HelpWindowsManager::createViewer()
{
    // With no modal window the parent is null and the viewer stands alone; otherwise it is
    // destroyed together with that window.
    return new HelpWindow(QApplication::activeModalWidget());
}

HelpWindowsManager& helpWindows()
{
    static HelpWindowsManager manager;
    return manager;
}

} // namespace orvex::ui
