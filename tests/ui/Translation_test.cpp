/*
 * Opens the program's windows and dialogs and fails when one of them shows a text that was left
 * untranslated. Each WindowCase holds a function that builds one window; two instantiations feed
 * the cases to the single WindowTexts test, which shows the window and hands it to the helpers of
 * TranslationCheck.h. WindowFixture gives each run its own data folder, while jobs(), lists() and
 * pairing() are built on first use and kept until the program ends. The plain tests at the end
 * check the loaded translations and the translation files themselves.
 */
#include "TranslationCheck.h"
#include "WindowTestSupport.h"

#include <QCoreApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "core/Folders.h"
#include "core/Jobs.h"
#include "core/Version.h"
#include "pairing/ChannelLists.h"
#include "ui/AboutBox.h"
#include "ui/AutoPairDialog.h"
#include "ui/AutomateDialog.h"
#include "ui/BestMatchReviewWindow.h"
#include "ui/EPGFormatEditor.h"
#include "ui/EditJobDialog.h"
#include "ui/HelpWindows.h"
#include "ui/InstallWindow.h"
#include "ui/MainWindow.h"
#include "ui/MainWindowHooks.h"
#include "ui/OptionsWindow.h"
#include "ui/PairingDialogs.h"
#include "ui/PairingSearch.h"
#include "ui/PairingWindow.h"
#include "ui/ProgressDialog.h"

namespace orvex::ui::test {
namespace {

const QString kTsFile = QStringLiteral(ORVEX_TRANSLATIONS_SOURCE_DIR "/orvex_de.ts");

// Looks only at the first, preferred UI language. value(0) is used instead of an index because it
// returns a default string when the list is empty.
bool desktopIsGerman()
{
    return QLocale(QLocale::system().uiLanguages().value(0)).language() == QLocale::German;
}

// Every window of the program, opened as a user first sees it; run once in English and once more under
// LANG=de_DE.UTF-8 (the "German." tests), where no text of the German file may show in English.
// With shownData, the window is also checked for texts that never went through tr(): whatever it shows is German
// text of the file or one of shownData.
struct WindowCase {
    // Also becomes the last part of the test's name in gtest, so it must be unique within its
    // instantiation and consist of characters gtest accepts there.
    const char* name;
    // Called inside the test body, not when the cases are listed: by then the fixture has set up
    // the data folder, which some windows read while they are built.
    std::function<std::unique_ptr<QWidget>()> open;
    // Without a value the second check is skipped. An empty list is the strict form: the window
    // may show no text at all from outside the German file.
    std::optional<QStringList> shownData = std::nullopt;
};

// The window is a local of the test body, so it is destroyed before the WindowFixture destructor
// checks the recorded message boxes and puts the old folders back.
class WindowTexts : public testing::TestWithParam<WindowCase>, public WindowFixture {};

TEST_P(WindowTexts, ShowNoUntranslatedText)
{
    std::unique_ptr<QWidget> window = GetParam().open();
    window->show();
    // Guards the checks below: a window in which no text is found would have nothing to report and
    // would pass them.
    EXPECT_FALSE(visibleTexts(*window).isEmpty());
    // The findings are joined into one string, so a failure prints every offending text at once,
    // next to the name of the window.
    EXPECT_EQ(untranslatedTexts(*window, kTsFile).join(" | ").toStdString(), "") << GetParam().name;
    if (GetParam().shownData) {
        EXPECT_EQ(unaccountedTexts(*window, kTsFile, *GetParam().shownData).join(" | ").toStdString(), "")
            << GetParam().name;
    }
}

JobList& jobs()
{
    // A local static is built at the first call and outlives the windows that are given a
    // reference to it.
    static JobList jobs;
    return jobs;
}

// Two channels, paired, for the pairing window and its dialogs.
ChannelLists& lists()
{
    static ChannelLists lists;
    // Only the first call fills the lists. Later calls find a channel and return the same objects,
    // so the [0] used by the cases stays the one pair of channels.
    if (lists.m_xmltvChannels.count() == 0) {
        lists.m_xmltvChannels.add(std::make_unique<XMLTVChannel>(XMLTVChannel{"ard.de", "Das Erste"}));
        auto channel = std::make_unique<DVBVChannel>();
        // The numbers come back in reverse in the shown name: fromChannel(1, 2, 3, 0) reads as
        // [3-2-1-0] in kNames. A change here or to the fields below must be repeated there.
        channel->rEPGChannelID = EPGChannelID::fromChannel(1, 2, 3, 0);
        channel->channelNo = 1;
        channel->name = "Das Erste HD";
        channel->category = "ARD";
        channel->root = "Astra";
        lists.m_dvbvChannels.add(std::move(channel));
        // Pairs the objects stored in the lists. The local channel has been moved from by now and
        // is null.
        addChannelPair(lists.m_pairs, *lists.m_dvbvChannels[0], *lists.m_xmltvChannels[0]);
    }
    return lists;
}

// The channels' names as the pairing dialogs show them, and the title the question is given here.
const QStringList kNames{"Das Erste   [ard.de]", "[1] Das Erste HD   (ARD\\Astra  [3-2-1-0])"};
const QStringList kNamesAndTitle = kNames + QStringList{"?"};

// The search dialogs search this window; it lives as long as the test program.
PairingWindow& pairing()
{
    // The static is a pointer that is not deleted, so no window destructor runs during program
    // exit, when the QApplication may already be gone.
    static auto* window = new PairingWindow(lists());
    return *window;
}

std::unique_ptr<QWidget> review()
{
    // Both vectors hold plain pointers to channels owned by the static lists(), so the channels
    // outlive the review window.
    std::vector<const XMLTVChannel*> xmltv{lists().m_xmltvChannels[0]};
    std::vector<const DVBVChannel*> dvbv{lists().m_dvbvChannels[0]};
    const std::vector<MatchProposal> proposals{{0, {MatchCandidate{0, 98, "same name without HD", true}}, true}};
    auto review = std::make_unique<BestMatchReviewWindow>(
        buildReviewRows(proposals, xmltv, dvbv, lists().m_pairs, lists().m_dvbvChannels, false));
    return review;
}

// The closing lambda names each test after its case, which gives names ending in "/Pairing" rather
// than "/0".
INSTANTIATE_TEST_SUITE_P(
    m_pairingWindows, WindowTexts,
    testing::Values(
        WindowCase{"Pairing", [] { return std::make_unique<PairingWindow>(lists()); }, QStringList{}},
        WindowCase{"ChannelSearch", [] { return std::make_unique<ChannelSearchDialog>(pairing()); }, kNames},
        WindowCase{"PairSearch", [] { return std::make_unique<PairSearchDialog>(pairing()); }, kNames},
        WindowCase{"XmltvSearch", [] { return std::make_unique<XmltvSearchDialog>(pairing()); }, kNames},
        WindowCase{"AskPair",
                   [] {
                       return std::make_unique<AskPairDialog>(
                           "?", *lists().m_xmltvChannels[0], *lists().m_dvbvChannels[0], AskPairDialog::Mode::AutoPair);
                   }},
        WindowCase{"Timings",
                   [] {
                       return std::make_unique<TimeShareDialog>(*lists().m_pairs[0], *lists().m_xmltvChannels[0],
                                                                *lists().m_dvbvChannels[0]);
                   }},
        WindowCase{"ChannelHideFilter", [] { return std::make_unique<ChannelHideFilterDialog>(0); }, QStringList{}},
        WindowCase{"XmltvHideFilter", [] { return std::make_unique<XmltvHideFilterDialog>(); }, QStringList{}},
        WindowCase{"BestMatchReview", review, QStringList{}}),
    [](const testing::TestParamInfo<WindowCase>& param) { return std::string(param.param.name); });

// A second instantiation of the same suite needs a prefix of its own. These windows are built
// without the channel lists.
INSTANTIATE_TEST_SUITE_P(
    EveryWindow, WindowTexts,
    testing::Values(
        WindowCase{"Main", [] { return std::make_unique<MainWindow>(jobs(), MainWindowHooks{}); },
                   QStringList{"1)", "2)", "3)", "4)", "5)"}},
        WindowCase{"Options", [] { return std::make_unique<OptionsWindow>(nullptr, OptionsHooks{}); }, QStringList{}},
        WindowCase{"EditJob", [] { return std::make_unique<EditJobDialog>(Job{}); },
                   QStringList{"EasyXML SAX", "OXml SAX", "..."}},
        WindowCase{"Automate", [] { return std::make_unique<AutomateDialog>(nullptr, "/usr/bin/orvex"); },
                   QStringList{}},
        WindowCase{"Install", [] { return std::make_unique<InstallWindow>(); }, QStringList{"..."}},
        WindowCase{
            "About", [] { return std::make_unique<AboutBox>(); },
            QStringList{OrvexVersionText,
                        "pugixml: pugixml.org\nexpat: libexpat.github.io\nlibxml2: gitlab.gnome.org/GNOME/libxml2"}},
        WindowCase{"AutoPair", [] { return std::make_unique<AutoPairDialog>(); }, QStringList{}},
        WindowCase{"EPGFormat",
                   [] {
                       // The preview labels its programmes with the format language file.
                       std::filesystem::create_directories(folders().m_languageFolder);
                       // copy_file does not create folders and throws when the target exists. The
                       // folder is therefore made first, and the fresh data folder of each test
                       // keeps a second run from meeting an old copy.
                       std::filesystem::copy_file(ORVEX_SOURCE_DIR "/data/Language/English.xml",
                                                  folders().m_languageFolder + "English.xml");
                       return std::make_unique<EPGFormatEditor>();
                   },
                   QStringList{}},
        WindowCase{"Progress",
                   [] {
                       auto dialog = std::make_unique<ProgressDialog>();
                       // No worker runs here; the end of the progress is set by hand before the
                       // window is shown.
                       dialog->endProgress();
                       return dialog;
                   },
                   QStringList{}},
        WindowCase{"Help",
                   [] {
                       auto viewer = std::make_unique<HelpWindow>();
                       viewer->setHelpName("Main", static_cast<int>(HelpTopic::Main));
                       return viewer;
                   },
                   QStringList{}}),
    [](const testing::TestParamInfo<WindowCase>& param) { return std::string(param.param.name); });

TEST(Translations, GermanDesktopGetsGermanWindowsAndQtTexts)
{
    // On any other desktop translate() gives back the English source, so the comparisons below
    // would fail for no fault of the program.
    if (!desktopIsGerman())
        GTEST_SKIP() << "the desktop is not German";
    EXPECT_EQ(QCoreApplication::translate("orvex::ui::OptionsWindow", "General"), "Allgemein");
    // Qt's own buttons (file dialogs, message boxes) come from Qt's German translation.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), "&Ja");
}

TEST(Translations, GermanFileHasNoUnfinishedEntry)
{
    // Reads the file itself instead of the loaded translation, so this check does its work
    // whatever the language of the desktop.
    EXPECT_EQ(unfinishedMessages(kTsFile), QStringList{});
    EXPECT_EQ(unfinishedMessages(QStringLiteral(ORVEX_TRANSLATIONS_SOURCE_DIR "/tandrel_de.ts")), QStringList{});
}

} // namespace
} // namespace orvex::ui::test
