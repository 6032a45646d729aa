#pragma once

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace orvex {
struct ChannelPair;
struct DVBVChannel;
struct XMLTVChannel;
} // namespace orvex

namespace orvex::ui {

enum class AskAnswer { Yes, No, Stop, Ignore, Timings };

// The pair and unpair question: the two channels' full names and the answer buttons of its use. The dialogs here
// name their controls for tests after the members without "m_".
class AskPairDialog : public QDialog {
    Q_OBJECT
public:
    // Manual: "&Yes"/"&No", Escape answers No. ManualWithTimings adds "&Timings...". AutoPair: "&Yes", "&No",
    // "&Stop!", "&Ignore" and "&Help".
    enum class Mode { Manual, ManualWithTimings, AutoPair };

    AskPairDialog(const QString& caption, const XMLTVChannel& xmltv, const DVBVChannel& dvbv, Mode mode,
                  QWidget* parent = nullptr);

    AskAnswer answer() const { return m_answer; }
    // Shows the question modally and returns the answer (No when it is closed).
    static AskAnswer ask(QWidget* parent, const QString& caption, const XMLTVChannel& xmltv, const DVBVChannel& dvbv,
                         Mode mode);

private:
    void finish(AskAnswer answer);

    AskAnswer m_answer = AskAnswer::No;

    QLabel* m_xmltvLabel = nullptr;
    QLabel* m_dvbViewerLabel = nullptr;
    QPushButton* m_yesButton = nullptr;
    QPushButton* m_noButton = nullptr;
    QPushButton* m_stopButton = nullptr;
    QPushButton* m_ignoreButton = nullptr;
    QPushButton* m_helpButton = nullptr;
    QPushButton* m_timingsButton = nullptr;
};

// The timings of one pair: an adjustment in minutes, then optionally a daily window. "&OK" writes them into the
// pair; an adjustment that is not an integer is reported and nothing is changed.
class TimeShareDialog : public QDialog {
    Q_OBJECT
public:
    TimeShareDialog(ChannelPair& pair, const XMLTVChannel& xmltv, const DVBVChannel& dvbv, QWidget* parent = nullptr);

private:
    void storeAndClose();
    void updateTimeFields();

    ChannelPair& m_pair;

    QLabel* m_xmltvLabel = nullptr;
    QLabel* m_dvbViewerLabel = nullptr;
    QLineEdit* m_adjustMinutes = nullptr;
    QCheckBox* m_useTimeInterval = nullptr;
    QTimeEdit* m_from = nullptr;
    QTimeEdit* m_to = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_helpButton = nullptr;
};

// "Do NOT Show (DVBV tree)": the ten hide bits of the DVBViewer tree. The six kind boxes open with the current
// bits, the four "Currently" boxes unchecked. The box of bit n has the object name "hideBit<n>".
class ChannelHideFilterDialog : public QDialog {
    Q_OBJECT
public:
    explicit ChannelHideFilterDialog(std::uint16_t filter, QWidget* parent = nullptr);
    std::uint16_t filter() const;

private:
    QCheckBox* m_boxes[10] = {};
};

// "Do NOT Show (XMLTV tree)": bits 6 to 9 of the XMLTV tree, all opening unchecked.
class XmltvHideFilterDialog : public QDialog {
    Q_OBJECT
public:
    explicit XmltvHideFilterDialog(QWidget* parent = nullptr);
    std::uint16_t filter() const;

private:
    QCheckBox* m_boxes[4] = {};
};

} // namespace orvex::ui
