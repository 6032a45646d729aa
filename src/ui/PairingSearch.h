#pragma once

// Classes here still expose data members; remove this pair once they are private.
// NOLINTBEGIN(misc-non-private-member-variables-in-classes)

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace orvex::ui {

class TfrmPairing;
struct TPairingNode;

// "DVBViewer Channel Search": searches the DVBViewer tree by name, steps through the XMLTV channels and pairs
// the hit with the XMLTV channel it remembers. Hiding it forgets the hit.
class TfrmDVBVSearch : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDVBVSearch(TfrmPairing& window, QWidget* parent = nullptr);

    QLineEdit* edtSearch = nullptr;
    QPushButton* btnPrev = nullptr;
    QPushButton* btnNext = nullptr;
    QCheckBox* cbIgnoreSpaces = nullptr;
    QCheckBox* cbIgnoreCase = nullptr;
    QLabel* lblDVBV = nullptr;
    QLabel* lblXMLTV = nullptr;
    QPushButton* btnPAIR = nullptr;
    QPushButton* btnPrevUnpairedXMLTV = nullptr;
    QPushButton* btnNextUnpairedXMLTV = nullptr;
    QPushButton* btnPrevXMLTV = nullptr;
    QPushButton* btnNextXMLTV = nullptr;
    QPushButton* btnOK = nullptr;

protected:
    // The Pairing Search variant builds the same dialog with its own search and hit captions.
    TfrmDVBVSearch(TfrmPairing& window, const QString& title, const QString& searchCaption, const QString& hitCaption,
                   QWidget* parent);
    virtual void RefreshControls();
    virtual void SearchTextChanged();
    void hideEvent(QHideEvent* event) override;
    void SetXMLTVNode(TPairingNode* node);

    TfrmPairing& FPF;
    TPairingNode* xTN = nullptr;
    TPairingNode* dTN = nullptr;
    QVBoxLayout* FXMLTVPanel = nullptr;

private:
    void RefreshUnpairedButtons();
};

// "Pairing Search": the DVBViewer search plus an XMLTV search in the XMLTV panel.
class TfrmPairSearch final : public TfrmDVBVSearch {
    Q_OBJECT
public:
    explicit TfrmPairSearch(TfrmPairing& window, QWidget* parent = nullptr);

    QLineEdit* edtXMLTVSearch = nullptr;
    QCheckBox* chbAutoPaste = nullptr;
    QPushButton* btnPrevMatch = nullptr;
    QPushButton* btnNextMatch = nullptr;
    QPushButton* btnHelp = nullptr;

protected:
    void RefreshControls() override;
    void SearchTextChanged() override;

private:
    void XMLTVSearchChanged();
    void XMLTVSearch(bool forward);
};

// "XMLTV Channel Search": moves the current XMLTV channel to the next or previous one whose name matches.
class TfrmXMLTVSearch final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmXMLTVSearch(TfrmPairing& window, QWidget* parent = nullptr);

    QLineEdit* edtSearch = nullptr;
    QLabel* lblXMLTV = nullptr;
    QCheckBox* cbIgnoreSpaces = nullptr;
    QCheckBox* cbIgnoreCase = nullptr;
    QPushButton* btnPrev = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnOK = nullptr;

private:
    void Search(bool fromFirst, bool forward);
    void RefreshControls();

    TfrmPairing& FPF;
};

} // namespace orvex::ui
// NOLINTEND(misc-non-private-member-variables-in-classes)
