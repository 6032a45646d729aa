#pragma once

#include <QWidget>

#include <initializer_list>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvex::ui {

// The rows both channel search dialogs open with: the search text with "Prev" (F1) and "Next" (F2), the two
// ignore boxes, one row per found name (a caption and the name in bold) and a line that says which search found
// nothing, hidden while there is nothing to say. The dialog decides what a search does; the grid shows it.
class SearchGrid final : public QWidget {
    Q_OBJECT
public:
    struct NameRow {
        QString caption;       // "XMLTV:"
        const char* labelName; // object name of the label that shows the name
    };

    SearchGrid(const QString& searchCaption, std::initializer_list<NameRow> nameRows, QWidget* parent);

    QString text() const;
    bool ignoreSpaces() const;
    bool ignoreCase() const;
    void setPrevEnabled(bool enabled);
    void setNextEnabled(bool enabled);
    // Shows name in the name row at index row (in the order the constructor got them).
    void setName(int row, const QString& name);
    // The text of a name row without a channel.
    static QString noneText();
    // Tells text (lines of it) below the names; an empty text hides the line.
    void showNoHit(const QString& text);

signals:
    void textChanged();
    // One of the ignore boxes was clicked.
    void ignoreClicked();
    void prevClicked();
    void nextClicked();

private:
    QLineEdit* m_search = nullptr;
    QPushButton* m_prevButton = nullptr;
    QPushButton* m_nextButton = nullptr;
    QCheckBox* m_ignoreSpaces = nullptr;
    QCheckBox* m_ignoreCase = nullptr;
    QList<QLabel*> m_names;
    QLabel* m_noHitLabel = nullptr;
};

// A function key that presses button while the button is enabled, in the window of parent.
void pressOnKey(Qt::Key key, QPushButton* button, QWidget* parent);

} // namespace orvex::ui
