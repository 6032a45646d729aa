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
    int ItemIndex() const;
    void SetItemIndex(int index);

signals:
    void Changed();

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
    void ShowPage(int id);
    // Sets the control named name from an entry's value (check box "1"/"0", edit text, drop-down list or radio group
    // item index). False when value is not an integer where one is needed; an unknown name is ignored (true).
    bool SetEntry(const QString& name, const QString& value);
    // Every control's entry of the format file's display settings, in the pages' order.
    std::vector<std::pair<std::string, std::string>> Settings() const;

    // The controls in the order in which they were created.
    const std::vector<QWidget*>& Controls() const { return m_controls; }

signals:
    // Any control was edited.
    void Changed();

private:
    QWidget* Page(int id) const;
    void Register(QWidget* control, const char* name);

    std::vector<QWidget*> m_controls;
};

} // namespace orvex::ui
