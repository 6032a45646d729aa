#pragma once

#include <QDialog>

class QCheckBox;
class QHBoxLayout;
class QLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace orvex::ui {

class PairingWindow;
class SearchGrid;
struct PairingNode;

// "DVBViewer Channel Search": searches the DVBViewer tree by name, steps through the XMLTV channels and pairs
// the hit with the XMLTV channel it remembers. Hiding it forgets the hit. The search dialogs name their controls
// for tests after the members without "m_"; the search rows are those of SearchGrid.
class ChannelSearchDialog : public QDialog {
    Q_OBJECT
public:
    explicit ChannelSearchDialog(PairingWindow& window, QWidget* parent = nullptr);

protected:
    // The Pairing Search variant builds the same dialog with its own search and hit captions.
    ChannelSearchDialog(PairingWindow& window, const QString& title, const QString& searchCaption,
                        const QString& hitCaption, QWidget* parent);
    virtual void refreshControls();
    virtual void searchTextChanged();
    void hideEvent(QHideEvent* event) override;
    void setXMLTVNode(PairingNode* node);
    // Shows the searches without a hit: the DVBViewer search's and, when given, the XMLTV search's text.
    void showNoHits(const QString& xmltvText = {});
    PairingWindow& pairingWindow() const { return m_pairingWindow; }
    SearchGrid& grid() const { return *m_grid; }
    // Adds rows below the XMLTV panel's step buttons, a button to the bottom row.
    void addToXmltvPanel(QLayout* rows);
    void addButton(QPushButton* button);

private:
    void refreshUnpairedButtons();

    PairingWindow& m_pairingWindow;
    PairingNode* m_xmltvNode = nullptr;
    PairingNode* m_dvbViewerNode = nullptr;
    SearchGrid* m_grid = nullptr;
    QVBoxLayout* m_xmltvPanel = nullptr;
    QHBoxLayout* m_buttons = nullptr;

    QPushButton* m_pairButton = nullptr;
    QPushButton* m_prevUnpairedXmltvButton = nullptr;
    QPushButton* m_nextUnpairedXmltvButton = nullptr;
    QPushButton* m_prevXmltvButton = nullptr;
    QPushButton* m_nextXmltvButton = nullptr;
    QPushButton* m_okButton = nullptr;
};

// "Pairing Search": the DVBViewer search plus an XMLTV search in the XMLTV panel.
class PairSearchDialog final : public ChannelSearchDialog {
    Q_OBJECT
public:
    explicit PairSearchDialog(PairingWindow& window, QWidget* parent = nullptr);

protected:
    void refreshControls() override;
    void searchTextChanged() override;

private:
    void xmltvSearchChanged();
    void xmltvSearch(bool forward);

    QLineEdit* m_xmltvSearch = nullptr;
    QCheckBox* m_autoPaste = nullptr;
    QPushButton* m_prevMatchButton = nullptr;
    QPushButton* m_nextMatchButton = nullptr;
    QPushButton* m_helpButton = nullptr;
};

// "XMLTV Channel Search": moves the current XMLTV channel to the next or previous one whose name matches.
class XmltvSearchDialog final : public QDialog {
    Q_OBJECT
public:
    explicit XmltvSearchDialog(PairingWindow& window, QWidget* parent = nullptr);

private:
    void search(bool fromFirst, bool forward);
    void refreshControls();

    PairingWindow& m_pairingWindow;
    SearchGrid* m_grid = nullptr;
    QPushButton* m_okButton = nullptr;
    bool m_noHit = false; // the search text found no channel: none is shown as found
};

} // namespace orvex::ui
