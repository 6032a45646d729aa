#include "ui/AboutBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/Version.h"
#include "ui/Dialogs.h"
#include "widgets/Accessible.h"

namespace orvex::ui {

namespace {

// The product's home page, shown as the about box's link.
constexpr const char kProductWebPage[] = "https://github.com/orvex/orvex";

QLabel* linkLabel(const QString& html, QWidget* parent)
{
    auto* label = new QLabel(html, parent);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    label->setOpenExternalLinks(false);
    QObject::connect(label, &QLabel::linkActivated, label,
                     [label](const QString& link) { DesktopOpener::open(label->window(), link); });
    return label;
}

} // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(tr("About"));

    auto* icon = new QLabel(this);
    const QIcon programIcon = QApplication::windowIcon().isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon)
                                                                  : QApplication::windowIcon();
    icon->setPixmap(programIcon.pixmap(48, 48));
    icon->setAccessibleName(tr("Orvex"));

    m_productLabel = new QLabel(tr("Orvex (Auto Import XMLTV)"), this);
    QFont productFont = m_productLabel->font();
    productFont.setBold(true);
    productFont.setPointSizeF(productFont.pointSizeF() * 1.3);
    m_productLabel->setFont(productFont);
    m_versionLabel = new QLabel(OrvexVersionText, this);
    m_webPageLabel = linkLabel(QString("<a href=\"%1\">%2</a>").arg(kProductWebPage, tr("Orvex on the web")), this);
    m_thirdPartyLabel =
        linkLabel("pugixml: <a href=\"https://pugixml.org/\">pugixml.org</a><br>"
                  "expat: <a href=\"https://libexpat.github.io/\">libexpat.github.io</a><br>"
                  "libxml2: <a href=\"https://gitlab.gnome.org/GNOME/libxml2\">gitlab.gnome.org/GNOME/libxml2</a>",
                  this);

    m_okButton = new QPushButton(tr("OK"), this);
    m_okButton->setDefault(true);
    nameAfterCaption(m_okButton, m_okButton->text());
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->addWidget(m_productLabel);
    text->addWidget(m_versionLabel);
    text->addWidget(m_webPageLabel);
    text->addSpacing(8);
    text->addWidget(new QLabel(tr("Third party tools:"), this));
    text->addWidget(m_thirdPartyLabel);

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(text, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_productLabel->setObjectName("productLabel");
    m_versionLabel->setObjectName("versionLabel");
    m_webPageLabel->setObjectName("webPageLabel");
    m_thirdPartyLabel->setObjectName("thirdPartyLabel");
    m_okButton->setObjectName("okButton");
}

} // namespace orvex::ui
