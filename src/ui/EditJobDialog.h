#pragma once

#include <QDialog>

#include <optional>

#include "core/Jobs.h"
#include "import/GuideLanguages.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvex::ui {

// The modal job editor: one job's files, grabber and import settings. "&OK" stays disabled until the first change
// and closes only after the close check; editedJob() then holds the values. Tests find the controls by their object
// names (the member names without "m_").
class EditJobDialog : public QDialog {
    Q_OBJECT
public:
    // Opens filled with job; a default Job is a new job.
    explicit EditJobDialog(const Job& job, QWidget* parent = nullptr);

    // The job as the controls hold it: XMLTV data and grabber through MakeDataRelative, time-zone minutes 0 and
    // maximum duration 180 when their text is not an integer.
    Job editedJob() const;

    // Runs the editor modally; the edited job on OK, nothing on Cancel.
    static std::optional<Job> edit(const Job& job, QWidget* parent = nullptr);

signals:
    // "&EPG Format Editor..." was pressed; whoever opens the format editor connects here and opens it modally
    // for formatFile (a name in the EPG formats folder).
    void formatEditorRequested(const QString& formatFile);
    // The languages of the XMLTV file's first programmes were read and the format-language hint shows what they say.
    void guideLanguagesSampled();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void nameControls();
    void connectButtons();
    void fill(const Job& job);
    void connectChanges();
    void fieldChanged();
    void updateEnabled();
    // False, after telling the user and focusing the field, when the job cannot be saved as it stands.
    bool closeCheck();
    void storeAndClose();
    void chooseXmltvData();
    void chooseGrabber();
    void chooseWorkingDirectory();
    void chooseFormatFile();
    void chooseFormatLanguageFile();
    // Reads the languages of the first programmes of the XMLTV file on a worker; the hint follows when done.
    void sampleGuideLanguages();
    void updateLanguageHint();

    bool m_changed = false;
    GuideLanguageCounts m_guideLanguages;
    std::vector<LanguageFile> m_languageFiles;
    int m_sampleGeneration = 0; // only the latest sample's result is used
    QList<QWidget*> m_importLabels;

    QLineEdit* m_xmltvData = nullptr;
    QPushButton* m_xmltvDataButton = nullptr;
    QLineEdit* m_grabber = nullptr;
    QPushButton* m_grabberButton = nullptr;
    QLineEdit* m_parameters = nullptr;
    QLineEdit* m_workingDirectory = nullptr;
    QPushButton* m_workingDirectoryButton = nullptr;
    QGroupBox* m_xmltvEngine = nullptr;
    QButtonGroup* m_xmltvEngineButtons = nullptr;
    QCheckBox* m_strictXml = nullptr;
    QCheckBox* m_usePcTimeZone = nullptr;
    QLineEdit* m_formatFile = nullptr;
    QPushButton* m_formatFileButton = nullptr;
    QLineEdit* m_formatLanguageFile = nullptr;
    QPushButton* m_formatLanguageFileButton = nullptr;
    QGroupBox* m_stopTimesGroup = nullptr;
    QCheckBox* m_calculateMissingStopTimes = nullptr;
    QCheckBox* m_maxDurationIs = nullptr;
    QLineEdit* m_maxDuration = nullptr;
    QLineEdit* m_timezoneMinutes = nullptr;
    QGroupBox* m_languageSelectGroup = nullptr;
    QCheckBox* m_titleSelect = nullptr;
    QCheckBox* m_subtitleSelect = nullptr;
    QCheckBox* m_descriptionSelect = nullptr;
    QComboBox* m_subtitleMove = nullptr;
    QPushButton* m_formatEditorButton = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_helpButton = nullptr;
    // Points to the format language that fits the guide's programmes; hidden while the job's fits or none is known.
    QLabel* m_languageHint = nullptr;
};

} // namespace orvex::ui
