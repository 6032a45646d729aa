#pragma once

#include <QDialog>

#include "pairing/AutoPair.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace orvex::ui {

// "Auto Pair Match/Search Criteria": the passes, their questions and the name rules of one auto-pair session,
// opening with the defaults. "&Go!" accepts only valid character counts ("Not a legal number" otherwise).
class TfrmAutoPairCriteria : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAutoPairCriteria(QWidget* parent = nullptr);

    TAutoPairCriteria Criteria() const;

    QCheckBox* cbExactMatch = nullptr;
    QCheckBox* cbXinD = nullptr;
    QCheckBox* cbDinX = nullptr;
    QCheckBox* cbMatchFirst = nullptr;
    QLineEdit* edtFirstChars = nullptr;
    QCheckBox* cbMatchAny = nullptr;
    QLineEdit* edtAnyChars = nullptr;
    QCheckBox* cbAskE = nullptr;
    QCheckBox* cbAskX = nullptr;
    QCheckBox* cbAskD = nullptr;
    QCheckBox* cbAskF = nullptr;
    QCheckBox* cbAskA = nullptr;
    QCheckBox* cbSearchEPGSharing = nullptr;
    QCheckBox* cbSearchTimeSharing = nullptr;
    QCheckBox* cbIgnoreSpaces = nullptr;
    QCheckBox* cbIgnoreCase = nullptr;
    QPushButton* btnGo = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;

private:
    void btnGoClick();
};

} // namespace orvex::ui
