// Every window of the program, walked for labels that show a value but carry another name, so that a screen reader
// would announce the caption and never the value.
#include <QLabel>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/Jobs.h"
#include "pairing/ChannelLists.h"
#include "support/AccessibleValues.h"
#include "ui/AboutBox.h"
#include "ui/AutoPairDialog.h"
#include "ui/AutomateDialog.h"
#include "ui/BestMatchReviewWindow.h"
#include "ui/EPGFormatEditor.h"
#include "ui/EditJobDialog.h"
#include "ui/HelpWindows.h"
#include "ui/InstallWindow.h"
#include "ui/MainWindow.h"
#include "ui/OptionsWindow.h"
#include "ui/PairingDialogs.h"
#include "ui/PairingSearch.h"
#include "ui/PairingWindow.h"
#include "ui/ProgressDialog.h"
#include "ui/WindowControls.h"
#include "ui/WindowTestSupport.h"

namespace orvex::ui {
namespace {

TEST(AccessibleValues, NoLabelOfAnyWindowHidesTheValueItShows)
{
    test::WindowFixture fixture;
    JobList jobs;
    ChannelLists lists;
    lists.m_xmltvChannels.add(std::make_unique<XMLTVChannel>(XMLTVChannel{"ard.de", "Das Erste"}));
    auto dvbv = std::make_unique<DVBVChannel>();
    dvbv->name = "Das Erste HD";
    dvbv->root = "Astra";
    const DVBVChannel& viewerChannel = *dvbv;
    lists.m_dvbvChannels.add(std::move(dvbv));
    const XMLTVChannel& xmltvChannel = *lists.m_xmltvChannels.find("ard.de");
    ChannelPair pair;
    PairingWindow pairing(lists);

    using Factory = std::function<std::unique_ptr<QWidget>()>;
    const std::pair<const char*, Factory> windows[] = {
        {"main window", [&] { return std::make_unique<MainWindow>(jobs, MainWindowHooks{}); }},
        {"progress dialog",
         [] {
             auto dialog = std::make_unique<ProgressDialog>();
             dialog->beginProgress("Importing EPG ", "C&ancel");
             dialog->setCountText("1234");
             dialog->setBytes(10, 100, "/data/guide.xml");
             return dialog;
         }},
        {"options window", [] { return std::make_unique<OptionsWindow>(); }},
        {"job editor", [] { return std::make_unique<EditJobDialog>(Job{}); }},
        {"automate dialog", [] { return std::make_unique<AutomateDialog>(nullptr, "/usr/bin/orvex"); }},
        {"help window", [] { return std::make_unique<HelpWindow>(); }},
        {"about box", [] { return std::make_unique<AboutBox>(); }},
        {"install window", [] { return std::make_unique<InstallWindow>(); }},
        {"EPG format editor", [] { return std::make_unique<EPGFormatEditor>(); }},
        {"pairing window", [&] { return std::make_unique<PairingWindow>(lists); }},
        {"auto pair dialog", [] { return std::make_unique<AutoPairDialog>(); }},
        {"best match review", [] { return std::make_unique<BestMatchReviewWindow>(std::vector<ReviewRow>{}); }},
        {"pair question",
         [&] {
             return std::make_unique<AskPairDialog>("Pair?", xmltvChannel, viewerChannel, AskPairDialog::Mode::Manual);
         }},
        {"timings", [&] { return std::make_unique<TimeShareDialog>(pair, xmltvChannel, viewerChannel); }},
        {"channel hide filter", [] { return std::make_unique<ChannelHideFilterDialog>(std::uint16_t{0}); }},
        {"XMLTV hide filter", [] { return std::make_unique<XmltvHideFilterDialog>(); }},
        {"channel search", [&] { return std::make_unique<ChannelSearchDialog>(pairing); }},
        {"pair search", [&] { return std::make_unique<PairSearchDialog>(pairing); }},
        {"XMLTV search", [&] { return std::make_unique<XmltvSearchDialog>(pairing); }},
    };
    for (const auto& [name, create] : windows) {
        SCOPED_TRACE(name);
        const std::unique_ptr<QWidget> window = create();
        window->show();
        EXPECT_EQ(orvex::test::labelsHidingTheirText(*window).join("; ").toStdString(), "");
    }
}

// The values of the progress dialog are read as names, their captions as descriptions.
TEST(AccessibleValues, ProgressValuesAreNamedByWhatTheyShow)
{
    test::WindowFixture fixture;
    ProgressDialog dialog;
    dialog.beginProgress("Importing EPG ", "C&ancel");
    dialog.setCountText("1234");
    dialog.setBytes(10, 100, "/data/guide.xml");
    QAccessibleInterface* file = QAccessible::queryAccessibleInterface(dialog.fileLabel());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->text(QAccessible::Name), dialog.fileLabel()->text());
    EXPECT_FALSE(file->text(QAccessible::Name).isEmpty());
    EXPECT_EQ(file->text(QAccessible::Description), test::tr("orvex::ui::ProgressDialog", "File being read"));
}

} // namespace
} // namespace orvex::ui
