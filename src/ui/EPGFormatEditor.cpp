/*
 * Lets the user edit one EPG format file in a modal dialog. The format has no copy of its own
 * here: loading spreads the file over the tree (places) and the pages (settings), and toFormatFile
 * gathers it from them again for both saving and the preview. Each edit runs through markChanged,
 * which enables the Save button and refreshes the preview; that button's enabled state is the only
 * record of unsaved changes. File name and preview job have to be set before the first show, which
 * loads the file once. Both ways of saving end in writeFormatFile.
 */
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
#include "ui/DomainMessages.h"
#include "ui/EPGFormatNames.h"
#include "ui/EPGFormatPages.h"
#include "ui/EPGFormatPreviewPane.h"
#include "ui/EPGFormatTree.h"
#include "ui/HelpWindows.h"
#include "widgets/Accessible.h"
#include "widgets/SingleLineFields.h"

namespace orvex::ui {

namespace {

const char* const kFilter = "EPG Format files (*.xml)";

// The value has to end in a separator, because fullFormatFile appends a bare name to it directly.
QString formatsFolder()
{
    return QString::fromStdString(folders().m_epgFormatsFolder);
}

// nullopt means the file could not be opened, which keeps it apart from an empty file, whose
// contents are an empty array. writeFormatFile relies on the difference.
std::optional<QByteArray> readContents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace

// Builds the widgets first, then names and connects them, and selects a row last. No file is read
// here, since the caller sets its name only after construction.
EPGFormatEditor::EPGFormatEditor(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("EPG Format Editor"));

    m_groupBox1 = new QGroupBox(tr("Information"), this);
    nameAfterCaption(m_groupBox1, m_groupBox1->title());
    m_infoList = new InfoList(m_groupBox1);
    m_infoList->setAccessibleName(tr("Information"));
    m_infoList->setMinimumWidth(m_infoList->sizeHintForColumn(0) + 30);
    (new QVBoxLayout(m_groupBox1))->addWidget(m_infoList);

    m_whereToDisplayGroup = new QGroupBox(tr("Where to display information"), this);
    nameAfterCaption(m_whereToDisplayGroup, m_whereToDisplayGroup->title());
    m_infoGroupsTree = new PlacesTree(m_whereToDisplayGroup);
    m_infoGroupsTree->setAccessibleName(tr("Where to display information"));
    m_infoGroupsTree->setToolTip(tr("Right click for menu"));
    m_infoGroupsTree->setMinimumWidth(230);
    (new QVBoxLayout(m_whereToDisplayGroup))->addWidget(m_infoGroupsTree);

    m_groupBox3 = new QGroupBox(tr("How to display information"), this);
    nameAfterCaption(m_groupBox3, m_groupBox3->title());
    m_pageLabel = new QLabel(m_groupBox3);
    QFont bold = m_pageLabel->font();
    bold.setBold(true);
    m_pageLabel->setFont(bold);
    m_pages = new EPGFormatPages(m_groupBox3);
    m_pages->setMinimumWidth(360);
    auto* pageLayout = new QVBoxLayout(m_groupBox3);
    pageLayout->addWidget(m_pageLabel);
    pageLayout->addWidget(m_pages, 1);

    m_preview = new EPGFormatPreviewPane(this);
    m_preview->setMinimumHeight(230);

    m_openButton = new QPushButton(tr("&Open..."), this);
    m_saveButton = new QPushButton(tr("&Save"), this);
    m_saveAsButton = new QPushButton(tr("Save &As..."), this);
    m_helpButton = new QPushButton(tr("&Help"), this);
    m_exitButton = new QPushButton(tr("E&xit"), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_openButton, m_saveButton, m_saveAsButton, m_helpButton, m_exitButton}) {
        nameAfterCaption(button, button->text());
        // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in an input
        // field would press one of them.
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
    // The menu is a popup that is usually closed, so the dialog itself has to hold these actions
    // for their shortcuts to work. The fourth action goes to the tree instead.
    for (QAction* action : {m_expandTreeAction, m_collapseTreeAction, m_deleteAllAction})
        addAction(action);
    // Del deletes a piece only while the tree has the focus.
    m_deleteFocusedAction->setShortcutContext(Qt::WidgetShortcut);
    m_infoGroupsTree->addAction(m_deleteFocusedAction);
    m_infoGroupsTree->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* top = new QHBoxLayout;
    top->addWidget(m_groupBox1);
    top->addWidget(m_whereToDisplayGroup);
    top->addWidget(m_groupBox3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 3);
    layout->addWidget(m_preview, 2);
    layout->addLayout(buttons);
    setFixedSize(1040, 740);
    makeFieldsSingleLine(this);
    nameParts();

    // The row is -1 when nothing is current, and item(-1) would be null.
    connect(m_infoList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            showPageOf(m_infoList->item(row)->data(Qt::UserRole).toInt());
    });
    // Current is null once the tree has no current item. A top-level item has no parent and stands
    // for no piece, so the page stays as it is.
    connect(m_infoGroupsTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (current && current->parent())
            showPageOf(current->data(0, Qt::UserRole).toInt());
    });
    // For a scroll area such as the tree, Qt gives this position relative to the viewport, not to
    // the widget, hence the viewport's mapToGlobal.
    connect(m_infoGroupsTree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_whereToDisplayMenu->popup(m_infoGroupsTree->viewport()->mapToGlobal(pos)); });
    connect(m_infoGroupsTree, &PlacesTree::changed, this, &EPGFormatEditor::markChanged);
    connect(m_pages, &EPGFormatPages::changed, this, &EPGFormatEditor::markChanged);
    connect(m_expandTreeAction, &QAction::triggered, this, [this] {
        m_infoGroupsTree->setFocus();
        m_infoGroupsTree->expandAll();
    });
    connect(m_collapseTreeAction, &QAction::triggered, this, [this] {
        m_infoGroupsTree->setFocus();
        m_infoGroupsTree->collapseAll();
    });
    connect(m_deleteAllAction, &QAction::triggered, this, &EPGFormatEditor::deleteAllSubnodes);
    connect(m_deleteFocusedAction, &QAction::triggered, this, [this] {
        if (m_infoGroupsTree->deleteCurrentPiece())
            markChanged();
    });
    connect(m_openButton, &QPushButton::clicked, this, &EPGFormatEditor::openFile);
    connect(m_saveButton, &QPushButton::clicked, this, &EPGFormatEditor::save);
    connect(m_saveAsButton, &QPushButton::clicked, this, &EPGFormatEditor::saveAs);
    connect(m_helpButton, &QPushButton::clicked, this, [] { helpWindows().showHelpTopic(HelpTopic::Format); });
    connect(m_exitButton, &QPushButton::clicked, this, &QDialog::close);

    // Done after the connections, so that the change from no row to row 0 already opens the page
    // of the first piece.
    m_infoList->setCurrentRow(0);
}

// Nothing to delete by hand: the widgets are children of the dialog or of its group boxes, and the
// actions belong to the menu.
EPGFormatEditor::~EPGFormatEditor() = default;

// Keeps its own copies, so the caller's job need not outlive the call. They are read at the first
// show only; a later call changes nothing on screen.
void EPGFormatEditor::setPreviewJob(const JobSettings& job, const QString& xmltvFile)
{
    m_previewJob = job;
    m_previewXmltvFile = xmltvFile;
}

// Needs all parts to exist already, as it dereferences every pointer in the table. The names let
// findChild and style sheets reach a part.
void EPGFormatEditor::nameParts()
{
    const std::pair<QObject*, const char*> names[] = {
        {m_infoList, "infoList"},
        {m_infoGroupsTree, "infoGroupsTree"},
        {m_pageLabel, "pageLabel"},
        {m_pages, "pages"},
        {m_preview, "preview"},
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
    // A dialog can get further show events, for instance after being hidden. Loading again would
    // throw away the user's edits.
    if (m_shown)
        return;
    // Set before loading because an error box in loadFormatFile runs its own event loop, and
    // because updatePreview does nothing until this is true.
    m_shown = true;
    loadFormatFile();
    // Comes after the load so that the preview starts with the format just read. It also runs when
    // loading failed, with whatever the window then holds.
    m_preview->setSource(m_previewJob, m_previewXmltvFile, toFormatFile().toStore());
}

// An id without an editor name still goes to the pages, but the caption above them keeps its text.
void EPGFormatEditor::showPageOf(int id)
{
    m_pages->showPage(id);
    if (editorItemName(id))
        m_pageLabel->setText(pieceCaption(id));
}

void EPGFormatEditor::markChanged()
{
    m_saveButton->setEnabled(true);
    updatePreview();
}

void EPGFormatEditor::updatePreview()
{
    if (m_shown)
        m_preview->update(toFormatFile().toStore());
}

QString EPGFormatEditor::fullFormatFile() const
{
    // Only a "/" marks a path: "News.xml" becomes the formats folder plus "News.xml", while
    // "D:/tv/News.xml" is returned as it is.
    return m_formatFile.contains('/') ? m_formatFile : formatsFolder() + m_formatFile;
}

FormatFile EPGFormatEditor::toFormatFile() const
{
    FormatFile file;
    file.m_places = m_infoGroupsTree->places();
    file.m_settings = m_pages->settings();
    return file;
}

void EPGFormatEditor::loadFormatFile()
{
    // An empty name must stay empty: the folder would otherwise be taken for the file, and save
    // could no longer tell that a name is still needed.
    if (!m_formatFile.isEmpty())
        m_formatFile = fullFormatFile();
    const QString path = m_formatFile;
    // Leaves before anything is cleared, so pieces, title and Save button stay as they were.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        MessageBox::error(this, tr("Error"), tr("ERROR: File does not exist: ") + path);
        return;
    }
    // Without this the new file's pieces would be added to the old ones. Save is enabled here if
    // pieces were removed, and only a successful load disables it again.
    if (m_infoGroupsTree->clearPieces())
        markChanged();
    try {
        const FormatFile file = FormatFile::load(path.toStdString());
        for (int place = 0; place < kPlaceCount; ++place)
            for (const std::uint16_t id : file.m_places[static_cast<std::size_t>(place)])
                if (editorItemName(id))
                    m_infoGroupsTree->addPiece(place, id);
        for (const auto& [name, value] : file.m_settings)
            if (!m_pages->setEntry(QString::fromStdString(name), QString::fromStdString(value)))
                throw std::runtime_error(std::string("not an integer: ").append(name).append("=").append(value));
    } catch (const std::exception&) {
        setWindowTitle(tr("EPG Format Editor") + " - ??");
        MessageBox::error(this, tr("Error"), tr("Error in file: ") + path);
        updatePreview();
        return;
    }
    setWindowTitle(tr("EPG Format Editor") + " - " + QFileInfo(path).fileName());
    // Has to follow the filling of tree and pages, since clearing the old pieces may have enabled
    // the button.
    m_saveButton->setEnabled(false);
    m_diskFile = path;
    m_diskContents = readContents(path);
    updatePreview();
}

bool EPGFormatEditor::save()
{
    if (m_formatFile.isEmpty()) {
        saveAs();
        // saveAs returns nothing, so the outcome is read from the button: a successful write
        // disables it, a cancelled dialog leaves it alone.
        return !m_saveButton->isEnabled();
    }
    return writeFormatFile(true);
}

bool EPGFormatEditor::writeFormatFile(bool askIfChangedOnDisk)
{
    // Compares the file name alone, ignoring case, so "default.XML" is refused in any folder.
    if (QFileInfo(m_formatFile).fileName().compare("Default.xml", Qt::CaseInsensitive) == 0) {
        MessageBox::error(this, tr("Error"), tr("Please do not overwrite Default.xml"));
        return false;
    }
    const QString path = fullFormatFile();
    if (askIfChangedOnDisk && path == m_diskFile) {
        const std::optional<QByteArray> now = readContents(path);
        // Asks only if the file can be read and differs from the remembered bytes. A file deleted
        // meanwhile is written anew without a question; one whose earlier contents could not be
        // read counts as changed.
        if (now && now != m_diskContents &&
            MessageBox::warning(this, tr("Warning"),
                                tr("File ") + path + tr(" was changed on disk since it was loaded. Overwrite?"),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return false;
    }
    // On failure the function returns before the remembered path and contents are touched, and
    // Save stays enabled for another try.
    try {
        toFormatFile().save(path.toStdString());
    } catch (const std::exception& e) {
        MessageBox::error(this, tr("Error"), domainMessageText(e.what()));
        return false;
    }
    m_formatFile = path;
    m_diskFile = path;
    // Takes a new snapshot, or the next save would mistake this write for a change made by someone
    // else.
    m_diskContents = readContents(path);
    m_saveButton->setEnabled(false);
    return true;
}

void EPGFormatEditor::saveAs()
{
    QString chosen = FileDialog::getSaveFileName(this, tr("Save EPG Format file as"), formatsFolder(), kFilter);
    if (chosen.isEmpty())
        return;
    const QFileInfo info(chosen);
    // Forces the .xml ending by replacing the last extension: "News" and "News.txt" both become
    // "News.xml", and "News.v2.xml" stays as it is. The existence check comes after this because
    // the final name can differ from the chosen one.
    chosen = info.path() + "/" + info.completeBaseName() + ".xml";
    if (QFileInfo::exists(chosen) &&
        MessageBox::warning(this, tr("Warning"), tr("File ") + chosen + tr(" exists! Overwrite?"),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    m_formatFile = chosen;
    // Passes false because overwriting has just been confirmed. The title changes only once the
    // file is written.
    if (writeFormatFile(false))
        setWindowTitle(tr("EPG Format Editor") + " - " + QFileInfo(chosen).fileName());
}

void EPGFormatEditor::openFile()
{
    // Asked before the file dialog opens. Cancelling either one leaves the current format and its
    // name untouched.
    if (m_saveButton->isEnabled() &&
        MessageBox::question(this, tr("Confirm"), tr("Changes are not saved!!! Load anyway?"),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    const QString chosen = FileDialog::getOpenFileName(this, tr("Open EPG Format file"), formatsFolder(), kFilter);
    if (chosen.isEmpty())
        return;
    m_formatFile = chosen;
    loadFormatFile();
}

void EPGFormatEditor::deleteAllSubnodes()
{
    if (MessageBox::warning(this, tr("Warning"), tr("Delete all subnodes. Are you sure?"),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
        return;
    // An already empty tree does not count as a change.
    if (m_infoGroupsTree->clearPieces())
        markChanged();
}

// QDialog's close event calls reject and stays open if the dialog is still visible afterwards, so
// returning early here is enough to keep the window.
void EPGFormatEditor::reject()
{
    if (m_saveButton->isEnabled() &&
        MessageBox::question(this, tr("Confirm"), tr("Changes are not saved!!! Exit anyway?"),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    QDialog::reject();
}

void showEPGFormatEditor(QWidget* parent, const QString& formatFile, const JobSettings* job, const QString& xmltvFile)
{
    EPGFormatEditor editor(parent);
    editor.setFormatFile(formatFile);
    if (job)
        editor.setPreviewJob(*job, xmltvFile);
    // Blocks until the dialog closes. Showing it triggers the load, so name and job have to be set
    // above; without a job, xmltvFile is not used.
    editor.exec();
}

} // namespace orvex::ui
