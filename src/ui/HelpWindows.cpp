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

QString HelpTopicName(HelpTopic topic)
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
    NameAfterCaption(m_okButton, m_okButton->text());
    NameAfterCaption(m_copyButton, m_copyButton->text());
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

void HelpWindow::SetHelpName(const QString& name, int hid)
{
    m_helpId = hid;
    setWindowTitle(tr("Help-%1").arg(name));
    m_fileName = QString::fromStdString(Folders().HelpFolder) + name + ".rtf";
    if (widgets::InterfaceIsGerman()) {
        const QString german = QString::fromStdString(Folders().LanguageFolder) + "German/" + name + ".rtf";
        if (QFileInfo::exists(german))
            m_fileName = german;
    }
}

void HelpWindow::SetAnyFileName(const QString& fullFileName, int hid)
{
    m_helpId = hid;
    setWindowTitle(QFileInfo(fullFileName).fileName());
    m_fileName = fullFileName;
}

bool HelpWindow::LoadFile(QString* error)
{
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray content = file.readAll();
    if (content.startsWith("{\\rtf"))
        m_text->setHtml(QString::fromStdString(text::RtfToHtml(content.toStdString())));
    else
        m_text->setPlainText(QString::fromUtf8(content));
    return true;
}

void HelpWindow::closeEvent(QCloseEvent* event)
{
    if (HelpWindows().Viewer(m_helpId) == this)
        HelpWindows().Remove(m_helpId);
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
    showNormal();
    raise();
    activateWindow();
    m_text->setFocus();
}

void HelpWindow::copyText()
{
    m_text->selectAll();
    Clipboard::SetText(m_text->toPlainText());
}

void HelpWindowsManager::ShowHelpTopic(HelpTopic topic)
{
    ShowHelp(HelpTopicName(topic), static_cast<int>(topic));
}

void HelpWindowsManager::ShowHelpTopic(const QString& name)
{
    for (int hid = 0; hid < static_cast<int>(HelpTopic::AnyFile); ++hid) {
        if (HelpTopicName(static_cast<HelpTopic>(hid)) == name) {
            ShowHelp(name, hid);
            return;
        }
    }
}

void HelpWindowsManager::ShowHelp(const QString& name, int hid)
{
    if (!ValidId(hid))
        return;
    if (IsLaunched(hid)) {
        SetWindowFocus(hid);
        return;
    }
    HelpWindow* viewer = CreateViewer();
    viewer->SetHelpName(name, hid);
    Open(hid, viewer, QCoreApplication::translate("Orvex", "Could not create/show help window"));
}

void HelpWindowsManager::ShowAnyFile(const QString& fullFileName, int hid)
{
    if (!ValidId(hid))
        return;
    if (IsLaunched(hid))
        m_viewers[static_cast<std::size_t>(hid)]->close();
    HelpWindow* viewer = CreateViewer();
    viewer->SetAnyFileName(fullFileName, hid);
    Open(hid, viewer, QCoreApplication::translate("Orvex", "Could not create/show window"));
}

void HelpWindowsManager::Open(int hid, HelpWindow* viewer, const QString& failure)
{
    if (!viewer->LoadFile()) {
        delete viewer;
        MessageBox::Error(QApplication::activeWindow(), QCoreApplication::translate("Orvex", "Error"), failure);
        return;
    }
    Add(hid, viewer);
    viewer->show();
}

void HelpWindowsManager::Add(int hid, HelpWindow* viewer)
{
    if (ValidId(hid))
        m_viewers[static_cast<std::size_t>(hid)] = viewer;
}

void HelpWindowsManager::Remove(int hid)
{
    if (ValidId(hid))
        m_viewers[static_cast<std::size_t>(hid)] = nullptr;
}

bool HelpWindowsManager::IsLaunched(int hid) const
{
    return Viewer(hid) != nullptr;
}

void HelpWindowsManager::SetWindowFocus(int hid)
{
    if (HelpWindow* viewer = Viewer(hid))
        viewer->bringToFront();
}

HelpWindow* HelpWindowsManager::Viewer(int hid) const
{
    return ValidId(hid) ? m_viewers[static_cast<std::size_t>(hid)].data() : nullptr;
}

void HelpWindowsManager::CloseAll()
{
    for (auto& viewer : m_viewers) {
        if (viewer)
            viewer->close();
    }
}

HelpWindow* HelpWindowsManager::CreateViewer()
{
    return new HelpWindow(QApplication::activeModalWidget());
}

HelpWindowsManager& HelpWindows()
{
    static HelpWindowsManager manager;
    return manager;
}

} // namespace orvex::ui
