#pragma once

#include <QGroupBox>
#include <QStackedWidget>

#include <string>
#include <utility>
#include <vector>

class QButtonGroup;

namespace orvex {
}

namespace orvex::ui {

// A captioned group of radio buttons whose value is the index of the checked one.
class RadioButtonGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioButtonGroup(const QString& caption, const QStringList& items, QWidget* parent);
    int itemIndex() const;
    void setItemIndex(int index);

signals:
    void changed();

private:
    QButtonGroup* m_buttons;
};

// The display options of the format editor: one page per piece of information, named "ts" + identifier. The
// controls carry the names of the format file's "HowToDisplay" entries.
class EPGFormatPages : public QStackedWidget {
    Q_OBJECT
public:
    explicit EPGFormatPages(QWidget* parent = nullptr);

    // Shows the page of the piece; nothing for an unknown identifier.
    void showPage(int id);
    // Sets the control named name from an entry's value (check box "1"/"0", edit text, drop-down list or radio group
    // item index). False when value is not an integer where one is needed; an unknown name is ignored (true).
    bool setEntry(const QString& name, const QString& value);
    // Every control's entry of the format file's display settings, in the pages' order.
    std::vector<std::pair<std::string, std::string>> settings() const;

    // The controls in the order in which they were created.
    const std::vector<QWidget*>& controls() const { return m_controls; }

signals:
    // Any control was edited.
    void changed();

private:
    QWidget* page(int id) const;
    void registerControl(QWidget* control, const char* name);

    std::vector<QWidget*> m_controls;
};

} // namespace orvex::ui
