#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace orvex::ui {

// The modal about box: program icon, product title, version and the credits of the XML libraries. A link opens
// in the desktop's web browser.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QLabel* lblProduct = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblWebPage = nullptr;
    QLabel* lblThirdParty = nullptr;
    QPushButton* btnOK = nullptr;
};

} // namespace orvex::ui
