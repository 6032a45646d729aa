/*
 * Declares a dialog that edits a settings object owned by its caller, reloading it on each show.
 */
#pragma once

#include "tandrel/MessageBox.h"
#include "tandrel/TandrelSettings.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace orvex::tandrel {

// The "Options" dialog: reads Tandrel.ini of the working directory when shown and writes it on "&OK".
class SynchronizerOptionsDialog : public QDialog {
    Q_OBJECT
public:
    SynchronizerOptionsDialog(TandrelSettings& settings, IMessageBox& messageBox, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void formShow();
    void somethingChanged();
    void storeAndClose();

    // Held by reference, like the message box, so both must outlive the dialog; edits are visible
    // to the caller at once.
    TandrelSettings& m_settings;
    IMessageBox& m_messageBox;
    // True only while formShow fills the widgets; somethingChanged ignores signals meanwhile.
    bool m_loading = false;
    QButtonGroup* m_channelNameLogMode = nullptr;
    QGroupBox* m_epgFlagsGroup = nullptr;
    QLineEdit* m_defaultEpgFlags = nullptr;
    QLineEdit* m_externalEpgFlags = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

} // namespace orvex::tandrel
