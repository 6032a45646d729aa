#pragma once

// Classes here still expose data members; remove this pair once they are private.
// NOLINTBEGIN(misc-non-private-member-variables-in-classes)

#include <QDialog>

#include <optional>

#include "core/Jobs.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvex::ui {

// The modal job editor: one job's files, grabber and import settings. "&OK" stays disabled until the first change
// and closes only after the close check; EditedJob() then holds the values.
class TfrmEditJob : public QDialog {
    Q_OBJECT
public:
    // Opens filled with job; a default TJob is a new job.
    explicit TfrmEditJob(const TJob& job, QWidget* parent = nullptr);

    // The job as the controls hold it: XMLTV data and grabber through MakeDataRelative, time-zone minutes 0 and
    // maximum duration 180 when their text is not an integer.
    TJob EditedJob() const;

    // Runs the editor modally; the edited job on OK, nothing on Cancel.
    static std::optional<TJob> Edit(const TJob& job, QWidget* parent = nullptr);

    QLineEdit* edtXMLTVData = nullptr;
    QPushButton* btnXMLTVData = nullptr;
    QLineEdit* edtGrabber = nullptr;
    QPushButton* btnGrabber = nullptr;
    QLineEdit* edtParameters = nullptr;
    QLineEdit* edtWorkingDirectory = nullptr;
    QPushButton* btnWorkingDirectory = nullptr;
    QGroupBox* rgXMLTVEngine = nullptr;
    QButtonGroup* XMLTVEngineButtons = nullptr;
    QCheckBox* cbStrictXML = nullptr;
    QCheckBox* cbUsePCTimeZone = nullptr;
    QLineEdit* edtFormatFile = nullptr;
    QPushButton* btnFormatFile = nullptr;
    QLineEdit* edtFormatLanguageFile = nullptr;
    QPushButton* btnFormatLanguageFile = nullptr;
    QGroupBox* gbStopTimes = nullptr;
    QCheckBox* cbCalculateMissingStopTimes = nullptr;
    QCheckBox* cbMaxDurationIs = nullptr;
    QLineEdit* edtMaxDuration = nullptr;
    QLineEdit* edtTimezoneMinutes = nullptr;
    QGroupBox* gbLanguageSelect = nullptr;
    QCheckBox* cbTitleSelect = nullptr;
    QCheckBox* cbSubtitleSelect = nullptr;
    QCheckBox* cbDescriptionSelect = nullptr;
    QComboBox* cbxSubtitleMove = nullptr;
    QPushButton* btnFormatEditor = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;

signals:
    // "&EPG Format Editor..." was pressed; whoever opens the format editor connects here and opens it modally
    // for formatFile (a name in the EPG formats folder).
    void FormatEditorRequested(const QString& formatFile);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void Fill(const TJob& job);
    void ConnectChanges();
    void FieldChanged();
    void UpdateEnabled();
    // False, after telling the user and focusing the field, when the job cannot be saved as it stands.
    bool CloseCheck();
    void btnOKClick();
    void btnXMLTVDataClick();
    void btnGrabberClick();
    void btnWorkingDirectoryClick();
    void btnFormatFileClick();
    void btnFormatLanguageFileClick();

    bool FChanged = false;
    QList<QWidget*> FImportLabels;
};

} // namespace orvex::ui
// NOLINTEND(misc-non-private-member-variables-in-classes)
