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
struct TFormatFile;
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
    void setFormatFile(const QString& file) { FormatFile = file; }
    const QString& formatFile() const { return FormatFile; }

    // The job whose language file, switches and XMLTV file (a full path) the preview uses; without a call: the
    // job defaults and the built-in sample. Takes effect when the window is shown.
    void SetPreviewJob(const TJobSettings& job, const QString& xmltvFile);

    // Loads FormatFile; reports a missing or damaged file in a message box.
    void LoadFormatFile();
    // "&Save": false when nothing was written.
    bool Save();
    void SaveAs();
    void OpenFile();
    // The format as the window shows it, in the layout of a saved file.
    TFormatFile ToFormatFile() const;

    // Asks before closing with unsaved changes (the close box, Escape and "E&xit" all come here).
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void MarkChanged();
    void UpdatePreview();
    void ShowPageOf(int id);
    // The full path of FormatFile.
    QString FullFormatFile() const;
    // Writes the format to FormatFile; askIfChangedOnDisk: ask first when the file changed since it was loaded.
    bool WriteFormatFile(bool askIfChangedOnDisk);
    void DeleteAllSubnodes();
    void nameParts();

    QString FormatFile;
    QGroupBox* GroupBox1 = nullptr;
    InfoList* m_infoList = nullptr;
    QGroupBox* m_whereToDisplayGroup = nullptr;
    PlacesTree* m_infoGroupsTree = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QLabel* m_pageLabel = nullptr;
    EPGFormatPages* m_pages = nullptr;
    EPGFormatPreviewPane* Preview = nullptr;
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
    TJobSettings m_previewJob;
    QString m_previewXmltvFile;
    // The file's contents as loaded or last saved, to notice changes made by others.
    std::optional<QByteArray> m_diskContents;
    QString m_diskFile;
};

// Opens the editor modally on formatFile (a bare name lies in the EPG formats folder). With a job, the preview
// formats with the job's language file and switches and shows programmes of xmltvFile (a full path) when it
// exists; without, English.xml and the built-in sample.
void ShowEPGFormatEditor(QWidget* parent, const QString& formatFile, const TJobSettings* job = nullptr,
                         const QString& xmltvFile = {});

} // namespace orvex::ui
