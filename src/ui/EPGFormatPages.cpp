/*
 * Builds one form page for each editor item and keeps the controls in a single ordered list, the
 * link between the window and the display entries of the format file. The pages are created first,
 * since a control is placed by looking up its page by object name. registerControl then gives the
 * control its entry name, appends it to the list and forwards its edits to changed(). setEntry and
 * settings search or walk that list and choose the conversion by widget type, so a new kind of
 * control needs a branch in all three methods.
 */
#include "ui/EPGFormatPages.h"
#include "ui/EPGFormatNames.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/StrStrings.h"
#include "format/FormatFiles.h"
#include "format/ItemIDs.h"
#include "widgets/Accessible.h"

namespace orvex::ui {

// A button's position in items is its id in the QButtonGroup, so the checked id can serve directly
// as the item index.
RadioButtonGroup::RadioButtonGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), m_buttons(new QButtonGroup(this))
{
    nameAfterCaption(this, caption);
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        nameAfterCaption(button, items[i]);
        m_buttons->addButton(button, i);
        layout->addWidget(button);
    }
    // Done before the connection below, so the initial choice emits no changed(). With an empty
    // items list there is no button 0 and nothing is checked.
    setItemIndex(0);
    // Going from one button to another toggles two of them, one off and one on. Passing on only
    // the checked one gives a single changed() per switch.
    connect(m_buttons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            emit changed();
    });
}

int RadioButtonGroup::itemIndex() const
{
    // Gives -1 while no button is checked, as in a group built without items.
    return m_buttons->checkedId();
}

void RadioButtonGroup::setItemIndex(int index)
{
    // An index without a button leaves the present choice alone. The exclusive group unchecks the
    // former button by itself.
    if (QAbstractButton* button = m_buttons->button(index))
        button->setChecked(true);
}

namespace {

bool hasDescriptor(int id)
{
    // The pieces listed here get no descriptor check box, and so no such entry in settings()
    // either.
    return id != IdLastChance && id != IdNew && id != IdPremiere && id != IdPreviouslyShown && id != IdSomeText &&
           id != IdOpenEpisode;
}

} // namespace

EPGFormatPages::EPGFormatPages(QWidget* parent) : QStackedWidget(parent)
{
    // The object name is the key by which page() finds a page again, so this loop must finish
    // before any control is added.
    for (const EditorItem& item : editorItems()) {
        auto* page = new QWidget(this);
        page->setObjectName(QString("ts%1").arg(item.id));
        page->setProperty("ItemID", item.id);
        page->setWindowTitle(pieceCaption(item.id));
        auto* layout = new QFormLayout(page);
        layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        addWidget(page);
    }
    // The descriptor boxes first, in list order, then the other controls in the order of the format file.
    for (const EditorItem& item : editorItems())
        if (hasDescriptor(item.id)) {
            auto* box = new QCheckBox(tr("Use &Descriptor"), page(item.id));
            nameAfterCaption(box, box->text());
            static_cast<QFormLayout*>(page(item.id)->layout())->addRow(box);
            // Piece id 7 would give "cbUseDescriptor7". The temporary byte array lives until the
            // call ends, by which time registerControl has copied the name into the object name.
            registerControl(box, QString("cbUseDescriptor%1").arg(item.id).toLatin1().constData());
        }

    // These helpers create a control on the page of a piece and register it. The order of the
    // calls below is the order of controls() and settings(), so moving a call also moves its
    // entry.
    const auto edit = [this](int id, const char* name, const QString& label, const QString& text) {
        auto* field = new QLineEdit(text, page(id));
        auto* caption = new QLabel(label, page(id));
        labelFor(caption, field);
        static_cast<QFormLayout*>(page(id)->layout())->addRow(caption, field);
        registerControl(field, name);
    };
    const auto check = [this](int id, const char* name, const QString& caption) {
        auto* box = new QCheckBox(caption, page(id));
        nameAfterCaption(box, caption);
        static_cast<QFormLayout*>(page(id)->layout())->addRow(box);
        registerControl(box, name);
        return box;
    };
    const auto radio = [this](int id, const char* name, const QString& caption, const QStringList& items) {
        auto* group = new RadioButtonGroup(caption, items, page(id));
        static_cast<QFormLayout*>(page(id)->layout())->addRow(group);
        registerControl(group, name);
    };
    // Unlike the other helpers, this one does not add the control to the form; the caller lays it
    // out, beside a check box or with a label of its own.
    const auto combo = [this](int id, const char* name, const QStringList& items, int index) {
        auto* list = new QComboBox(page(id));
        list->addItems(items);
        list->setCurrentIndex(index);
        registerControl(list, name);
        return list;
    };

    edit(IdActors, "edtActorOutput", tr("A&ctor output:"), "#actor (#role)");
    check(IdCategory, "cbSearchETSI", tr("S&earch for ETSI 300 468 integer code"));
    check(IdCategory, "cbDontAddTextIfETSINumberFound", tr("Don't add te&xt if ETSI number found"));
    check(IdCategory, "cbOnlyUseLanguageFromLanguageFile", tr("O&nly use language from language file"));
    check(IdCategory, "cbLogGenreSearchResult", tr("Log Genre Search Res&ult"));
    radio(IdRating, "rgRatingOutput", tr("O&utput"),
          {tr("Rating system(Country) from language file"), tr("All ratings")});
    radio(IdRating, "rgRatingFormat", tr("&Format"), {tr("Value"), tr("Value/system(Country)")});
    edit(IdStarRating, "edtStarOff", tr("Star O&ff:"), "0");
    edit(IdStarRating, "edtStarOn", tr("Star O&n:"), "X");
    QCheckBox* normalize = check(IdStarRating, "cbDoNormalizeStarRating", tr("Normali&ze to out of (stars):"));
    QStringList counts;
    // The entry holds the list index, not the number of stars: the items run from "2" to "18", so
    // the default index 3 shows "5".
    for (int stars = 2; stars <= 18; ++stars)
        counts << QString::number(stars);
    QComboBox* starCount = combo(IdStarRating, "coNormalizeStarRatingToIndex", counts, 3);
    // The list has no label of its own, so the caption of the check box beside it names it.
    nameAfterCaption(starCount, normalize->text());
    {
        // The drop-down list sits beside its check box.
        auto* form = static_cast<QFormLayout*>(page(IdStarRating)->layout());
        // check() has already put the box in a form row. It has to leave the form before it joins
        // the horizontal row, as a widget belongs to one layout at a time.
        form->removeWidget(normalize);
        auto* row = new QHBoxLayout;
        row->addWidget(normalize);
        row->addWidget(starCount);
        row->addStretch();
        form->addRow(row);
    }
    edit(IdEpisodeXmltvNs, "edtSeasonOutput", tr("S&eason Output:"), "[#]");
    edit(IdEpisodeXmltvNs, "edtEpisodeOutput", tr("E&pisode Output:"), "(#)");
    edit(IdEpisodeXmltvNs, "edtPartOutput", tr("Pa&rt Output:"), "{#}");
    edit(IdEpisodeXmltvNs, "edtDelimiter", tr("De&limiter (Season/Episode/Part):"), "/");
    edit(IdEpisodeXmltvNs, "edtOutOfDelimiter", tr("O&ut Of Delimiter:"), ":");
    check(IdEpisodeXmltvNs, "cbIgnoreSeason", tr("Ignore Seaso&n"));
    check(IdEpisodeXmltvNs, "cbIgnorePart", tr("I&gnore Part"));
    check(IdEpisodeXmltvNs, "cbSubtract1Episode", tr("Su&btract 1 from Episode (fix)"));
    edit(IdSomeText, "edtSomeText", tr("&Key in any text:"), "Orvex - ");
    edit(IdDate, "edtDateFormat", tr("&Format:"), "dd-mm-yyyy");
    edit(IdOpenEpisode, "edtOpenEpisodeSystem", tr("s&ystem:"), "imdb");
    // These are system names of the XMLTV format and stay untranslated. The entry holds the index:
    // 0 for onscreen, 1 for xmltv_ns.
    QComboBox* interpretation = combo(IdOpenEpisode, "coOpenEpisodeInterpretation", {"onscreen", "xmltv_ns"}, 0);
    auto* interpretationLabel = new QLabel(tr("&Interpretation:"), page(IdOpenEpisode));
    labelFor(interpretationLabel, interpretation);
    static_cast<QFormLayout*>(page(IdOpenEpisode)->layout())->addRow(interpretationLabel, interpretation);
}

QWidget* EPGFormatPages::page(int id) const
{
    // Looks at direct children only, so a control inside a page cannot be taken for a page. The
    // result is null for an id without a page; the constructor uses it unchecked, so each id named
    // there must occur in editorItems().
    return findChild<QWidget*>(QString("ts%1").arg(id), Qt::FindDirectChildrenOnly);
}

void EPGFormatPages::showPage(int id)
{
    if (QWidget* pageValue = page(id))
        setCurrentWidget(pageValue);
}

void EPGFormatPages::registerControl(QWidget* control, const char* name)
{
    // The connected signals also fire when code sets a value, so setEntry leads to changed()
    // whenever the new value differs from the one shown.
    control->setObjectName(name);
    m_controls.push_back(control);
    if (auto* box = qobject_cast<QCheckBox*>(control))
        connect(box, &QCheckBox::toggled, this, &EPGFormatPages::changed);
    else if (auto* field = qobject_cast<QLineEdit*>(control))
        connect(field, &QLineEdit::textChanged, this, &EPGFormatPages::changed);
    else if (auto* list = qobject_cast<QComboBox*>(control))
        connect(list, &QComboBox::currentIndexChanged, this, &EPGFormatPages::changed);
    else if (auto* group = qobject_cast<RadioButtonGroup*>(control))
        connect(group, &RadioButtonGroup::changed, this, &EPGFormatPages::changed);
}

bool EPGFormatPages::setEntry(const QString& name, const QString& value)
{
    // Entry names match without regard to case.
    const auto found = std::find_if(m_controls.begin(), m_controls.end(), [&name](const QWidget* control) {
        return control->objectName().compare(name, Qt::CaseInsensitive) == 0;
    });
    if (found == m_controls.end())
        return true;
    QWidget* control = *found;
    // Text is taken as it stands, ahead of the integer check, so an edit field accepts any value,
    // even an empty one.
    if (auto* field = qobject_cast<QLineEdit*>(control)) {
        field->setText(value);
        return true;
    }
    int number = 0;
    // The control has not been touched at this point, so it keeps its value when parsing fails.
    if (!tryStrToInt(value.toStdString(), number))
        return false;
    // Only 1 checks the box; another integer, such as 0 or 2, unchecks it.
    if (auto* box = qobject_cast<QCheckBox*>(control))
        box->setChecked(number == 1);
    else if (auto* list = qobject_cast<QComboBox*>(control))
        list->setCurrentIndex(number);
    else if (auto* group = qobject_cast<RadioButtonGroup*>(control))
        group->setItemIndex(number);
    return true;
}

std::vector<std::pair<std::string, std::string>> EPGFormatPages::settings() const
{
    // Writes the same text forms that setEntry reads, so each pair can be passed back to restore
    // its control. A drop-down list gives its index, not its text.
    std::vector<std::pair<std::string, std::string>> settings;
    for (const QWidget* control : m_controls) {
        const std::string name = control->objectName().toStdString();
        if (auto* field = qobject_cast<const QLineEdit*>(control))
            settings.emplace_back(name, field->text().toStdString());
        else if (auto* box = qobject_cast<const QCheckBox*>(control))
            settings.emplace_back(name, box->isChecked() ? "1" : "0");
        else if (auto* list = qobject_cast<const QComboBox*>(control))
            settings.emplace_back(name, std::to_string(list->currentIndex()));
        else if (auto* group = qobject_cast<const RadioButtonGroup*>(control))
            settings.emplace_back(name, std::to_string(group->itemIndex()));
    }
    return settings;
}

} // namespace orvex::ui
