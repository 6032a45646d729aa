#pragma once

#include "tandrel/MessageBox.h"
#include "tandrel/TandrelSettings.h"

#include <QWidget>

class QPushButton;
class QTextEdit;

namespace orvex::tandrel {

// Tandrel's window when it is started without folders: its documentation and the options.
class TfrmMain : public QWidget {
    Q_OBJECT
public:
    TfrmMain(TTandrelSettings& settings, IMessageBox& messageBox, QWidget* parent = nullptr);

    QTextEdit* reDocumentation = nullptr;
    QPushButton* btnExit = nullptr;
    QPushButton* btnOptions = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void btnOptionsClick();

    TTandrelSettings& FSettings;
    IMessageBox& FMessageBox;
};

// The documentation view's content: Tandrel.rtf of the working directory as rich text, or a note that it is missing.
QString DocumentationHtml(const std::string& fileName);

} // namespace orvex::tandrel
