/*
 * Shows help topics and other files in separate windows, with at most one registered per help id.
 * The manager creates a viewer, enters it in the slot of its id, names its file, loads it and
 * shows it only if loading worked. A viewer that closes takes itself out of its slot and is
 * deleted by Qt. The slots are QPointers, so a viewer destroyed in another way, for instance along
 * with its parent, also reads as not open.
 */
#include "ui/HelpWindows.h"

#include <QApplication>
#include <QCloseEvent>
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
#include "ui/Accessible.h"
#include "ui/Dialogs.h"

namespace orvex::ui {

// The names are also the file stems that SetHelpName completes with ".rtf", so renaming one means
// renaming its help file.
QString HelpTopicName(THelpTopic topic)
{
    switch (topic) {
    case THelpTopic::Main: return "Main";
    case THelpTopic::Pairing: return "Pairing";
    case THelpTopic::EditJob: return "EditJob";
    case THelpTopic::Options: return "Options";
    case THelpTopic::ReadMe: return "ReadMe";
    case THelpTopic::Automate: return "Automate";
    case THelpTopic::AutoPair: return "AutoPair";
    case THelpTopic::Timings: return "Timings";
    case THelpTopic::AutoAskPair: return "AutoAskPair";
    case THelpTopic::PairSearch: return "PairSearch";
    case THelpTopic::Format: return "Format";
    case THelpTopic::AnyFile: break;
    }
    return {};
}

// Qt::Window makes the viewer a window of its own even when it has a parent; the parent then only
// governs its lifetime and modality.
TfrmHelp::TfrmHelp(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Help");

    reText = new QTextBrowser(this);
    reText->setReadOnly(true);
    reText->setOpenExternalLinks(true);
    reText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reText->setAccessibleName("Help text");

    btnOK = new QPushButton("&OK", this);
    btnCopy = new QPushButton("&Copy", this);
    NameAfterCaption(btnOK, btnOK->text());
    NameAfterCaption(btnCopy, btnCopy->text());

    auto* bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(btnCopy);
    bar->addWidget(btnOK);
    bar->addWidget(new QSizeGrip(this), 0, Qt::AlignBottom | Qt::AlignRight);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(reText, 1);
    layout->addLayout(bar);

    connect(btnOK, &QPushButton::clicked, this, &QWidget::close);
    connect(btnCopy, &QPushButton::clicked, this, &TfrmHelp::btnCopyClick);

    resize(640, 480);
}

void TfrmHelp::SetHelpName(const QString& name, int hid)
{
    FHID = hid;
    // Appends to the present title, "Help" becoming "Help-Main", so it is meant to be called once
    // per viewer. The folder and name are joined directly, so HelpFolder has to end with a
    // separator.
    setWindowTitle(windowTitle() + "-" + name);
    FFileName = QString::fromStdString(Folders().HelpFolder) + name + ".rtf";
}

void TfrmHelp::SetAnyFileName(const QString& fullFileName, int hid)
{
    FHID = hid;
    setWindowTitle(QFileInfo(fullFileName).fileName());
    FFileName = fullFileName;
}

bool TfrmHelp::LoadFile(QString* error)
{
    QFile file(FFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray content = file.readAll();
    // The content decides, not the extension: a file that begins with "{\rtf" is converted to
    // HTML. An empty file counts as plain text and loads successfully.
    if (content.startsWith("{\\rtf"))
        reText->setHtml(QString::fromStdString(text::RtfToHtml(content.toStdString())));
    else
        reText->setPlainText(QString::fromUtf8(content));
    return true;
}

void TfrmHelp::closeEvent(QCloseEvent* event)
{
    // Clears the slot only while it still holds this viewer, so a late close cannot unregister a
    // successor. With the initial id -1, Viewer returns null and nothing is removed.
    if (HelpWindows().Viewer(FHID) == this)
        HelpWindows().Remove(FHID);
    QWidget::closeEvent(event);
}

void TfrmHelp::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else
        QWidget::keyPressEvent(event);
}

void TfrmHelp::btnCopyClick()
{
    // Copies the whole text without formatting, whatever was selected before; the selection shows
    // the user what was taken.
    reText->selectAll();
    TClipboard::SetText(reText->toPlainText());
}

void THelpWindowsManager::ShowHelpTopic(THelpTopic topic)
{
    ShowHelp(HelpTopicName(topic), static_cast<int>(topic));
}

void THelpWindowsManager::ShowHelpTopic(const QString& name)
{
    // Stops before AnyFile, whose name is empty; otherwise an empty name would match it.
    for (int hid = 0; hid < static_cast<int>(THelpTopic::AnyFile); ++hid) {
        if (HelpTopicName(static_cast<THelpTopic>(hid)) == name) {
            ShowHelp(name, hid);
            return;
        }
    }
}

void THelpWindowsManager::ShowHelp(const QString& name, int hid)
{
    if (!ValidId(hid))
        return;
    // An open viewer is only brought forward; its file is not read again.
    if (IsLaunched(hid)) {
        SetWindowFocus(hid);
        return;
    }
    TfrmHelp* viewer = CreateViewer();
    Add(hid, viewer);
    viewer->SetHelpName(name, hid);
    if (!viewer->LoadFile()) {
        // The viewer was never shown or closed, so neither closeEvent nor delete-on-close applies;
        // the slot and the object must be cleaned up by hand.
        Remove(hid);
        delete viewer;
        TMessageBox::Error(QApplication::activeWindow(), "Error", "Could not create/show help window");
        return;
    }
    viewer->show();
}

void THelpWindowsManager::ShowAnyFile(const QString& fullFileName, int hid)
{
    if (!ValidId(hid))
        return;
    // Unlike ShowHelp this starts afresh, so that a file that has changed since is read again.
    // close() runs closeEvent at once, which frees the slot before Add fills it.
    if (IsLaunched(hid))
        FWs[static_cast<std::size_t>(hid)]->close();
    TfrmHelp* viewer = CreateViewer();
    Add(hid, viewer);
    viewer->SetAnyFileName(fullFileName, hid);
    if (!viewer->LoadFile()) {
        Remove(hid);
        delete viewer;
        TMessageBox::Error(QApplication::activeWindow(), "Error", "Could not create/show window");
        return;
    }
    viewer->show();
}

void THelpWindowsManager::Add(int hid, TfrmHelp* viewer)
{
    if (ValidId(hid))
        FWs[static_cast<std::size_t>(hid)] = viewer;
}

void THelpWindowsManager::Remove(int hid)
{
    if (ValidId(hid))
        FWs[static_cast<std::size_t>(hid)] = nullptr;
}

bool THelpWindowsManager::IsLaunched(int hid) const
{
    return Viewer(hid) != nullptr;
}

void THelpWindowsManager::SetWindowFocus(int hid)
{
    if (TfrmHelp* viewer = Viewer(hid)) {
        // showNormal brings back a minimized window, raise puts it on top and activateWindow asks
        // for the keyboard, so the text can be scrolled straight away.
        viewer->showNormal();
        viewer->raise();
        viewer->activateWindow();
        viewer->reText->setFocus();
    }
}

TfrmHelp* THelpWindowsManager::Viewer(int hid) const
{
    return ValidId(hid) ? FWs[static_cast<std::size_t>(hid)].data() : nullptr;
}

void THelpWindowsManager::CloseAll()
{
    // Closing a viewer empties its slot during the loop; that is harmless, because the array keeps
    // its size.
    for (auto& viewer : FWs) {
        if (viewer)
            viewer->close();
    }
}

TfrmHelp* THelpWindowsManager::CreateViewer()
{
    // Without a modal window the parent is null and the viewer lives until it is closed. With one,
    // it is destroyed together with that window.
    return new TfrmHelp(QApplication::activeModalWidget());
}

THelpWindowsManager& HelpWindows()
{
    static THelpWindowsManager manager;
    return manager;
}

} // namespace orvex::ui
