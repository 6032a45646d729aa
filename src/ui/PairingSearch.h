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

class PairingWindow;
struct PairingNode;

// "DVBViewer Channel Search": searches the DVBViewer tree by name, steps through the XMLTV channels and pairs
// the hit with the XMLTV channel it remembers. Hiding it forgets the hit.
class ChannelSearchDialog : public QDialog {
    Q_OBJECT
public:
    explicit ChannelSearchDialog(PairingWindow& window, QWidget* parent = nullptr);

    QLineEdit* m_search = nullptr;
    QPushButton* m_prevButton = nullptr;
    QPushButton* m_nextButton = nullptr;
    QCheckBox* m_ignoreSpaces = nullptr;
    QCheckBox* m_ignoreCase = nullptr;
    QLabel* m_dvbViewerLabel = nullptr;
    QLabel* m_xmltvLabel = nullptr;
    QPushButton* m_pairButton = nullptr;
    QPushButton* m_prevUnpairedXmltvButton = nullptr;
    QPushButton* m_nextUnpairedXmltvButton = nullptr;
    QPushButton* m_prevXmltvButton = nullptr;
    QPushButton* m_nextXmltvButton = nullptr;
    QPushButton* m_okButton = nullptr;
    // Says which search found nothing; hidden while every search has a hit.
    QLabel* m_noHitLabel = nullptr;

protected:
    // The Pairing Search variant builds the same dialog with its own search and hit captions.
    ChannelSearchDialog(PairingWindow& window, const QString& title, const QString& searchCaption,
                        const QString& hitCaption, QWidget* parent);
    virtual void RefreshControls();
    virtual void SearchTextChanged();
    void hideEvent(QHideEvent* event) override;
    void SetXMLTVNode(PairingNode* node);
    // Shows the searches without a hit: the DVBViewer search's and, when given, the XMLTV search's text.
    void ShowNoHits(const QString& xmltvText = {});

    PairingWindow& m_pairingWindow;
    PairingNode* m_xmltvNode = nullptr;
    PairingNode* m_dvbViewerNode = nullptr;
    QVBoxLayout* m_xmltvPanel = nullptr;

private:
    void RefreshUnpairedButtons();
};

// "Pairing Search": the DVBViewer search plus an XMLTV search in the XMLTV panel.
class PairSearchDialog final : public ChannelSearchDialog {
    Q_OBJECT
public:
    explicit PairSearchDialog(PairingWindow& window, QWidget* parent = nullptr);

    QLineEdit* m_xmltvSearch = nullptr;
    QCheckBox* m_autoPaste = nullptr;
    QPushButton* m_prevMatchButton = nullptr;
    QPushButton* m_nextMatchButton = nullptr;
    QPushButton* m_helpButton = nullptr;

protected:
    void RefreshControls() override;
    void SearchTextChanged() override;

private:
    void XMLTVSearchChanged();
    void XMLTVSearch(bool forward);
};

// "XMLTV Channel Search": moves the current XMLTV channel to the next or previous one whose name matches.
class XmltvSearchDialog final : public QDialog {
    Q_OBJECT
public:
    explicit XmltvSearchDialog(PairingWindow& window, QWidget* parent = nullptr);

    QLineEdit* m_search = nullptr;
    QLabel* m_xmltvLabel = nullptr;
    QCheckBox* m_ignoreSpaces = nullptr;
    QCheckBox* m_ignoreCase = nullptr;
    QPushButton* m_prevButton = nullptr;
    QPushButton* m_nextButton = nullptr;
    QPushButton* m_okButton = nullptr;
    QLabel* m_noHitLabel = nullptr;

private:
    void Search(bool fromFirst, bool forward);
    void RefreshControls();

    PairingWindow& m_pairingWindow;
    bool m_noHit = false; // the search text found no channel: none is shown as found
};

} // namespace orvex::ui
// NOLINTEND(misc-non-private-member-variables-in-classes)
