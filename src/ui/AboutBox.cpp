#include "ui/AboutBox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include "core/Version.h"
#include "ui/Accessible.h"

namespace orvex::ui {

namespace {

// The product's home page, shown as the about box's link.
constexpr const char ProductWebPage[] = "https://github.com/orvex/orvex";

QLabel* LinkLabel(const QString& html, QWidget* parent)
{
    auto* label = new QLabel(html, parent);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    label->setOpenExternalLinks(false);
    QObject::connect(label, &QLabel::linkActivated, label,
                     [](const QString& link) { QDesktopServices::openUrl(link); });
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle("About");

    auto* icon = new QLabel(this);
    const QIcon programIcon = QApplication::windowIcon().isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon)
                                                                  : QApplication::windowIcon();
    icon->setPixmap(programIcon.pixmap(48, 48));
    icon->setAccessibleName("Orvex");

    lblProduct = new QLabel("Orvex (Auto Import XMLTV)", this);
    QFont productFont = lblProduct->font();
    productFont.setBold(true);
    productFont.setPointSizeF(productFont.pointSizeF() * 1.3);
    lblProduct->setFont(productFont);
    lblVersion = new QLabel(OrvexVersionText, this);
    lblWebPage = LinkLabel(QString("<a href=\"%1\">Orvex on the web</a>").arg(ProductWebPage), this);
    lblThirdParty =
        LinkLabel("Third party tools:<br>"
                  "pugixml: <a href=\"https://pugixml.org/\">pugixml.org</a><br>"
                  "expat: <a href=\"https://libexpat.github.io/\">libexpat.github.io</a><br>"
                  "libxml2: <a href=\"https://gitlab.gnome.org/GNOME/libxml2\">gitlab.gnome.org/GNOME/libxml2</a>",
                  this);

    btnOK = new QPushButton("OK", this);
    btnOK->setDefault(true);
    NameAfterCaption(btnOK, btnOK->text());
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->addWidget(lblProduct);
    text->addWidget(lblVersion);
    text->addWidget(lblWebPage);
    text->addSpacing(8);
    text->addWidget(lblThirdParty);

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(text, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace orvex::ui
