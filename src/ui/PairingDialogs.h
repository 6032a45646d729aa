#pragma once

// Classes here still expose data members; remove this pair once they are private.
// NOLINTBEGIN(misc-non-private-member-variables-in-classes)

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace orvex {
struct TChannelPair;
struct TDVBVChannel;
struct TXMLTVChannel;
} // namespace orvex

namespace orvex::ui {

enum class TAskAnswer { Yes, No, Stop, Ignore, Timings };

// The pair and unpair question: the two channels' full names and the answer buttons of its use.
class TfrmAskPair : public QDialog {
    Q_OBJECT
public:
    // Manual: "&Yes"/"&No", Escape answers No. ManualWithTimings adds "&Timings...". AutoPair: "&Yes", "&No",
    // "&Stop!", "&Ignore" and "&Help".
    enum class TMode { Manual, ManualWithTimings, AutoPair };

    TfrmAskPair(const QString& caption, const TXMLTVChannel& xmltv, const TDVBVChannel& dvbv, TMode mode,
                QWidget* parent = nullptr);

    TAskAnswer Answer() const { return FAnswer; }
    // Shows the question modally and returns the answer (No when it is closed).
    static TAskAnswer Ask(QWidget* parent, const QString& caption, const TXMLTVChannel& xmltv, const TDVBVChannel& dvbv,
                          TMode mode);

    QLabel* lblXMLTV = nullptr;
    QLabel* lblDVBV = nullptr;
    QPushButton* btnYes = nullptr;
    QPushButton* btnNo = nullptr;
    QPushButton* btnStop = nullptr;
    QPushButton* btnIgnore = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnTimings = nullptr;

private:
    void Finish(TAskAnswer answer);

    TAskAnswer FAnswer = TAskAnswer::No;
};

// The timings of one pair: an adjustment in minutes, then optionally a daily window. "&OK" writes them into the
// pair; an adjustment that is not an integer is reported and nothing is changed.
class TfrmTimeShare : public QDialog {
    Q_OBJECT
public:
    TfrmTimeShare(TChannelPair& pair, const TXMLTVChannel& xmltv, const TDVBVChannel& dvbv, QWidget* parent = nullptr);

    QLabel* lblXMLTV = nullptr;
    QLabel* lblDVBV = nullptr;
    QLineEdit* edtAdjustMinutes = nullptr;
    QCheckBox* cbUseTimeInterval = nullptr;
    QTimeEdit* tpFrom = nullptr;
    QTimeEdit* tpTo = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;

private:
    void btnOKClick();
    void UpdateTimeFields();

    TChannelPair& FPair;
};

// "Do NOT Show (DVBV tree)": the ten hide bits of the DVBViewer tree. The six kind boxes open with the current
// bits, the four "Currently" boxes unchecked.
class TfrmDVBVHideFilter : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDVBVHideFilter(std::uint16_t filter, QWidget* parent = nullptr);
    std::uint16_t Filter() const;
    QCheckBox* Boxes[10] = {};
};

// "Do NOT Show (XMLTV tree)": bits 6 to 9 of the XMLTV tree, all opening unchecked.
class TfrmXMLTVHideFilter : public QDialog {
    Q_OBJECT
public:
    explicit TfrmXMLTVHideFilter(QWidget* parent = nullptr);
    std::uint16_t Filter() const;
    QCheckBox* Boxes[4] = {};
};

} // namespace orvex::ui
// NOLINTEND(misc-non-private-member-variables-in-classes)
