#include "ui/AboutBox.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "core/Version.h"

namespace orvex::ui {
namespace {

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

    DesktopOpener::ClearOpened();
    emit box.m_thirdPartyLabel->linkActivated("https://pugixml.org/");
    EXPECT_EQ(DesktopOpener::Opened(), std::vector<QString>{"https://pugixml.org/"});

    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_FALSE(box.isVisible());
}

} // namespace
} // namespace orvex::ui
