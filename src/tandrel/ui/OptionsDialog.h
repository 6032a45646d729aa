#pragma once

// Classes here still expose data members; remove this pair once they are private.
// NOLINTBEGIN(misc-non-private-member-variables-in-classes)

#include "tandrel/MessageBox.h"
#include "tandrel/TandrelSettings.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace orvex::tandrel {

// The "Options" dialog: reads Tandrel.ini of the working directory when shown and writes it on "&OK".
class TfrmOptions : public QDialog {
    Q_OBJECT
public:
    TfrmOptions(TTandrelSettings& settings, IMessageBox& messageBox, QWidget* parent = nullptr);

    QButtonGroup* rgChannelNameLogMode = nullptr;
    QGroupBox* gbEPGFlags = nullptr;
    QLineEdit* edtDefaultEpgFlags = nullptr;
    QLineEdit* edtExternalEpgFlags = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void SomethingChanged();
    void btnOKClick();

    TTandrelSettings& FSettings;
    IMessageBox& FMessageBox;
    bool FLoading = false;
};

} // namespace orvex::tandrel
// NOLINTEND(misc-non-private-member-variables-in-classes)
