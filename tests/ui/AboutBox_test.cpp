#include "ui/AboutBox.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "core/Version.h"

namespace orvex::ui {
namespace {

// Stands in for the desktop's web browser.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Opened;
public slots:
    void Open(const QUrl& url) { Opened.append(url); }
};

TEST(AboutBox, ShowsTheVersionAndOpensItsLinksInTheBrowser)
{
    AboutBox box;
    box.show();
    EXPECT_EQ(box.windowTitle(), "About");
    EXPECT_EQ(box.m_productLabel->text(), "Orvex (Auto Import XMLTV)");
    EXPECT_EQ(box.m_versionLabel->text(), QString("Version: ") + OrvexVersion);
    for (const char* credit : {"Third party tools:", "pugixml", "expat", "libxml2"})
        EXPECT_TRUE(box.m_thirdPartyLabel->text().contains(credit)) << credit;
    EXPECT_TRUE(box.m_okButton->isDefault());
    EXPECT_TRUE(test::UnnamedControls(box).isEmpty());

    UrlRecorder browser;
    QDesktopServices::setUrlHandler("https", &browser, "Open");
    emit box.m_thirdPartyLabel->linkActivated("https://pugixml.org/");
    QDesktopServices::unsetUrlHandler("https");
    EXPECT_EQ(browser.Opened, QList<QUrl>{QUrl("https://pugixml.org/")});

    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_FALSE(box.isVisible());
}

} // namespace
} // namespace orvex::ui

#include "AboutBox_test.moc"
