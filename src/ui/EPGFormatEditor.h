#pragma once

// Classes here still expose data members; remove this pair once they are private.
// NOLINTBEGIN(misc-non-private-member-variables-in-classes)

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
class TStrStrings;
}

namespace orvex::ui {

class TEPGFormatPages;
class TEPGFormatPreviewPane;
class TInfoList;
class TPlacesTree;

// The EPG format editor: the pieces of information, the 16 places into which they are dragged, one page of display
// options per piece, and a live preview of the programme texts. Unsaved changes are shown by "&Save" being enabled.
class TfrmEPGFormat : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEPGFormat(QWidget* parent = nullptr);
    ~TfrmEPGFormat() override;

    // The file being edited; a bare name lies in the EPG formats folder. Set before the window is shown.
    QString FormatFile;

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
    TStrStrings ToStore() const;

    QGroupBox* GroupBox1 = nullptr;
    TInfoList* lbInfo = nullptr;
    QGroupBox* gbWhereToDisplay = nullptr;
    TPlacesTree* tvInfoGroups = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QLabel* lblPage = nullptr;
    TEPGFormatPages* pcHowToDisplay = nullptr;
    TEPGFormatPreviewPane* Preview = nullptr;
    QPushButton* btnOpen = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnSaveAs = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnExit = nullptr;
    QMenu* pmWhereToDisplay = nullptr;
    QAction* actExpandTree = nullptr;
    QAction* actCollapseTree = nullptr;
    QAction* actDeleteAll = nullptr;
    QAction* actDeleteFocused = nullptr;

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

    bool FShown = false;
    TJobSettings FPreviewJob;
    QString FPreviewXMLTVFile;
    // The file's contents as loaded or last saved, to notice changes made by others.
    std::optional<QByteArray> FDiskContents;
    QString FDiskFile;
};

// Opens the editor modally on formatFile (a bare name lies in the EPG formats folder). With a job, the preview
// formats with the job's language file and switches and shows programmes of xmltvFile (a full path) when it
// exists; without, English.xml and the built-in sample.
void ShowEPGFormatEditor(QWidget* parent, const QString& formatFile, const TJobSettings* job = nullptr,
                         const QString& xmltvFile = {});

} // namespace orvex::ui
// NOLINTEND(misc-non-private-member-variables-in-classes)
