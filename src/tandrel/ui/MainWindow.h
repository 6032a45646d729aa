#pragma once

// Classes here still expose data members; remove this pair once they are private.
// NOLINTBEGIN(misc-non-private-member-variables-in-classes)

#include "tandrel/MessageBox.h"
#include "tandrel/TandrelSettings.h"

#include <QWidget>

#include <string>

class QPushButton;
class QTextEdit;

namespace orvex::tandrel {

// Tandrel's window when it is started without folders: its documentation and the options.
class TfrmMain : public QWidget {
    Q_OBJECT
public:
    // documentationFile: the full name of Tandrel.rtf, which the program finds among its shipped files.
    TfrmMain(TTandrelSettings& settings, IMessageBox& messageBox, std::string documentationFile,
             QWidget* parent = nullptr);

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
    std::string FDocumentationFile;
};

// The documentation view's content: the RTF file as rich text, or a note that names the missing file.
QString DocumentationHtml(const std::string& fileName);

} // namespace orvex::tandrel
// NOLINTEND(misc-non-private-member-variables-in-classes)
