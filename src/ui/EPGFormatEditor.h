#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <optional>

#include "core/Jobs.h"

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;

namespace orvex {
struct FormatFile;
}

namespace orvex::ui {

class EPGFormatPages;
class EPGFormatPreviewPane;
class InfoList;
class PlacesTree;

// The EPG format editor: the pieces of information, the 16 places into which they are dragged, one page of display
// options per piece, and a live preview of the programme texts. Unsaved changes are shown by "&Save" being enabled.
// Its parts are named (objectName) after their members: "infoList", "infoGroupsTree", "preview", "saveButton",
// "deleteAllAction" and so on.
class EPGFormatEditor : public QDialog {
    Q_OBJECT
public:
    explicit EPGFormatEditor(QWidget* parent = nullptr);
    ~EPGFormatEditor() override;

    // The file being edited; a bare name lies in the EPG formats folder. Set before the window is shown.
    void setFormatFile(const QString& file) { m_formatFile = file; }
    const QString& formatFile() const { return m_formatFile; }

    // The job whose language file, switches and XMLTV file (a full path) the preview uses; without a call: the
    // job defaults and the built-in sample. Takes effect when the window is shown.
    void setPreviewJob(const JobSettings& job, const QString& xmltvFile);

    // Loads FormatFile; reports a missing or damaged file in a message box.
    void loadFormatFile();
    // "&Save": false when nothing was written.
    bool save();
    void saveAs();
    void openFile();
    // The format as the window shows it, in the layout of a saved file.
    FormatFile toFormatFile() const;

    // Asks before closing with unsaved changes (the close box, Escape and "E&xit" all come here).
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void markChanged();
    void updatePreview();
    void showPageOf(int id);
    // The full path of FormatFile.
    QString fullFormatFile() const;
    // Writes the format to FormatFile; askIfChangedOnDisk: ask first when the file changed since it was loaded.
    bool writeFormatFile(bool askIfChangedOnDisk);
    void deleteAllSubnodes();
    void nameParts();

    QString m_formatFile;
    QGroupBox* m_groupBox1 = nullptr;
    InfoList* m_infoList = nullptr;
    QGroupBox* m_whereToDisplayGroup = nullptr;
    PlacesTree* m_infoGroupsTree = nullptr;
    QGroupBox* m_groupBox3 = nullptr;
    QLabel* m_pageLabel = nullptr;
    EPGFormatPages* m_pages = nullptr;
    EPGFormatPreviewPane* m_preview = nullptr;
    QPushButton* m_openButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_saveAsButton = nullptr;
    QPushButton* m_helpButton = nullptr;
    QPushButton* m_exitButton = nullptr;
    QMenu* m_whereToDisplayMenu = nullptr;
    QAction* m_expandTreeAction = nullptr;
    QAction* m_collapseTreeAction = nullptr;
    QAction* m_deleteAllAction = nullptr;
    QAction* m_deleteFocusedAction = nullptr;
    bool m_shown = false;
    JobSettings m_previewJob;
    QString m_previewXmltvFile;
    // The file's contents as loaded or last saved, to notice changes made by others.
    std::optional<QByteArray> m_diskContents;
    QString m_diskFile;
};

// Opens the editor modally on formatFile (a bare name lies in the EPG formats folder). With a job, the preview
// formats with the job's language file and switches and shows programmes of xmltvFile (a full path) when it
// exists; without, English.xml and the built-in sample.
void showEPGFormatEditor(QWidget* parent, const QString& formatFile, const JobSettings* job = nullptr,
                         const QString& xmltvFile = {});

} // namespace orvex::ui
