#include "ui/EPGFormatEditor.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>
#include <utility>

#include "core/Folders.h"
#include "core/StrStrings.h"
#include "format/EPGParse.h"
#include "format/FormatFiles.h"
#include "ui/Dialogs.h"
#include "ui/EPGFormatPages.h"
#include "ui/EPGFormatPreviewPane.h"
#include "ui/EPGFormatTree.h"
#include "ui/HelpWindows.h"
#include "widgets/Accessible.h"
#include "widgets/SingleLineFields.h"

namespace orvex::ui {

namespace {

const char* const Caption = "EPG Format Editor";
const char* const Filter = "EPG Format files (*.xml)";

QString FormatsFolder()
{
    return QString::fromStdString(Folders().EPGFormatsFolder);
}

std::optional<QByteArray> ReadContents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace

EPGFormatEditor::EPGFormatEditor(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Caption);

    GroupBox1 = new QGroupBox(tr("Information"), this);
    NameAfterCaption(GroupBox1, GroupBox1->title());
    m_infoList = new InfoList(GroupBox1);
    m_infoList->setAccessibleName(tr("Information"));
    m_infoList->setMinimumWidth(m_infoList->sizeHintForColumn(0) + 30);
    (new QVBoxLayout(GroupBox1))->addWidget(m_infoList);

    m_whereToDisplayGroup = new QGroupBox(tr("Where to display information"), this);
    NameAfterCaption(m_whereToDisplayGroup, m_whereToDisplayGroup->title());
    m_infoGroupsTree = new PlacesTree(m_whereToDisplayGroup);
    m_infoGroupsTree->setAccessibleName(tr("Where to display information"));
    m_infoGroupsTree->setToolTip(tr("Right click for menu"));
    m_infoGroupsTree->setMinimumWidth(230);
    (new QVBoxLayout(m_whereToDisplayGroup))->addWidget(m_infoGroupsTree);

    GroupBox3 = new QGroupBox(tr("How to display information"), this);
    NameAfterCaption(GroupBox3, GroupBox3->title());
    m_pageLabel = new QLabel(GroupBox3);
    QFont bold = m_pageLabel->font();
    bold.setBold(true);
    m_pageLabel->setFont(bold);
    m_pages = new EPGFormatPages(GroupBox3);
    m_pages->setMinimumWidth(360);
    auto* pageLayout = new QVBoxLayout(GroupBox3);
    pageLayout->addWidget(m_pageLabel);
    pageLayout->addWidget(m_pages, 1);

    Preview = new EPGFormatPreviewPane(this);
    Preview->setMinimumHeight(230);

    m_openButton = new QPushButton(tr("&Open..."), this);
    m_saveButton = new QPushButton(tr("&Save"), this);
    m_saveAsButton = new QPushButton(tr("Save &As..."), this);
    m_helpButton = new QPushButton(tr("&Help"), this);
    m_exitButton = new QPushButton(tr("E&xit"), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_openButton, m_saveButton, m_saveAsButton, m_helpButton, m_exitButton}) {
        NameAfterCaption(button, button->text());
        button->setAutoDefault(false);
        buttons->addWidget(button);
        if (button == m_saveAsButton)
            buttons->addStretch();
    }
    m_saveButton->setEnabled(false);

    m_whereToDisplayMenu = new QMenu(this);
    m_expandTreeAction = m_whereToDisplayMenu->addAction(tr("&Expand Tree"));
    m_expandTreeAction->setShortcut(Qt::Key_F9);
    m_collapseTreeAction = m_whereToDisplayMenu->addAction(tr("&Collapse Tree"));
    m_collapseTreeAction->setShortcut(Qt::Key_F10);
    m_deleteAllAction = m_whereToDisplayMenu->addAction(tr("&Delete all subnodes"));
    m_deleteAllAction->setShortcut(Qt::CTRL | Qt::Key_Delete);
    m_deleteFocusedAction = m_whereToDisplayMenu->addAction(tr("D&elete focused subnode"));
    m_deleteFocusedAction->setShortcut(Qt::Key_Delete);
    for (QAction* action : {m_expandTreeAction, m_collapseTreeAction, m_deleteAllAction})
        addAction(action);
    // Del deletes a piece only while the tree has the focus.
    m_deleteFocusedAction->setShortcutContext(Qt::WidgetShortcut);
    m_infoGroupsTree->addAction(m_deleteFocusedAction);
    m_infoGroupsTree->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* top = new QHBoxLayout;
    top->addWidget(GroupBox1);
    top->addWidget(m_whereToDisplayGroup);
    top->addWidget(GroupBox3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 3);
    layout->addWidget(Preview, 2);
    layout->addLayout(buttons);
    setFixedSize(1040, 740);
    makeFieldsSingleLine(this);
    nameParts();

    connect(m_infoList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            ShowPageOf(m_infoList->item(row)->data(Qt::UserRole).toInt());
    });
    connect(m_infoGroupsTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (current && current->parent())
            ShowPageOf(current->data(0, Qt::UserRole).toInt());
    });
    connect(m_infoGroupsTree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_whereToDisplayMenu->popup(m_infoGroupsTree->viewport()->mapToGlobal(pos)); });
    connect(m_infoGroupsTree, &PlacesTree::Changed, this, &EPGFormatEditor::MarkChanged);
    connect(m_pages, &EPGFormatPages::Changed, this, &EPGFormatEditor::MarkChanged);
    connect(m_expandTreeAction, &QAction::triggered, this, [this] {
        m_infoGroupsTree->setFocus();
        m_infoGroupsTree->expandAll();
    });
    connect(m_collapseTreeAction, &QAction::triggered, this, [this] {
        m_infoGroupsTree->setFocus();
        m_infoGroupsTree->collapseAll();
    });
    connect(m_deleteAllAction, &QAction::triggered, this, &EPGFormatEditor::DeleteAllSubnodes);
    connect(m_deleteFocusedAction, &QAction::triggered, this, [this] {
        if (m_infoGroupsTree->DeleteCurrentPiece())
            MarkChanged();
    });
    connect(m_openButton, &QPushButton::clicked, this, &EPGFormatEditor::OpenFile);
    connect(m_saveButton, &QPushButton::clicked, this, &EPGFormatEditor::Save);
    connect(m_saveAsButton, &QPushButton::clicked, this, &EPGFormatEditor::SaveAs);
    connect(m_helpButton, &QPushButton::clicked, this, [] { HelpWindows().ShowHelpTopic(HelpTopic::Format); });
    connect(m_exitButton, &QPushButton::clicked, this, &QDialog::close);

    m_infoList->setCurrentRow(0);
}

EPGFormatEditor::~EPGFormatEditor() = default;

void EPGFormatEditor::SetPreviewJob(const TJobSettings& job, const QString& xmltvFile)
{
    m_previewJob = job;
    m_previewXmltvFile = xmltvFile;
}

void EPGFormatEditor::nameParts()
{
    const std::pair<QObject*, const char*> names[] = {
        {m_infoList, "infoList"},
        {m_infoGroupsTree, "infoGroupsTree"},
        {m_pageLabel, "pageLabel"},
        {m_pages, "pages"},
        {Preview, "preview"},
        {m_openButton, "openButton"},
        {m_saveButton, "saveButton"},
        {m_saveAsButton, "saveAsButton"},
        {m_helpButton, "helpButton"},
        {m_exitButton, "exitButton"},
        {m_whereToDisplayMenu, "whereToDisplayMenu"},
        {m_expandTreeAction, "expandTreeAction"},
        {m_collapseTreeAction, "collapseTreeAction"},
        {m_deleteAllAction, "deleteAllAction"},
        {m_deleteFocusedAction, "deleteFocusedAction"},
    };
    for (const auto& [part, name] : names)
        part->setObjectName(name);
}

void EPGFormatEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    LoadFormatFile();
    Preview->SetSource(m_previewJob, m_previewXmltvFile, ToFormatFile().ToStore());
}

void EPGFormatEditor::ShowPageOf(int id)
{
    m_pages->ShowPage(id);
    if (const char* name = EditorItemName(id))
        m_pageLabel->setText(name);
}

void EPGFormatEditor::MarkChanged()
{
    m_saveButton->setEnabled(true);
    UpdatePreview();
}

void EPGFormatEditor::UpdatePreview()
{
    if (m_shown)
        Preview->Update(ToFormatFile().ToStore());
}

QString EPGFormatEditor::FullFormatFile() const
{
    return FormatFile.contains('/') ? FormatFile : FormatsFolder() + FormatFile;
}

TFormatFile EPGFormatEditor::ToFormatFile() const
{
    TFormatFile file;
    file.Places = m_infoGroupsTree->Places();
    file.Settings = m_pages->Settings();
    return file;
}

void EPGFormatEditor::LoadFormatFile()
{
    if (!FormatFile.isEmpty())
        FormatFile = FullFormatFile();
    const QString path = FormatFile;
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        MessageBox::Error(this, tr("Error"), tr("ERROR: File does not exist: ") + path);
        return;
    }
    if (m_infoGroupsTree->ClearPieces())
        MarkChanged();
    try {
        const TFormatFile file = TFormatFile::Load(path.toStdString());
        for (int place = 0; place < PlaceCount; ++place)
            for (const std::uint16_t id : file.Places[static_cast<std::size_t>(place)])
                if (EditorItemName(id))
                    m_infoGroupsTree->AddPiece(place, id);
        for (const auto& [name, value] : file.Settings)
            if (!m_pages->SetEntry(QString::fromStdString(name), QString::fromStdString(value)))
                throw std::runtime_error(std::string("not an integer: ").append(name).append("=").append(value));
    } catch (const std::exception&) {
        setWindowTitle(QString(Caption) + " - ??");
        MessageBox::Error(this, tr("Error"), tr("Error in file: ") + path);
        UpdatePreview();
        return;
    }
    setWindowTitle(QString(Caption) + " - " + QFileInfo(path).fileName());
    m_saveButton->setEnabled(false);
    m_diskFile = path;
    m_diskContents = ReadContents(path);
    UpdatePreview();
}

bool EPGFormatEditor::Save()
{
    if (FormatFile.isEmpty()) {
        SaveAs();
        return !m_saveButton->isEnabled();
    }
    return WriteFormatFile(true);
}

bool EPGFormatEditor::WriteFormatFile(bool askIfChangedOnDisk)
{
    if (QFileInfo(FormatFile).fileName().compare("Default.xml", Qt::CaseInsensitive) == 0) {
        MessageBox::Error(this, tr("Error"), tr("Please do not overwrite Default.xml"));
        return false;
    }
    const QString path = FullFormatFile();
    if (askIfChangedOnDisk && path == m_diskFile) {
        const std::optional<QByteArray> now = ReadContents(path);
        if (now && now != m_diskContents &&
            MessageBox::Warning(this, tr("Warning"),
                                tr("File ") + path + tr(" was changed on disk since it was loaded. Overwrite?"),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return false;
    }
    try {
        ToFormatFile().Save(path.toStdString());
    } catch (const std::exception& e) {
        MessageBox::Error(this, tr("Error"), QString::fromStdString(e.what()));
        return false;
    }
    FormatFile = path;
    m_diskFile = path;
    m_diskContents = ReadContents(path);
    m_saveButton->setEnabled(false);
    return true;
}

void EPGFormatEditor::SaveAs()
{
    QString chosen = FileDialog::GetSaveFileName(this, tr("Save EPG Format file as"), FormatsFolder(), Filter);
    if (chosen.isEmpty())
        return;
    const QFileInfo info(chosen);
    chosen = info.path() + "/" + info.completeBaseName() + ".xml";
    if (QFileInfo::exists(chosen) &&
        MessageBox::Warning(this, tr("Warning"), tr("File ") + chosen + tr(" exists! Overwrite?"),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    FormatFile = chosen;
    if (WriteFormatFile(false))
        setWindowTitle(QString(Caption) + " - " + QFileInfo(chosen).fileName());
}

void EPGFormatEditor::OpenFile()
{
    if (m_saveButton->isEnabled() &&
        MessageBox::Question(this, tr("Confirm"), tr("Changes are not saved!!! Load anyway?"),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    const QString chosen = FileDialog::GetOpenFileName(this, tr("Open EPG Format file"), FormatsFolder(), Filter);
    if (chosen.isEmpty())
        return;
    FormatFile = chosen;
    LoadFormatFile();
}

void EPGFormatEditor::DeleteAllSubnodes()
{
    if (MessageBox::Warning(this, tr("Warning"), tr("Delete all subnodes. Are you sure?"),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
        return;
    if (m_infoGroupsTree->ClearPieces())
        MarkChanged();
}

void EPGFormatEditor::reject()
{
    if (m_saveButton->isEnabled() &&
        MessageBox::Question(this, tr("Confirm"), tr("Changes are not saved!!! Exit anyway?"),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    QDialog::reject();
}

void ShowEPGFormatEditor(QWidget* parent, const QString& formatFile, const TJobSettings* job, const QString& xmltvFile)
{
    EPGFormatEditor editor(parent);
    editor.setFormatFile(formatFile);
    if (job)
        editor.SetPreviewJob(*job, xmltvFile);
    editor.exec();
}

} // namespace orvex::ui
