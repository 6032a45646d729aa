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

void PrintTo(const TPreviewText& t, std::ostream* os)
{
    *os << "{" << t.Title << " | " << t.Event << " | " << t.Description << "}";
}

namespace ui {
namespace {

const std::string SourceData = std::string(ORVEX_SOURCE_DIR) + "/data/";
constexpr const char kContext[] = "orvex::ui::EPGFormatEditor";
using test::Control;
using test::Tr;

class EPGFormatEditorTest : public testing::Test, protected test::WindowFixture {
protected:
    void SetUp() override
    {
        for (const char* file : {"EPGFormats/Default.xml", "Language/English.xml", "Language/German.xml"}) {
            std::filesystem::create_directories(std::filesystem::path(Folders().DataFolder + file).parent_path());
            std::filesystem::copy_file(SourceData + file, Folders().DataFolder + file);
        }
        MessageBox::SetAutoAnswer(QMessageBox::NoButton);
    }

    QString FormatPath(const QString& name) const { return QString::fromStdString(Folders().EPGFormatsFolder) + name; }
    std::string Formats() const { return Folders().EPGFormatsFolder; }

    static QStringList Children(const EPGFormatEditor& editor, int place)
    {
        QStringList names;
        const QTreeWidgetItem* node = Control<PlacesTree>(editor, "infoGroupsTree")->topLevelItem(place);
        for (int row = 0; row < node->childCount(); ++row)
            names << node->child(row)->text(0);
        return names;
    }

    // Drops mime data on the point of the tree where the node is shown, as a mouse drop there would.
    static void Drop(EPGFormatEditor& editor, QTreeWidgetItem* node, const QByteArray& payload)
    {
        QMimeData mime;
        mime.setData(PieceMimeType, payload);
        if (node)
            Control<PlacesTree>(editor, "infoGroupsTree")->scrollToItem(node);
        const QPoint pos =
            node ? Control<PlacesTree>(editor, "infoGroupsTree")->visualItemRect(node).center() : QPoint(5, 2000);
        Control<PlacesTree>(editor, "infoGroupsTree")->DropPiece(mime, pos);
    }
    static QByteArray NewPiece(int id) { return "new:" + QByteArray::number(id); }

    static TStrStrings Load(const std::string& file)
    {
        TStrStrings store;
        store.AllowEmptyValues = true;
        store.LoadFromXMLFile(file);
        return store;
    }
};

TEST_F(EPGFormatEditorTest, DefaultXmlOpensButIsNeverOverwrittenAndSaveAsWritesAnotherFile)
{
    const std::string original = Load(Formats() + "Default.xml").GetStrValue("WhereToDisplay", "0");
    EPGFormatEditor editor;
    editor.setFormatFile("Default.xml");
    editor.show();
    EXPECT_EQ(editor.windowTitle(), "EPG Format Editor - Default.xml");
    EXPECT_FALSE(Control<QPushButton>(editor, "saveButton")->isEnabled());
    EXPECT_EQ(Control<InfoList>(editor, "infoList")->count(), 31);
    EXPECT_EQ(Control<PlacesTree>(editor, "infoGroupsTree")->topLevelItemCount(), 16);
    EXPECT_EQ(Control<PlacesTree>(editor, "infoGroupsTree")->topLevelItem(15)->text(0), "EndParagraph5");
    EXPECT_TRUE(test::UnnamedControls(editor).isEmpty()) << test::UnnamedControls(editor).join(", ").toStdString();

    Drop(editor, Control<PlacesTree>(editor, "infoGroupsTree")->topLevelItem(0), NewPiece(idCountry));
    ASSERT_TRUE(Control<QPushButton>(editor, "saveButton")->isEnabled());
    Control<QPushButton>(editor, "saveButton")->click();
    EXPECT_EQ(MessageBox::LastShown().Text, Tr(kContext, "Please do not overwrite Default.xml"));
    EXPECT_TRUE(Control<QPushButton>(editor, "saveButton")->isEnabled());
    EXPECT_EQ(Load(Formats() + "Default.xml").GetStrValue("WhereToDisplay", "0"), original);

    // Typed as Evening.txt, saved as Evening.xml; then even a path to another Default.xml is refused.
    FileDialog::SetNextFileName(FormatPath("Evening.txt"));
    Control<QPushButton>(editor, "saveAsButton")->click();
    EXPECT_EQ(FileDialog::LastShown().Title, Tr(kContext, "Save EPG Format file as"));
    EXPECT_EQ(editor.windowTitle(), "EPG Format Editor - Evening.xml");
    EXPECT_FALSE(Control<QPushButton>(editor, "saveButton")->isEnabled());
    EXPECT_EQ(Load(Formats() + "Evening.xml").GetStrValue("WhereToDisplay", "0"),
              (original.empty() ? "" : original + ",") + "1029");
    EXPECT_FALSE(QFile::exists(FormatPath("Evening.txt")));

    FileDialog::SetNextFileName(Dir.Path().c_str() + QString("DEFAULT.xml"));
    Control<QPushButton>(editor, "saveAsButton")->click();
    EXPECT_EQ(MessageBox::LastShown().Text, Tr(kContext, "Please do not overwrite Default.xml"));
    EXPECT_FALSE(QFile::exists(Dir.Path().c_str() + QString("DEFAULT.xml")));
}

TEST_F(EPGFormatEditorTest, PiecesAreDroppedAndMovedBetweenPlacesAndSavedInOrder)
{
    EPGFormatEditor editor;
    editor.setFormatFile("Default.xml");
    editor.show();
    Control<PlacesTree>(editor, "infoGroupsTree")->ClearPieces();
    QTreeWidgetItem* title = Control<PlacesTree>(editor, "infoGroupsTree")->topLevelItem(plStartOfTitle);
    QTreeWidgetItem* footer = Control<PlacesTree>(editor, "infoGroupsTree")->topLevelItem(plEndParagraph1);

    // Onto a place: appended; twice the same piece is allowed; onto a piece: before it; elsewhere: nothing.
    Drop(editor, title, NewPiece(idCategory));
    Drop(editor, title, NewPiece(idCategory));
    Drop(editor, title->child(0), NewPiece(idDate));
    Drop(editor, nullptr, NewPiece(idCountry));
    EXPECT_EQ(Children(editor, plStartOfTitle), (QStringList{"Date", "Category (Genre)", "Category (Genre)"}));
    EXPECT_TRUE(title->isExpanded());

    // A placed piece moves to the end of another place, or before another piece, also within its own place.
    Drop(editor, footer, "move:0:0");
    Drop(editor, footer->child(0), "move:0:1");
    Drop(editor, title, "move:0:0");
    EXPECT_EQ(Children(editor, plStartOfTitle), (QStringList{"Category (Genre)"}));
    EXPECT_EQ(Children(editor, plEndParagraph1), (QStringList{"Category (Genre)", "Date"}));
    Drop(editor, footer->child(0), "move:11:1");
    EXPECT_EQ(Children(editor, plEndParagraph1), (QStringList{"Date", "Category (Genre)"}));

    FileDialog::SetNextFileName(FormatPath("Mine.xml"));
    Control<QPushButton>(editor, "saveAsButton")->click();
    const TStrStrings saved = Load(Formats() + "Mine.xml");
    EXPECT_EQ(saved.GetStrValue("WhereToDisplay", "0"), "1027");
    EXPECT_EQ(saved.GetStrValue("WhereToDisplay", "11"), "1030,1027");
    EXPECT_EQ(saved.NameExists("WhereToDisplay", "1"), -1);
    const TStrStrings::TLines* how = saved.GetSection("HowToDisplay");
    ASSERT_NE(how, nullptr);
    EXPECT_TRUE(how->front().starts_with("cbUseDescriptor1024="));
    EXPECT_EQ(how->at(25), "edtActorOutput=#actor (#role)");
    EXPECT_EQ(how->back(), "coOpenEpisodeInterpretation=0");

    // Del on the tree deletes the focused piece; "Delete all subnodes" asks first.
    Control<PlacesTree>(editor, "infoGroupsTree")->setFocus();
    Control<PlacesTree>(editor, "infoGroupsTree")->setCurrentItem(footer->child(0));
    Control<QAction>(editor, "deleteFocusedAction")->trigger();
    EXPECT_EQ(Children(editor, plEndParagraph1), (QStringList{"Category (Genre)"}));
    MessageBox::SetNextAnswer(QMessageBox::No);
    Control<QAction>(editor, "deleteAllAction")->trigger();
    EXPECT_EQ(MessageBox::LastShown().Text, Tr(kContext, "Delete all subnodes. Are you sure?"));
    EXPECT_EQ(MessageBox::LastShown().DefaultButton, QMessageBox::Yes);
    EXPECT_EQ(Children(editor, plEndParagraph1).size(), 1);
    MessageBox::SetNextAnswer(QMessageBox::Yes);
    Control<QAction>(editor, "deleteAllAction")->trigger();
    EXPECT_EQ(Control<PlacesTree>(editor, "infoGroupsTree")->Places(), PlacesTree::TPlaces{});
}

TEST_F(EPGFormatEditorTest, LoadingKeepsValuesTheFileLacksAndReportsMissingAndDamagedFiles)
{
    Dir.Write("Orvex/EPGFormats/Stars.xml",
              "<settings><section name=\"HowToDisplay\"><entry name=\"edtStarOn\">*</entry>"
              "<entry name=\"rgRatingOutput\">1</entry></section></settings>");
    Dir.Write("Orvex/EPGFormats/Few.xml",
              "<settings><section name=\"WhereToDisplay\"><entry name=\"2\">1050,999,1044</entry></section>"
              "<section name=\"HowToDisplay\"><entry name=\"EDTSTAROFF\">-</entry></section></settings>");
    Dir.Write("Orvex/EPGFormats/Bad.xml",
              "<settings><section name=\"WhereToDisplay\"><entry name=\"0\">1029</entry></section>"
              "<section name=\"HowToDisplay\"><entry name=\"cbIgnorePart\">yes</entry></section></settings>");
    EPGFormatEditor editor;
    editor.setFormatFile("Stars.xml");
    editor.show();
    auto* starOn = editor.findChild<QLineEdit*>("edtStarOn");
    auto* starOff = editor.findChild<QLineEdit*>("edtStarOff");
    auto* rating = editor.findChild<RadioButtonGroup*>("rgRatingOutput");
    EXPECT_EQ(starOn->text(), "*");
    EXPECT_EQ(rating->ItemIndex(), 1);

    FileDialog::SetNextFileName(FormatPath("Few.xml"));
    Control<QPushButton>(editor, "openButton")->click();
    EXPECT_EQ(editor.windowTitle(), "EPG Format Editor - Few.xml");
    EXPECT_EQ(starOn->text(), "*");
    EXPECT_EQ(starOff->text(), "-");
    EXPECT_EQ(Children(editor, plStartOfSubtitle), (QStringList{"Episode (xmltv_ns)", "Star Rating"}));
    EXPECT_FALSE(Control<QPushButton>(editor, "saveButton")->isEnabled());

    starOn->setText("+");
    MessageBox::SetNextAnswer(QMessageBox::No);
    Control<QPushButton>(editor, "openButton")->click();
    EXPECT_EQ(MessageBox::LastShown().Text, Tr(kContext, "Changes are not saved!!! Load anyway?"));
    EXPECT_EQ(editor.windowTitle(), "EPG Format Editor - Few.xml");

    MessageBox::SetNextAnswer(QMessageBox::Yes);
    FileDialog::SetNextFileName(FormatPath("Bad.xml"));
    Control<QPushButton>(editor, "openButton")->click();
    EXPECT_EQ(editor.windowTitle(), "EPG Format Editor - ??");
    EXPECT_EQ(MessageBox::LastShown().Text, Tr(kContext, "Error in file: ") + FormatPath("Bad.xml"));
    EXPECT_EQ(Children(editor, plStartOfTitle), (QStringList{"Country"}));

    FileDialog::SetNextFileName(FormatPath("Gone.xml"));
    MessageBox::SetNextAnswer(QMessageBox::Yes);
    Control<QPushButton>(editor, "openButton")->click();
    EXPECT_EQ(MessageBox::LastShown().Text, Tr(kContext, "ERROR: File does not exist: ") + FormatPath("Gone.xml"));
    EXPECT_EQ(Children(editor, plStartOfTitle), (QStringList{"Country"}));
}

TEST_F(EPGFormatEditorTest, OverwriteAndCloseQuestionsAndAFileChangedOnDisk)
{
    Dir.Write("Orvex/EPGFormats/A.xml", "<settings/>");
    Dir.Write("Orvex/EPGFormats/B.xml", "<settings/>");
    EPGFormatEditor editor;
    editor.setFormatFile("A.xml");
    editor.show();
    auto* someText = editor.findChild<QLineEdit*>("edtSomeText");
    someText->setText("Mine: ");

    // No to the overwrite question keeps the editor on A.xml, so "&Save" then writes A.xml.
    FileDialog::SetNextFileName(FormatPath("B.xml"));
    MessageBox::SetNextAnswer(QMessageBox::No);
    Control<QPushButton>(editor, "saveAsButton")->click();
    EXPECT_EQ(MessageBox::LastShown().Text,
              Tr(kContext, "File ") + FormatPath("B.xml") + Tr(kContext, " exists! Overwrite?"));
    EXPECT_EQ(MessageBox::LastShown().DefaultButton, QMessageBox::No);
    Control<QPushButton>(editor, "saveButton")->click();
    EXPECT_EQ(Load(Formats() + "A.xml").GetStrValue("HowToDisplay", "edtSomeText"), "Mine: ");
    EXPECT_EQ(Load(Formats() + "B.xml").SectionCount(), 0);

    // Someone else changes A.xml: Save asks, and No leaves their file and the unsaved changes alone.
    Dir.Write("Orvex/EPGFormats/A.xml",
              "<settings><section name=\"Other\"><entry name=\"x\">1</entry></section></settings>");
    someText->setText("Later: ");
    MessageBox::ClearShown();
    MessageBox::SetNextAnswer(QMessageBox::No);
    Control<QPushButton>(editor, "saveButton")->click();
    ASSERT_EQ(MessageBox::Shown().size(), 1u);
    EXPECT_EQ(MessageBox::LastShown().Text, Tr(kContext, "File ") + FormatPath("A.xml") +
                                                Tr(kContext, " was changed on disk since it was loaded. Overwrite?"));
    EXPECT_TRUE(Load(Formats() + "A.xml").SectionExists("Other"));
    EXPECT_TRUE(Control<QPushButton>(editor, "saveButton")->isEnabled());
    MessageBox::SetNextAnswer(QMessageBox::Yes);
    Control<QPushButton>(editor, "saveButton")->click();
    EXPECT_EQ(Load(Formats() + "A.xml").GetStrValue("HowToDisplay", "edtSomeText"), "Later: ");
    // Its own save is not a change by someone else.
    someText->setText("Again: ");
    MessageBox::ClearShown();
    Control<QPushButton>(editor, "saveButton")->click();
    EXPECT_TRUE(MessageBox::Shown().empty());

    // Closing with unsaved changes: No keeps the window open with the changes, Yes closes it.
    someText->setText("Unsaved");
    MessageBox::SetNextAnswer(QMessageBox::No);
    Control<QPushButton>(editor, "exitButton")->click();
    EXPECT_EQ(MessageBox::LastShown().Text, Tr(kContext, "Changes are not saved!!! Exit anyway?"));
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(someText->text(), "Unsaved");
    MessageBox::SetNextAnswer(QMessageBox::Yes);
    Control<QPushButton>(editor, "exitButton")->click();
    EXPECT_FALSE(editor.isVisible());
}

// Collects the texts that the import's element handlers deliver.
class TextCapture final : public TEPGDelivery {
public:
    TextCapture() : TEPGDelivery(1 << 30, 0) {}
    void BeginChunk() override {}
    void ReleaseChunk() override {}
    std::vector<TPreviewText> Texts;

protected:
    void AddEntry(const TEPGEntry& entry) override
    {
        Texts.push_back({*entry.Title, *entry.Event, *entry.Description});
    }
    void HandOver() override {}
};

TEST_F(EPGFormatEditorTest, TheSavedFormatGivesTheImportExactlyThePreviewsTexts)
{
    const std::string projectFile = std::string(ORVEX_SOURCE_DIR) + "/../shared/testdata/xmltv-project/test.xml";
    std::vector<std::string> guides = {"", std::string(ORVEX_TEST_DATA) + "/format/preview-guide.xml"};
    if (std::filesystem::exists(projectFile))
        guides.push_back(projectFile);

    for (const std::string& guide : guides) {
        SCOPED_TRACE(guide.empty() ? "sample" : guide);
        TJob job;
        job.Settings.FormatLanguageFile = "German.xml";
        job.Settings.XMLTVSubtitleMoveIndex = 3;
        EPGFormatEditor editor;
        editor.setFormatFile("Default.xml");
        editor.SetPreviewJob(job.Settings, QString::fromStdString(guide));
        editor.show();
        // Every piece somewhere, some options away from their defaults.
        int place = 0;
        for (const TEditorItem& item : EditorItems())
            Drop(editor, Control<PlacesTree>(editor, "infoGroupsTree")->topLevelItem(place++ % PlaceCount),
                 NewPiece(item.ID));
        for (const char* name : {"cbUseDescriptor1024", "cbUseDescriptor1030", "cbUseDescriptor1026", "cbSearchETSI"})
            editor.findChild<QCheckBox*>(name)->setChecked(true);
        editor.findChild<QLineEdit*>("edtDateFormat")->setText("yyyy");
        editor.findChild<QComboBox*>("coNormalizeStarRatingToIndex")->setCurrentIndex(8);
        editor.findChild<QCheckBox*>("cbDoNormalizeStarRating")->setChecked(true);
        FileDialog::SetNextFileName(FormatPath("Every.xml"));
        Control<QPushButton>(editor, "saveAsButton")->click();
        const std::vector<TPreviewText> preview = Control<EPGFormatPreviewPane>(editor, "preview")->Texts();
        ASSERT_FALSE(preview.empty());

        // The import's formatter, set up from the saved file.
        job.Settings.FormatFile = "Every.xml";
        TEPGParse parse(Folders().EPGFormatsFolder, Folders().LanguageFolder);
        parse.InitializeForNewFile(job.Settings);
        TImportCounters counters;
        TChannelPairList pairs;
        TextCapture capture;
        TProgrammeHandler handler(
            parse, counters, pairs, [] { return false; }, [](std::uint64_t) {});
        const auto pair = [&pairs](const std::string& id) {
            if (pairs.PairCountOfXMLTVID(id) == 0) {
                auto p = std::make_unique<TChannelPair>();
                p->ID = id;
                pairs.Add(std::move(p));
            }
        };
        handler.BeginFile(job.Settings, nullptr, capture);
        if (Control<QLabel>(editor, "sourceLabel")
                ->text()
                .endsWith(Tr("orvex::ui::EPGFormatPreviewPane", "Sample programmes"))) {
            TSaxAttributes attributes;
            handler.StartElement("tv", attributes);
            for (const TRecordedProgramme& programme : SamplePreviewProgrammes())
                for (const TRecordedProgramme::TEvent& event : programme.Events) {
                    attributes.Clear();
                    for (const auto& [name, value] : event.Attributes) {
                        attributes.Add(name, value);
                        if (name == "channel")
                            pair(value);
                    }
                    if (event.Kind == TRecordedProgramme::TEvent::Start)
                        handler.StartElement(event.Name, attributes);
                    else if (event.Kind == TRecordedProgramme::TEvent::Text)
                        handler.Text(event.Name);
                    else
                        handler.EndElement();
                }
            EXPECT_EQ(capture.Texts, preview);
        } else {
            std::unique_ptr<TAbstractSaxXMLDocument> reader = CreateXMLTVReader(job.Settings);
            reader->FileName = guide;
            reader->OnParseStartElement = [&](TAbstractSaxXMLDocument&, std::string_view name,
                                              const TSaxAttributes& a) {
                if (name == "programme" && !a.Values("channel").empty())
                    pair(std::string(a.Values("channel")));
                handler.StartElement(name, a);
            };
            reader->OnParseText = [&](TAbstractSaxXMLDocument&, std::string_view text) { handler.Text(text); };
            reader->OnParseEndElement = [&](TAbstractSaxXMLDocument&, std::string_view) { handler.EndElement(); };
            reader->parseXML();
            for (const TPreviewText& text : preview)
                EXPECT_NE(std::ranges::find(capture.Texts, text), capture.Texts.end()) << text.Title;
        }
        MessageBox::SetNextAnswer(QMessageBox::Yes);
        editor.close();
    }
}

} // namespace
} // namespace ui
} // namespace orvex
