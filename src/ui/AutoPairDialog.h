#pragma once

#include <QDialog>

#include "pairing/AutoPair.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvex::ui {

// "Auto Pair Match/Search Criteria": the passes, their questions and the name rules of one auto-pair session,
// opening with the defaults. "&Go!" accepts only valid character counts ("Not a legal number" otherwise). Instead of
// the five passes the user may choose best match, whose proposals are reviewed in a table. Tests
// find the controls by their object names (the member names without "m_").
class AutoPairDialog : public QDialog {
    Q_OBJECT
public:
    explicit AutoPairDialog(QWidget* parent = nullptr);

    AutoPairCriteria criteria() const;
    // Best match with a review table instead of the five passes and their questions.
    bool bestMatchChosen() const;

private:
    void startAutoPair();
    void methodChosen();

    QGroupBox* m_passes = nullptr;
    QRadioButton* m_fivePasses = nullptr;
    QRadioButton* m_bestMatch = nullptr;
    QCheckBox* m_exactMatch = nullptr;
    QCheckBox* m_xinD = nullptr;
    QCheckBox* m_dinX = nullptr;
    QCheckBox* m_matchFirst = nullptr;
    QLineEdit* m_firstChars = nullptr;
    QCheckBox* m_matchAny = nullptr;
    QLineEdit* m_anyChars = nullptr;
    QCheckBox* m_askE = nullptr;
    QCheckBox* m_askX = nullptr;
    QCheckBox* m_askD = nullptr;
    QCheckBox* m_askF = nullptr;
    QCheckBox* m_askA = nullptr;
    QCheckBox* m_searchEpgSharing = nullptr;
    QCheckBox* m_searchTimeSharing = nullptr;
    QCheckBox* m_ignoreSpaces = nullptr;
    QCheckBox* m_ignoreCase = nullptr;
    QPushButton* m_goButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_helpButton = nullptr;
};

} // namespace orvex::ui
