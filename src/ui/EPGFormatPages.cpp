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

RadioButtonGroup::RadioButtonGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), m_buttons(new QButtonGroup(this))
{
    NameAfterCaption(this, caption);
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        NameAfterCaption(button, items[i]);
        m_buttons->addButton(button, i);
        layout->addWidget(button);
    }
    SetItemIndex(0);
    connect(m_buttons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            emit Changed();
    });
}

int RadioButtonGroup::ItemIndex() const
{
    return m_buttons->checkedId();
}

void RadioButtonGroup::SetItemIndex(int index)
{
    if (QAbstractButton* button = m_buttons->button(index))
        button->setChecked(true);
}

namespace {

bool HasDescriptor(int id)
{
    return id != idLastChance && id != idNew && id != idPremiere && id != idPreviouslyShown && id != idSomeText &&
           id != idOpenEpisode;
}

} // namespace

EPGFormatPages::EPGFormatPages(QWidget* parent) : QStackedWidget(parent)
{
    for (const TEditorItem& item : EditorItems()) {
        auto* page = new QWidget(this);
        page->setObjectName(QString("ts%1").arg(item.ID));
        page->setProperty("ItemID", item.ID);
        page->setWindowTitle(PieceCaption(item.ID));
        auto* layout = new QFormLayout(page);
        layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        addWidget(page);
    }
    // The descriptor boxes first, in list order, then the other controls in the order of the format file.
    for (const TEditorItem& item : EditorItems())
        if (HasDescriptor(item.ID)) {
            auto* box = new QCheckBox(tr("Use &Descriptor"), Page(item.ID));
            NameAfterCaption(box, box->text());
            static_cast<QFormLayout*>(Page(item.ID)->layout())->addRow(box);
            Register(box, QString("cbUseDescriptor%1").arg(item.ID).toLatin1().constData());
        }

    const auto edit = [this](int id, const char* name, const QString& label, const QString& text) {
        auto* field = new QLineEdit(text, Page(id));
        auto* caption = new QLabel(label, Page(id));
        LabelFor(caption, field);
        static_cast<QFormLayout*>(Page(id)->layout())->addRow(caption, field);
        Register(field, name);
    };
    const auto check = [this](int id, const char* name, const QString& caption) {
        auto* box = new QCheckBox(caption, Page(id));
        NameAfterCaption(box, caption);
        static_cast<QFormLayout*>(Page(id)->layout())->addRow(box);
        Register(box, name);
        return box;
    };
    const auto radio = [this](int id, const char* name, const QString& caption, const QStringList& items) {
        auto* group = new RadioButtonGroup(caption, items, Page(id));
        static_cast<QFormLayout*>(Page(id)->layout())->addRow(group);
        Register(group, name);
    };
    const auto combo = [this](int id, const char* name, const QStringList& items, int index) {
        auto* list = new QComboBox(Page(id));
        list->addItems(items);
        list->setCurrentIndex(index);
        Register(list, name);
        return list;
    };

    edit(idActors, "edtActorOutput", tr("A&ctor output:"), "#actor (#role)");
    check(idCategory, "cbSearchETSI", tr("S&earch for ETSI 300 468 integer code"));
    check(idCategory, "cbDontAddTextIfETSINumberFound", tr("Don't add te&xt if ETSI number found"));
    check(idCategory, "cbOnlyUseLanguageFromLanguageFile", tr("O&nly use language from language file"));
    check(idCategory, "cbLogGenreSearchResult", tr("Log Genre Search Res&ult"));
    radio(idRating, "rgRatingOutput", tr("O&utput"),
          {tr("Rating system(Country) from language file"), tr("All ratings")});
    radio(idRating, "rgRatingFormat", tr("&Format"), {tr("Value"), tr("Value/system(Country)")});
    edit(idStarRating, "edtStarOff", tr("Star O&ff:"), "0");
    edit(idStarRating, "edtStarOn", tr("Star O&n:"), "X");
    QCheckBox* normalize = check(idStarRating, "cbDoNormalizeStarRating", tr("Normali&ze to out of (stars):"));
    QStringList counts;
    for (int stars = 2; stars <= 18; ++stars)
        counts << QString::number(stars);
    QComboBox* starCount = combo(idStarRating, "coNormalizeStarRatingToIndex", counts, 3);
    NameAfterCaption(starCount, normalize->text());
    {
        // The drop-down list sits beside its check box.
        auto* form = static_cast<QFormLayout*>(Page(idStarRating)->layout());
        form->removeWidget(normalize);
        auto* row = new QHBoxLayout;
        row->addWidget(normalize);
        row->addWidget(starCount);
        row->addStretch();
        form->addRow(row);
    }
    edit(idEpisodeXmltvNs, "edtSeasonOutput", tr("S&eason Output:"), "[#]");
    edit(idEpisodeXmltvNs, "edtEpisodeOutput", tr("E&pisode Output:"), "(#)");
    edit(idEpisodeXmltvNs, "edtPartOutput", tr("Pa&rt Output:"), "{#}");
    edit(idEpisodeXmltvNs, "edtDelimiter", tr("De&limiter (Season/Episode/Part):"), "/");
    edit(idEpisodeXmltvNs, "edtOutOfDelimiter", tr("O&ut Of Delimiter:"), ":");
    check(idEpisodeXmltvNs, "cbIgnoreSeason", tr("Ignore Seaso&n"));
    check(idEpisodeXmltvNs, "cbIgnorePart", tr("I&gnore Part"));
    check(idEpisodeXmltvNs, "cbSubtract1Episode", tr("Su&btract 1 from Episode (fix)"));
    edit(idSomeText, "edtSomeText", tr("&Key in any text:"), "Orvex - ");
    edit(idDate, "edtDateFormat", tr("&Format:"), "dd-mm-yyyy");
    edit(idOpenEpisode, "edtOpenEpisodeSystem", tr("s&ystem:"), "imdb");
    QComboBox* interpretation = combo(idOpenEpisode, "coOpenEpisodeInterpretation", {"onscreen", "xmltv_ns"}, 0);
    auto* interpretationLabel = new QLabel(tr("&Interpretation:"), Page(idOpenEpisode));
    LabelFor(interpretationLabel, interpretation);
    static_cast<QFormLayout*>(Page(idOpenEpisode)->layout())->addRow(interpretationLabel, interpretation);
}

QWidget* EPGFormatPages::Page(int id) const
{
    return findChild<QWidget*>(QString("ts%1").arg(id), Qt::FindDirectChildrenOnly);
}

void EPGFormatPages::ShowPage(int id)
{
    if (QWidget* page = Page(id))
        setCurrentWidget(page);
}

void EPGFormatPages::Register(QWidget* control, const char* name)
{
    control->setObjectName(name);
    m_controls.push_back(control);
    if (auto* box = qobject_cast<QCheckBox*>(control))
        connect(box, &QCheckBox::toggled, this, &EPGFormatPages::Changed);
    else if (auto* field = qobject_cast<QLineEdit*>(control))
        connect(field, &QLineEdit::textChanged, this, &EPGFormatPages::Changed);
    else if (auto* list = qobject_cast<QComboBox*>(control))
        connect(list, &QComboBox::currentIndexChanged, this, &EPGFormatPages::Changed);
    else if (auto* group = qobject_cast<RadioButtonGroup*>(control))
        connect(group, &RadioButtonGroup::Changed, this, &EPGFormatPages::Changed);
}

bool EPGFormatPages::SetEntry(const QString& name, const QString& value)
{
    const auto found = std::find_if(m_controls.begin(), m_controls.end(), [&name](const QWidget* control) {
        return control->objectName().compare(name, Qt::CaseInsensitive) == 0;
    });
    if (found == m_controls.end())
        return true;
    QWidget* control = *found;
    if (auto* field = qobject_cast<QLineEdit*>(control)) {
        field->setText(value);
        return true;
    }
    int number = 0;
    if (!TryStrToInt(value.toStdString(), number))
        return false;
    if (auto* box = qobject_cast<QCheckBox*>(control))
        box->setChecked(number == 1);
    else if (auto* list = qobject_cast<QComboBox*>(control))
        list->setCurrentIndex(number);
    else if (auto* group = qobject_cast<RadioButtonGroup*>(control))
        group->SetItemIndex(number);
    return true;
}

std::vector<std::pair<std::string, std::string>> EPGFormatPages::Settings() const
{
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
            settings.emplace_back(name, std::to_string(group->ItemIndex()));
    }
    return settings;
}

} // namespace orvex::ui
