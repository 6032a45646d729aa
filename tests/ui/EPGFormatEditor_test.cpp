/*
 * Drives the format editor's window as a user would: pieces are dropped on the tree of places,
 * options are set, and buttons and actions are looked up by object name. An answer or a file name
 * is laid ready before the click that needs it, and the message or dialog shown is read back
 * afterwards. Saved files are checked by loading them into a separate store, so the tests see what
 * is on disk and not what the editor believes. The last test runs a saved format through the
 * import's own formatter and compares the texts with those of the preview.
 */
#include "ui/EPGFormatEditor.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

#include "UiTestSupport.h"
#include "WindowTestSupport.h"
#include "core/StrStrings.h"
#include "format/EPGParse.h"
#include "format/FormatFiles.h"
#include "import/EPGDelivery.h"
#include "import/FormatPreview.h"
#include "pairing/ChannelLists.h"
#include "ui/EPGFormatPages.h"
#include "ui/EPGFormatPreviewPane.h"
#include "ui/EPGFormatTree.h"
#include "ui/WindowControls.h"
#include "xmltv/SaxDocument.h"

namespace orvex {

// GoogleTest finds this function by argument-dependent lookup, so it stands in orvex beside the
// type and not in the unnamed namespace below. A failed comparison then prints title, event and
// description in readable form.
void PrintTo(const PreviewText& t, std::ostream* os)
{
    *os << "{" << t.title << " | " << t.event << " | " << t.description << "}";
}

namespace ui {
namespace {

// Ends in a slash because relative names such as Language/German.xml are appended to it directly.
const std::string kSourceData = std::string(ORVEX_SOURCE_DIR) + "/data/";
// The translation context under which the expected texts are looked up. It has to match the
// context the editor translates in, or the comparisons would fail in a translated window.
constexpr const char kContext[] = "orvex::ui::EPGFormatEditor";
using test::control;
using test::tr;

// Gives the tests a data folder holding the shipped default format and two languages. Files are
// addressed through folders(), so what a test saves lands there and not in the source tree.
class EPGFormatEditorTest : public testing::Test, protected test::WindowFixture {
protected:
    void SetUp() override
    {
        // create_directories accepts a folder that exists already, which happens here with the
        // second language file. copy_file without options throws when the target exists, so the
        // data folder must not hold these files before SetUp runs.
        for (const char* file : {"EPGFormats/Default.xml", "Language/English.xml", "Language/German.xml"}) {
            std::filesystem::create_directories(std::filesystem::path(folders().m_dataFolder + file).parent_path());
            std::filesystem::copy_file(kSourceData + file, folders().m_dataFolder + file);
        }
        MessageBox::setAutoAnswer(QMessageBox::NoButton);
    }

    // Joins folder and name without adding a separator, so the folder setting has to end in one.
    // formats() gives the same folder as a std::string.
    QString formatPath(const QString& name) const
    {
        return QString::fromStdString(folders().m_epgFormatsFolder) + name;
    }
    std::string formats() const { return folders().m_epgFormatsFolder; }

    // Lists the pieces under one place from top to bottom. The name comes from the item id stored
    // under Qt::UserRole and not from the text on screen, and comparing the whole list checks
    // order and duplicates as well as content.
    static QStringList children(const EPGFormatEditor& editor, int place)
    {
        QStringList names;
        const QTreeWidgetItem* node = control<PlacesTree>(editor, "infoGroupsTree")->topLevelItem(place);
        for (int row = 0; row < node->childCount(); ++row)
            names << editorItemName(node->child(row)->data(0, Qt::UserRole).toInt());
        return names;
    }

    // Drops mime data on the point of the tree where the node is shown, as a mouse drop there would.
    static void drop(EPGFormatEditor& editor, QTreeWidgetItem* node, const QByteArray& payload)
    {
        QMimeData mime;
        mime.setData(kPieceMimeType, payload);
        // visualItemRect() only gives a usable rectangle for an item whose parents are expanded.
        // scrollToItem() expands them and brings the row into view, so this has to come before the
        // point is worked out.
        if (node)
            control<PlacesTree>(editor, "infoGroupsTree")->scrollToItem(node);
        // The rectangle is in viewport coordinates, and its centre counts as a drop on the node
        // itself. A null node stands for a drop on no node at all, at a point far down where no
        // row is expected.
        const QPoint pos =
            node ? control<PlacesTree>(editor, "infoGroupsTree")->visualItemRect(node).center() : QPoint(5, 2000);
        control<PlacesTree>(editor, "infoGroupsTree")->dropPiece(mime, pos);
    }
    // Payload for a piece that is not yet in the tree: id 1029 gives "new:1029". A piece already
    // placed is named by place and row instead, as in "move:11:1" for the second piece of place
    // 11.
    static QByteArray newPiece(int id) { return "new:" + QByteArray::number(id); }

    static StrStrings load(const std::string& file)
    {
        // A fresh store for each call, so no value from an earlier load can show through. The flag
        // is set before loading, so that it is in force while the entries are read.
        StrStrings store;
        store.m_allowEmptyValues = true;
        store.loadFromXMLFile(file);
        return store;
    }
};

TEST_F(EPGFormatEditorTest, DefaultXmlOpensButIsNeverOverwrittenAndSaveAsWritesAnotherFile)
{
    // Read before the editor opens, to have a value that the refused save further down can be
    // compared with.
    const std::string original = load(formats() + "Default.xml").getStrValue("WhereToDisplay", "0");
    EPGFormatEditor editor;
    editor.setFormatFile("Default.xml");
    editor.show();
    EXPECT_EQ(editor.windowTitle(), tr(kContext, "EPG Format Editor") + " - Default.xml");
    EXPECT_FALSE(control<QPushButton>(editor, "saveButton")->isEnabled());
    EXPECT_EQ(control<InfoList>(editor, "infoList")->count(), 31);
    EXPECT_EQ(control<PlacesTree>(editor, "infoGroupsTree")->topLevelItemCount(), 16);
    // Places count from 0, so 15 is the last of the 16. The five end paragraphs take the places 11
    // to 15, which is why PlEndParagraph1 appears as key 11 in saved files.
    EXPECT_EQ(control<PlacesTree>(editor, "infoGroupsTree")->topLevelItem(15)->text(0),
              tr("orvex::ui::EPGFormatNames", "EndParagraph%1").arg(5));
    EXPECT_TRUE(test::unnamedControls(editor).isEmpty()) << test::unnamedControls(editor).join(", ").toStdString();

    drop(editor, control<PlacesTree>(editor, "infoGroupsTree")->topLevelItem(0), newPiece(IdCountry));
    ASSERT_TRUE(control<QPushButton>(editor, "saveButton")->isEnabled());
    // The refusal must leave everything as it was: the file keeps its old list, and the button
    // stays enabled because the dropped piece is still unsaved.
    control<QPushButton>(editor, "saveButton")->click();
    EXPECT_EQ(MessageBox::lastShown().text, tr(kContext, "Please do not overwrite Default.xml"));
    EXPECT_TRUE(control<QPushButton>(editor, "saveButton")->isEnabled());
    EXPECT_EQ(load(formats() + "Default.xml").getStrValue("WhereToDisplay", "0"), original);

    // Typed as Evening.txt, saved as Evening.xml; then even a path to another Default.xml is refused.
    FileDialog::setNextFileName(formatPath("Evening.txt"));
    control<QPushButton>(editor, "saveAsButton")->click();
    EXPECT_EQ(FileDialog::lastShown().title, tr(kContext, "Save EPG Format file as"));
    EXPECT_EQ(editor.windowTitle(), tr(kContext, "EPG Format Editor") + " - Evening.xml");
    EXPECT_FALSE(control<QPushButton>(editor, "saveButton")->isEnabled());
    // The new piece goes to the end of the list, with a comma only if something stood there
    // before: an empty list becomes "1029", while "1027" would become "1027,1029".
    EXPECT_EQ(load(formats() + "Evening.xml").getStrValue("WhereToDisplay", "0"),
              (original.empty() ? "" : original + ",") + "1029");
    EXPECT_FALSE(QFile::exists(formatPath("Evening.txt")));

    // The name differs from Default.xml only in its letter case, so this also checks that the
    // refusal does not depend on case.
    FileDialog::setNextFileName(dir.path().c_str() + QString("DEFAULT.xml"));
    control<QPushButton>(editor, "saveAsButton")->click();
    EXPECT_EQ(MessageBox::lastShown().text, tr(kContext, "Please do not overwrite Default.xml"));
    EXPECT_FALSE(QFile::exists(dir.path().c_str() + QString("DEFAULT.xml")));
}

TEST_F(EPGFormatEditorTest, PiecesAreDroppedAndMovedBetweenPlacesAndSavedInOrder)
{
    EPGFormatEditor editor;
    editor.setFormatFile("Default.xml");
    editor.show();
    // Empties the places first, so the lists expected below do not depend on what Default.xml
    // contains.
    control<PlacesTree>(editor, "infoGroupsTree")->clearPieces();
    QTreeWidgetItem* title = control<PlacesTree>(editor, "infoGroupsTree")->topLevelItem(PlStartOfTitle);
    QTreeWidgetItem* footer = control<PlacesTree>(editor, "infoGroupsTree")->topLevelItem(PlEndParagraph1);

    // Onto a place: appended; twice the same piece is allowed; onto a piece: before it; elsewhere: nothing.
    drop(editor, title, newPiece(IdCategory));
    // The title place grows from Category to Category, Category. Dropping Date on the first row
    // then puts it in front, and the drop beside the nodes changes nothing.
    drop(editor, title, newPiece(IdCategory));
    drop(editor, title->child(0), newPiece(IdDate));
    drop(editor, nullptr, newPiece(IdCountry));
    EXPECT_EQ(children(editor, PlStartOfTitle), (QStringList{"Date", "Category (Genre)", "Category (Genre)"}));
    EXPECT_TRUE(title->isExpanded());

    // A placed piece moves to the end of another place, or before another piece, also within its own place.
    drop(editor, footer, "move:0:0");
    // Date has just moved to the footer, leaving two categories in the title. Row 1, the second of
    // them, now goes before Date, so the footer reads Category, Date. The next move puts the
    // title's remaining piece at the end of its own place, where it already is.
    drop(editor, footer->child(0), "move:0:1");
    drop(editor, title, "move:0:0");
    EXPECT_EQ(children(editor, PlStartOfTitle), (QStringList{"Category (Genre)"}));
    EXPECT_EQ(children(editor, PlEndParagraph1), (QStringList{"Category (Genre)", "Date"}));
    // Row 1 of place 11 is Date, and dropping it on row 0 of the same place swaps the two. The
    // piece must be neither lost nor doubled when source and target share a place.
    drop(editor, footer->child(0), "move:11:1");
    EXPECT_EQ(children(editor, PlEndParagraph1), (QStringList{"Date", "Category (Genre)"}));

    FileDialog::setNextFileName(formatPath("Mine.xml"));
    control<QPushButton>(editor, "saveAsButton")->click();
    const StrStrings saved = load(formats() + "Mine.xml");
    // Each place is saved as a comma-separated list of ids under its own number, in tree order:
    // Date is 1030 and Category is 1027. A place without pieces gets no entry, so the name "1" is
    // not found and the result is -1.
    EXPECT_EQ(saved.getStrValue("WhereToDisplay", "0"), "1027");
    EXPECT_EQ(saved.getStrValue("WhereToDisplay", "11"), "1030,1027");
    EXPECT_EQ(saved.nameExists("WhereToDisplay", "1"), -1);
    // Points into saved, so it is valid only as long as that store. The assertion stops the test
    // before a null pointer is used.
    const StrStrings::Lines* how = saved.getSection("HowToDisplay");
    ASSERT_NE(how, nullptr);
    // The first, the 26th and the last line pin the order in which the options are written. An
    // option added or moved before one of them shifts these positions.
    EXPECT_TRUE(how->front().starts_with("cbUseDescriptor1024="));
    EXPECT_EQ(how->at(25), "edtActorOutput=#actor (#role)");
    EXPECT_EQ(how->back(), "coOpenEpisodeInterpretation=0");

    // Del on the tree deletes the focused piece; "Delete all subnodes" asks first.
    control<PlacesTree>(editor, "infoGroupsTree")->setFocus();
    // The action works on the current item, so Date is made current first. Only Category is then
    // left for the questions that follow.
    control<PlacesTree>(editor, "infoGroupsTree")->setCurrentItem(footer->child(0));
    control<QAction>(editor, "deleteFocusedAction")->trigger();
    EXPECT_EQ(children(editor, PlEndParagraph1), (QStringList{"Category (Genre)"}));
    MessageBox::setNextAnswer(QMessageBox::No);
    control<QAction>(editor, "deleteAllAction")->trigger();
    EXPECT_EQ(MessageBox::lastShown().text, tr(kContext, "Delete all subnodes. Are you sure?"));
    EXPECT_EQ(MessageBox::lastShown().defaultButton, QMessageBox::Yes);
    EXPECT_EQ(children(editor, PlEndParagraph1).size(), 1);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    control<QAction>(editor, "deleteAllAction")->trigger();
    EXPECT_EQ(control<PlacesTree>(editor, "infoGroupsTree")->places(), PlacesTree::Places{});
}

TEST_F(EPGFormatEditorTest, LoadingKeepsValuesTheFileLacksAndReportsMissingAndDamagedFiles)
{
    // Each of the three files holds only a part of the settings. The paths start at the test's own
    // folder and lead into the same folder that formats() names.
    dir.write("Orvex/EPGFormats/Stars.xml",
              "<settings><section name=\"HowToDisplay\"><entry name=\"edtStarOn\">*</entry>"
              "<entry name=\"rgRatingOutput\">1</entry></section></settings>");
    dir.write("Orvex/EPGFormats/Few.xml",
              "<settings><section name=\"WhereToDisplay\"><entry name=\"2\">1050,999,1044</entry></section>"
              "<section name=\"HowToDisplay\"><entry name=\"EDTSTAROFF\">-</entry></section></settings>");
    dir.write("Orvex/EPGFormats/Bad.xml",
              "<settings><section name=\"WhereToDisplay\"><entry name=\"0\">1029</entry></section>"
              "<section name=\"HowToDisplay\"><entry name=\"cbIgnorePart\">yes</entry></section></settings>");
    EPGFormatEditor editor;
    editor.setFormatFile("Stars.xml");
    editor.show();
    // These pointers are kept across the loads below, which works because opening another file
    // fills the same controls and does not build new ones.
    auto* starOn = editor.findChild<QLineEdit*>("edtStarOn");
    auto* starOff = editor.findChild<QLineEdit*>("edtStarOff");
    auto* rating = editor.findChild<RadioButtonGroup*>("rgRatingOutput");
    EXPECT_EQ(starOn->text(), "*");
    EXPECT_EQ(rating->itemIndex(), 1);

    FileDialog::setNextFileName(formatPath("Few.xml"));
    control<QPushButton>(editor, "openButton")->click();
    EXPECT_EQ(editor.windowTitle(), tr(kContext, "EPG Format Editor") + " - Few.xml");
    // Few.xml has no edtStarOn, so the asterisk from Stars.xml stays. Its EDTSTAROFF entry does
    // reach edtStarOff, so option names are matched without regard to case.
    EXPECT_EQ(starOn->text(), "*");
    EXPECT_EQ(starOff->text(), "-");
    // The file lists 1050,999,1044. The id 999 belongs to no known piece and is skipped, while its
    // neighbours keep their order.
    EXPECT_EQ(children(editor, PlStartOfSubtitle), (QStringList{"Episode (xmltv_ns)", "Star Rating"}));
    EXPECT_FALSE(control<QPushButton>(editor, "saveButton")->isEnabled());

    // Setting the text counts as a change, so Open now asks first. With No as the answer no file
    // is chosen, and the editor stays on Few.xml.
    starOn->setText("+");
    MessageBox::setNextAnswer(QMessageBox::No);
    control<QPushButton>(editor, "openButton")->click();
    EXPECT_EQ(MessageBox::lastShown().text, tr(kContext, "Changes are not saved!!! Load anyway?"));
    EXPECT_EQ(editor.windowTitle(), tr(kContext, "EPG Format Editor") + " - Few.xml");

    MessageBox::setNextAnswer(QMessageBox::Yes);
    FileDialog::setNextFileName(formatPath("Bad.xml"));
    control<QPushButton>(editor, "openButton")->click();
    EXPECT_EQ(editor.windowTitle(), tr(kContext, "EPG Format Editor") + " - ??");
    EXPECT_EQ(MessageBox::lastShown().text, tr(kContext, "Error in file: ") + formatPath("Bad.xml"));
    EXPECT_EQ(children(editor, PlStartOfTitle), (QStringList{"Country"}));

    FileDialog::setNextFileName(formatPath("Gone.xml"));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    control<QPushButton>(editor, "openButton")->click();
    // No test file of this name was written. A missing file is reported with its full path, and
    // the tree keeps what the load before it left there.
    EXPECT_EQ(MessageBox::lastShown().text, tr(kContext, "ERROR: File does not exist: ") + formatPath("Gone.xml"));
    EXPECT_EQ(children(editor, PlStartOfTitle), (QStringList{"Country"}));
}

TEST_F(EPGFormatEditorTest, OverwriteAndCloseQuestionsAndAFileChangedOnDisk)
{
    // Both files start without any section, so a section count of 0 for B.xml later on proves that
    // the declined overwrite wrote nothing.
    dir.write("Orvex/EPGFormats/A.xml", "<settings/>");
    dir.write("Orvex/EPGFormats/B.xml", "<settings/>");
    EPGFormatEditor editor;
    editor.setFormatFile("A.xml");
    editor.show();
    auto* someText = editor.findChild<QLineEdit*>("edtSomeText");
    someText->setText("Mine: ");

    // No to the overwrite question keeps the editor on A.xml, so "&Save" then writes A.xml.
    FileDialog::setNextFileName(formatPath("B.xml"));
    MessageBox::setNextAnswer(QMessageBox::No);
    control<QPushButton>(editor, "saveAsButton")->click();
    EXPECT_EQ(MessageBox::lastShown().text,
              tr(kContext, "File ") + formatPath("B.xml") + tr(kContext, " exists! Overwrite?"));
    EXPECT_EQ(MessageBox::lastShown().defaultButton, QMessageBox::No);
    control<QPushButton>(editor, "saveButton")->click();
    EXPECT_EQ(load(formats() + "A.xml").getStrValue("HowToDisplay", "edtSomeText"), "Mine: ");
    EXPECT_EQ(load(formats() + "B.xml").sectionCount(), 0);

    // Someone else changes A.xml: Save asks, and No leaves their file and the unsaved changes alone.
    dir.write("Orvex/EPGFormats/A.xml",
              "<settings><section name=\"Other\"><entry name=\"x\">1</entry></section></settings>");
    someText->setText("Later: ");
    // The list of shown messages collects over the whole test. Clearing it here makes the count of
    // exactly one question belong to this save.
    MessageBox::clearShown();
    MessageBox::setNextAnswer(QMessageBox::No);
    control<QPushButton>(editor, "saveButton")->click();
    ASSERT_EQ(MessageBox::shown().size(), 1u);
    EXPECT_EQ(MessageBox::lastShown().text, tr(kContext, "File ") + formatPath("A.xml") +
                                                tr(kContext, " was changed on disk since it was loaded. Overwrite?"));
    EXPECT_TRUE(load(formats() + "A.xml").sectionExists("Other"));
    EXPECT_TRUE(control<QPushButton>(editor, "saveButton")->isEnabled());
    // After Yes the file on disk holds the editor's text, and the editor has to take this new
    // state as its own. Otherwise the next save would ask about the change it made itself.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    control<QPushButton>(editor, "saveButton")->click();
    EXPECT_EQ(load(formats() + "A.xml").getStrValue("HowToDisplay", "edtSomeText"), "Later: ");
    // Its own save is not a change by someone else.
    someText->setText("Again: ");
    MessageBox::clearShown();
    control<QPushButton>(editor, "saveButton")->click();
    EXPECT_TRUE(MessageBox::shown().empty());

    // Closing with unsaved changes: No keeps the window open with the changes, Yes closes it.
    someText->setText("Unsaved");
    MessageBox::setNextAnswer(QMessageBox::No);
    control<QPushButton>(editor, "exitButton")->click();
    EXPECT_EQ(MessageBox::lastShown().text, tr(kContext, "Changes are not saved!!! Exit anyway?"));
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(someText->text(), "Unsaved");
    MessageBox::setNextAnswer(QMessageBox::Yes);
    control<QPushButton>(editor, "exitButton")->click();
    EXPECT_FALSE(editor.isVisible());
}

// Collects the texts that the import's element handlers deliver.
class TextCapture final : public EPGDelivery {
public:
    // The chunk methods of this class do nothing, so texts simply grows over the whole run. An
    // entry stays in it even if its chunk is discarded.
    TextCapture() : EPGDelivery(1 << 30, 0) {}
    void beginChunk() override {}
    void discardChunk() override {}
    std::vector<PreviewText> texts;

protected:
    // All three texts are dereferenced, so an entry must have each of them set.
    void addEntry(const EPGEntry& entry) override { texts.push_back({*entry.title, *entry.event, *entry.description}); }
    void handOver() override {}
};

// A format language that is missing leaves the preview without labels and says why in the window language.
TEST_F(EPGFormatEditorTest, APreviewWithoutItsFormatLanguageSaysWhy)
{
    Job job;
    // SetUp copies English and German only, so this file is missing from the language folder.
    job.settings.formatLanguageFile = "Klingon.xml";
    EPGFormatEditor editor;
    editor.setFormatFile("Default.xml");
    editor.setPreviewJob(job.settings, "");
    editor.show();
    const char* pane = "orvex::ui::EPGFormatPreviewPane";
    const QString missing = QString::fromStdString(folders().m_languageFolder) + "Klingon.xml";
    // The label is built from nested translations: the reason, with the full path, fills the %1 of
    // the first part, and the source of the programmes follows it. The parts come from different
    // contexts and have to be looked up separately.
    EXPECT_EQ(
        control<QLabel>(editor, "sourceLabel")->text(),
        tr(pane, "Without labels (%1). ").arg(tr("orvex::ui::DomainMessages", "File does not exist: %1").arg(missing)) +
            tr(pane, "Sample programmes"));
}

TEST_F(EPGFormatEditorTest, TheSavedFormatGivesTheImportExactlyThePreviewsTexts)
{
    const std::string projectFile = std::string(ORVEX_SOURCE_DIR) + "/../shared/testdata/xmltv-project/test.xml";
    // The empty name stands for the built-in sample programmes. The project's guide is added only
    // where it exists, so the test also runs without it.
    std::vector<std::string> guides = {"", std::string(ORVEX_TEST_DATA) + "/format/preview-guide.xml"};
    if (std::filesystem::exists(projectFile))
        guides.push_back(projectFile);

    for (const std::string& guide : guides) {
        SCOPED_TRACE(guide.empty() ? "sample" : guide);
        Job job;
        job.settings.formatLanguageFile = "German.xml";
        job.settings.xmltvSubtitleMoveIndex = 3;
        EPGFormatEditor editor;
        editor.setFormatFile("Default.xml");
        editor.setPreviewJob(job.settings, QString::fromStdString(guide));
        editor.show();
        // Every piece somewhere, some options away from their defaults.
        int place = 0;
        // Deals the pieces out in turn: with 16 places the first 16 go to places 0 to 15 and the
        // 17th to place 0 again. They join those already there from Default.xml.
        for (const EditorItem& item : editorItems())
            drop(editor, control<PlacesTree>(editor, "infoGroupsTree")->topLevelItem(place++ % kPlaceCount),
                 newPiece(item.id));
        for (const char* name : {"cbUseDescriptor1024", "cbUseDescriptor1030", "cbUseDescriptor1026", "cbSearchETSI"})
            editor.findChild<QCheckBox*>(name)->setChecked(true);
        editor.findChild<QLineEdit*>("edtDateFormat")->setText("yyyy");
        editor.findChild<QComboBox*>("coNormalizeStarRatingToIndex")->setCurrentIndex(8);
        editor.findChild<QCheckBox*>("cbDoNormalizeStarRating")->setChecked(true);
        // From the second guide on Every.xml exists already, so Save as meets an existing file and
        // asks about overwriting it.
        FileDialog::setNextFileName(formatPath("Every.xml"));
        control<QPushButton>(editor, "saveAsButton")->click();
        const std::vector<PreviewText> preview = control<EPGFormatPreviewPane>(editor, "preview")->texts();
        // Without this check an empty preview would let the search loop further down pass without
        // comparing anything.
        ASSERT_FALSE(preview.empty());

        // The import's formatter, set up from the saved file.
        job.settings.formatFile = "Every.xml";
        // Takes the format from disk, with the file name set just above. initializeForNewFile()
        // therefore has to come after both the save and that assignment.
        EPGParse parse(folders().m_epgFormatsFolder, folders().m_languageFolder);
        parse.initializeForNewFile(job.settings);
        ImportCounters counters;
        ChannelPairList pairs;
        TextCapture capture;
        // The two callbacks are inert: the first answers false each time, and the second ignores
        // the number it is given.
        ProgrammeHandler handler(
            parse, counters, pairs, [] { return false; }, [](std::uint64_t) {});
        // Enters a channel once, however many programmes name it. The list starts empty, so both
        // branches below call this before they hand the programme's start element to the handler.
        const auto pair = [&pairs](const std::string& id) {
            if (pairs.pairCountOfXMLTVID(id) == 0) {
                auto p = std::make_unique<ChannelPair>();
                p->id = id;
                pairs.add(std::move(p));
            }
        };
        handler.beginFile(job.settings, nullptr, capture);
        // The branch follows what the preview says it used and not the guide's name, so that both
        // sides work on the same programmes.
        if (control<QLabel>(editor, "sourceLabel")
                ->text()
                .endsWith(tr("orvex::ui::EPGFormatPreviewPane", "Sample programmes"))) {
            SaxAttributes attributes;
            // The samples are events of single programmes, so the root element around them is
            // started by hand.
            handler.startElement("tv", attributes);
            for (const RecordedProgramme& programme : samplePreviewProgrammes())
                for (const RecordedProgramme::Event& event : programme.events) {
                    // The same object serves all events, so it is emptied each time. Otherwise the
                    // attributes of one element would show up on the next.
                    attributes.clear();
                    for (const auto& [name, value] : event.attributes) {
                        attributes.add(name, value);
                        if (name == "channel")
                            pair(value);
                    }
                    // For a text event the name field holds the text itself. An end event needs no
                    // name.
                    if (event.kind == RecordedProgramme::Event::Start)
                        handler.startElement(event.name, attributes);
                    else if (event.kind == RecordedProgramme::Event::Text)
                        handler.text(event.name);
                    else
                        handler.endElement();
                }
            // Here both sides saw the same events, so the lists must agree in content, order and
            // length.
            EXPECT_EQ(capture.texts, preview);
        } else {
            std::unique_ptr<AbstractSaxXMLDocument> reader = createXMLTVReader(job.settings);
            reader->m_fileName = guide;
            // The handlers are set before parseXML(), which calls them while it reads. They
            // capture by reference, so handler and pairs have to outlive the parsing.
            reader->m_onParseStartElement = [&](AbstractSaxXMLDocument&, std::string_view name,
                                                const SaxAttributes& a) {
                if (name == "programme" && !a.values("channel").empty())
                    pair(std::string(a.values("channel")));
                handler.startElement(name, a);
            };
            reader->m_onParseText = [&](AbstractSaxXMLDocument&, std::string_view text) { handler.text(text); };
            reader->m_onParseEndElement = [&](AbstractSaxXMLDocument&, std::string_view) { handler.endElement(); };
            reader->parseXML();
            // Checked in this direction only: each text of the preview must be among those of the
            // import, which may deliver more programmes than the preview shows.
            for (const PreviewText& text : preview)
                EXPECT_NE(std::ranges::find(capture.texts, text), capture.texts.end()) << text.title;
        }
        MessageBox::setNextAnswer(QMessageBox::Yes);
        editor.close();
    }
}

} // namespace
} // namespace ui
} // namespace orvex
