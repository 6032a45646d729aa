#include "ui/AboutBox.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "core/Version.h"
#include "ui/WindowControls.h"

namespace orvex::ui {
namespace {

TEST(AboutBox, ShowsTheVersionAndOpensItsLinksInTheBrowser)
{
    using test::tr;
    AboutBox box;
    box.show();
    auto* thirdParty = box.findChild<QLabel*>("thirdPartyLabel");
    auto* ok = box.findChild<QPushButton*>("okButton");
    ASSERT_TRUE(thirdParty && ok);
    EXPECT_EQ(box.windowTitle(), tr("orvex::ui::AboutBox", "About"));
    EXPECT_EQ(box.findChild<QLabel*>("productLabel")->text(), tr("orvex::ui::AboutBox", "Orvex (Auto Import XMLTV)"));
    EXPECT_EQ(box.findChild<QLabel*>("versionLabel")->text(), QString("Version: ") + OrvexVersion);
    for (const char* credit : {"pugixml", "expat", "libxml2"})
        EXPECT_TRUE(thirdParty->text().contains(credit)) << credit;
    EXPECT_TRUE(ok->isDefault());
    EXPECT_TRUE(test::unnamedControls(box).isEmpty());

    DesktopOpener::clearOpened();
    emit thirdParty->linkActivated("https://pugixml.org/");
    EXPECT_EQ(DesktopOpener::opened(), std::vector<QString>{"https://pugixml.org/"});

    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_FALSE(box.isVisible());
}

} // namespace
} // namespace orvex::ui
