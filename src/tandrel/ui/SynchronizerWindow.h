#pragma once

#include "tandrel/MessageBox.h"
#include "tandrel/TandrelSettings.h"

#include <QWidget>

#include <string>

class QPushButton;
class QTextEdit;

namespace orvex::tandrel {

// Tandrel's window when it is started without folders: its documentation and the options.
class SynchronizerWindow : public QWidget {
    Q_OBJECT
public:
    // documentationFile: the full name of Tandrel.rtf, which the program finds among its shipped files.
    SynchronizerWindow(TandrelSettings& settings, IMessageBox& messageBox, std::string documentationFile,
                       QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void formShow();
    void showOptions();

    TandrelSettings& m_settings;
    IMessageBox& m_messageBox;
    std::string m_documentationFile;
    QTextEdit* m_documentation = nullptr;
    QPushButton* m_exitButton = nullptr;
    QPushButton* m_optionsButton = nullptr;
};

// The documentation view's content: the RTF file as rich text, or a note that names the missing file. On a German
// interface the German edition beside it (Tandrel_de.rtf for Tandrel.rtf) when there is one.
QString documentationHtml(const std::string& fileName);

} // namespace orvex::tandrel
