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

#include "core/Folders.h"
#include "core/StrStrings.h"
#include "format/EPGParse.h"
#include "format/FormatFiles.h"
#include "ui/Accessible.h"
#include "ui/Dialogs.h"
#include "ui/EPGFormatPages.h"
#include "ui/EPGFormatPreviewPane.h"
#include "ui/EPGFormatTree.h"
#include "ui/HelpWindows.h"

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

TfrmEPGFormat::TfrmEPGFormat(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Caption);

    GroupBox1 = new QGroupBox("Information", this);
    NameAfterCaption(GroupBox1, GroupBox1->title());
    lbInfo = new TInfoList(GroupBox1);
    lbInfo->setAccessibleName("Information");
    lbInfo->setMinimumWidth(lbInfo->sizeHintForColumn(0) + 30);
    (new QVBoxLayout(GroupBox1))->addWidget(lbInfo);

    gbWhereToDisplay = new QGroupBox("Where to display information", this);
    NameAfterCaption(gbWhereToDisplay, gbWhereToDisplay->title());
    tvInfoGroups = new TPlacesTree(gbWhereToDisplay);
    tvInfoGroups->setAccessibleName("Where to display information");
    tvInfoGroups->setToolTip("Right click for menu");
    tvInfoGroups->setMinimumWidth(230);
    (new QVBoxLayout(gbWhereToDisplay))->addWidget(tvInfoGroups);

    GroupBox3 = new QGroupBox("How to display information", this);
    NameAfterCaption(GroupBox3, GroupBox3->title());
    lblPage = new QLabel(GroupBox3);
    QFont bold = lblPage->font();
    bold.setBold(true);
    lblPage->setFont(bold);
    pcHowToDisplay = new TEPGFormatPages(GroupBox3);
    pcHowToDisplay->setMinimumWidth(360);
    auto* pageLayout = new QVBoxLayout(GroupBox3);
    pageLayout->addWidget(lblPage);
    pageLayout->addWidget(pcHowToDisplay, 1);

    Preview = new TEPGFormatPreviewPane(this);
    Preview->setMinimumHeight(230);

    btnOpen = new QPushButton("&Open...", this);
    btnSave = new QPushButton("&Save", this);
    btnSaveAs = new QPushButton("Save &As...", this);
    btnHelp = new QPushButton("&Help", this);
    btnExit = new QPushButton("E&xit", this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {btnOpen, btnSave, btnSaveAs, btnHelp, btnExit}) {
        NameAfterCaption(button, button->text());
        button->setAutoDefault(false);
        buttons->addWidget(button);
        if (button == btnSaveAs)
            buttons->addStretch();
    }
    btnSave->setEnabled(false);

    pmWhereToDisplay = new QMenu(this);
    actExpandTree = pmWhereToDisplay->addAction("&Expand Tree");
    actExpandTree->setShortcut(Qt::Key_F9);
    actCollapseTree = pmWhereToDisplay->addAction("&Collapse Tree");
    actCollapseTree->setShortcut(Qt::Key_F10);
    actDeleteAll = pmWhereToDisplay->addAction("&Delete all subnodes");
    actDeleteAll->setShortcut(Qt::CTRL | Qt::Key_Delete);
    actDeleteFocused = pmWhereToDisplay->addAction("D&elete focused subnode");
    actDeleteFocused->setShortcut(Qt::Key_Delete);
    for (QAction* action : {actExpandTree, actCollapseTree, actDeleteAll})
        addAction(action);
    // Del deletes a piece only while the tree has the focus.
    actDeleteFocused->setShortcutContext(Qt::WidgetShortcut);
    tvInfoGroups->addAction(actDeleteFocused);
    tvInfoGroups->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* top = new QHBoxLayout;
    top->addWidget(GroupBox1);
    top->addWidget(gbWhereToDisplay);
    top->addWidget(GroupBox3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 3);
    layout->addWidget(Preview, 2);
    layout->addLayout(buttons);
    setFixedSize(1040, 740);

    connect(lbInfo, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            ShowPageOf(lbInfo->item(row)->data(Qt::UserRole).toInt());
    });
    connect(tvInfoGroups, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (current && current->parent())
            ShowPageOf(current->data(0, Qt::UserRole).toInt());
    });
    connect(tvInfoGroups, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pmWhereToDisplay->popup(tvInfoGroups->viewport()->mapToGlobal(pos)); });
    connect(tvInfoGroups, &TPlacesTree::Changed, this, &TfrmEPGFormat::MarkChanged);
    connect(pcHowToDisplay, &TEPGFormatPages::Changed, this, &TfrmEPGFormat::MarkChanged);
    connect(actExpandTree, &QAction::triggered, this, [this] {
        tvInfoGroups->setFocus();
        tvInfoGroups->expandAll();
    });
    connect(actCollapseTree, &QAction::triggered, this, [this] {
        tvInfoGroups->setFocus();
        tvInfoGroups->collapseAll();
    });
    connect(actDeleteAll, &QAction::triggered, this, &TfrmEPGFormat::DeleteAllSubnodes);
    connect(actDeleteFocused, &QAction::triggered, this, [this] {
        if (tvInfoGroups->DeleteCurrentPiece())
            MarkChanged();
    });
    connect(btnOpen, &QPushButton::clicked, this, &TfrmEPGFormat::OpenFile);
    connect(btnSave, &QPushButton::clicked, this, &TfrmEPGFormat::Save);
    connect(btnSaveAs, &QPushButton::clicked, this, &TfrmEPGFormat::SaveAs);
    connect(btnHelp, &QPushButton::clicked, this, [] { HelpWindows().ShowHelpTopic(THelpTopic::Format); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);

    lbInfo->setCurrentRow(0);
}

TfrmEPGFormat::~TfrmEPGFormat() = default;

void TfrmEPGFormat::SetPreviewJob(const TJobSettings& job, const QString& xmltvFile)
{
    FPreviewJob = job;
    FPreviewXMLTVFile = xmltvFile;
}

void TfrmEPGFormat::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FShown)
        return;
    FShown = true;
    LoadFormatFile();
    Preview->SetSource(FPreviewJob, FPreviewXMLTVFile, ToStore());
}

void TfrmEPGFormat::ShowPageOf(int id)
{
    pcHowToDisplay->ShowPage(id);
    if (const char* name = EditorItemName(id))
        lblPage->setText(name);
}

void TfrmEPGFormat::MarkChanged()
{
    btnSave->setEnabled(true);
    UpdatePreview();
}

void TfrmEPGFormat::UpdatePreview()
{
    if (FShown)
        Preview->Update(ToStore());
}

QString TfrmEPGFormat::FullFormatFile() const
{
    return FormatFile.contains('/') ? FormatFile : FormatsFolder() + FormatFile;
}

TStrStrings TfrmEPGFormat::ToStore() const
{
    TStrStrings store;
    store.AllowEmptyValues = true;
    store.CreateSection("WhereToDisplay");
    const TPlacesTree::TPlaces places = tvInfoGroups->Places();
    for (int place = 0; place < PlaceCount; ++place)
        if (!places[static_cast<std::size_t>(place)].empty())
            store.SetIntValues("WhereToDisplay", std::to_string(place), places[static_cast<std::size_t>(place)]);
    store.CreateSection("HowToDisplay");
    pcHowToDisplay->WriteTo(store);
    return store;
}

void TfrmEPGFormat::LoadFormatFile()
{
    if (!FormatFile.isEmpty())
        FormatFile = FullFormatFile();
    const QString path = FormatFile;
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        TMessageBox::Error(this, "Error", "ERROR: File does not exist: " + path);
        return;
    }
    if (tvInfoGroups->ClearPieces())
        MarkChanged();
    try {
        TStrStrings store;
        store.AllowEmptyValues = true;
        store.LoadFromXMLFile(path.toStdString());
        for (int place = 0; place < PlaceCount; ++place) {
            std::vector<std::int32_t> ids;
            store.GetIntValues("WhereToDisplay", std::to_string(place), ids);
            for (const std::int32_t id : ids)
                if (EditorItemName(id))
                    tvInfoGroups->AddPiece(place, id);
        }
        if (const TStrStrings::TLines* lines = store.GetSection("HowToDisplay"))
            for (const std::string& line : *lines) {
                const std::size_t eq = line.find('=');
                const QString name = QString::fromStdString(line.substr(0, eq));
                const QString value = eq == std::string::npos ? QString() : QString::fromStdString(line.substr(eq + 1));
                if (!pcHowToDisplay->SetEntry(name, value))
                    throw std::runtime_error("not an integer: " + line);
            }
    } catch (const std::exception&) {
        setWindowTitle(QString(Caption) + " - ??");
        TMessageBox::Error(this, "Error", "Error in file: " + path);
        UpdatePreview();
        return;
    }
    setWindowTitle(QString(Caption) + " - " + QFileInfo(path).fileName());
    btnSave->setEnabled(false);
    FDiskFile = path;
    FDiskContents = ReadContents(path);
    UpdatePreview();
}

bool TfrmEPGFormat::Save()
{
    if (FormatFile.isEmpty()) {
        SaveAs();
        return !btnSave->isEnabled();
    }
    return WriteFormatFile(true);
}

bool TfrmEPGFormat::WriteFormatFile(bool askIfChangedOnDisk)
{
    if (QFileInfo(FormatFile).fileName().compare("Default.xml", Qt::CaseInsensitive) == 0) {
        TMessageBox::Error(this, "Error", "Please do not overwrite Default.xml");
        return false;
    }
    const QString path = FullFormatFile();
    if (askIfChangedOnDisk && path == FDiskFile) {
        const std::optional<QByteArray> now = ReadContents(path);
        if (now && now != FDiskContents &&
            TMessageBox::Warning(this, "Warning",
                                 "File " + path + " was changed on disk since it was loaded. Overwrite?",
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return false;
    }
    try {
        ToStore().SaveToXMLFile(path.toStdString());
    } catch (const std::exception& e) {
        TMessageBox::Error(this, "Error", QString::fromStdString(e.what()));
        return false;
    }
    FormatFile = path;
    FDiskFile = path;
    FDiskContents = ReadContents(path);
    btnSave->setEnabled(false);
    return true;
}

void TfrmEPGFormat::SaveAs()
{
    QString chosen = TFileDialog::GetSaveFileName(this, "Save EPG Format file as", FormatsFolder(), Filter);
    if (chosen.isEmpty())
        return;
    const QFileInfo info(chosen);
    chosen = info.path() + "/" + info.completeBaseName() + ".xml";
    if (QFileInfo::exists(chosen) &&
        TMessageBox::Warning(this, "Warning", "File " + chosen + " exists! Overwrite?",
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    FormatFile = chosen;
    if (WriteFormatFile(false))
        setWindowTitle(QString(Caption) + " - " + QFileInfo(chosen).fileName());
}

void TfrmEPGFormat::OpenFile()
{
    if (btnSave->isEnabled() &&
        TMessageBox::Question(this, "Confirm", "Changes are not saved!!! Load anyway?",
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    const QString chosen = TFileDialog::GetOpenFileName(this, "Open EPG Format file", FormatsFolder(), Filter);
    if (chosen.isEmpty())
        return;
    FormatFile = chosen;
    LoadFormatFile();
}

void TfrmEPGFormat::DeleteAllSubnodes()
{
    if (TMessageBox::Warning(this, "Warning", "Delete all subnodes. Are you sure?", QMessageBox::Yes | QMessageBox::No,
                             QMessageBox::Yes) != QMessageBox::Yes)
        return;
    if (tvInfoGroups->ClearPieces())
        MarkChanged();
}

void TfrmEPGFormat::reject()
{
    if (btnSave->isEnabled() &&
        TMessageBox::Question(this, "Confirm", "Changes are not saved!!! Exit anyway?",
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    QDialog::reject();
}

void ShowEPGFormatEditor(QWidget* parent, const QString& formatFile, const TJobSettings* job, const QString& xmltvFile)
{
    TfrmEPGFormat editor(parent);
    editor.FormatFile = formatFile;
    if (job)
        editor.SetPreviewJob(*job, xmltvFile);
    editor.exec();
}

} // namespace orvex::ui
