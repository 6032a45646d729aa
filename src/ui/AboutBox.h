#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace orvex::ui {

// The modal about box: program icon, product title, version and the credits of the XML libraries. A link opens
// in the desktop's web browser. Its labels and its button are named (objectName) after their members.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

private:
    QLabel* m_productLabel = nullptr;
    QLabel* m_versionLabel = nullptr;
    QLabel* m_webPageLabel = nullptr;
    QLabel* m_thirdPartyLabel = nullptr;
    QPushButton* m_okButton = nullptr;
};

} // namespace orvex::ui
