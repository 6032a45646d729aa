/*
 * Turns the data collected for one programme into its final title, sub-title and description.
 * InitializeForNewFile loads a job's language and format files into the managers; after that each
 * programme needs InitializeForNewProgramme, then the filling of the managers, then Format. Format
 * fetches item texts through AppendItemText, which asks the manager behind an item identifier, and
 * puts them around the three texts. FBuffer and FLine are scratch strings shared by Format and
 * Surround, so Surround must not run while Format is still collecting lines in FBuffer.
 */
#include "format/EPGParse.h"

#include <utility>

#include "core/Jobs.h"
#include "core/OrvexException.h"
#include "core/RunError.h"
#include "core/StrStrings.h"
#include "format/FormatText.h"
#include "platform/Platform.h"
#include "text/Trim.h"
#include "xmltv/StringHelpers.h"

namespace orvex {

namespace {

// The full name of a file that must exist; a missing one raises EMissingFile with the name as given.
std::string RequireFile(const std::string& folder, const std::string& name)
{
    std::string fullName = folder + name;
    if (!platform::FileExists(fullName))
        throw EMissingFile(RunErrorMessage(TRunError::FileNotFound) + ": " + name);
    return fullName;
}

void LoadStore(TStrStrings& store, const std::string& fullName)
{
    store.AllowEmptyValues = true;
    store.LoadFromXMLFile(fullName);
}

// Appends one paragraph line: its text and a line break, unless the text is itself exactly a line break.
void AppendParagraph(std::string& block, const std::string& text)
{
    if (text.empty())
        return;
    block += text;
    if (text != "\r\n")
        block += "\r\n";
}

} // namespace

TEPGParse::TEPGParse(std::string epgFormatsFolder, std::string languageFolder)
    : FEPGFormatsFolder(std::move(epgFormatsFolder)), FLanguageFolder(std::move(languageFolder))
{
    Category.UseDescriptor = true;
    InitializeForNewProgramme();
}

void TEPGParse::InitializeForNewFile(const TJobSettings& job)
{
    // The English genres do not depend on the job, so one load per instance is enough. The flag is
    // set only after loading and applying have worked; if either throws, the next call tries
    // again.
    if (!EnglishFileLoaded) {
        TStrStrings english;
        LoadStore(english, RequireFile(FLanguageFolder, "English.xml"));
        ApplyEnglishGenres(english);
        EnglishFileLoaded = true;
    }
    // Both names are checked before either file is applied, so a missing format file does not
    // leave the new language combined with the previous job's format. If both are missing, the
    // error names the language file.
    const std::string languageName = RequireFile(FLanguageFolder, job.FormatLanguageFile);
    const std::string formatName = RequireFile(FEPGFormatsFolder, job.FormatFile);
    TStrStrings language, format;
    LoadStore(language, languageName);
    LoadStore(format, formatName);
    ApplyLanguageFile(language);
    ApplyFormatFile(format);

    manTitle.UseLanguageFromLanguageFile = job.TitleSelect;
    manEvent.UseLanguageFromLanguageFile = job.SubtitleSelect;
    manDescription.UseLanguageFromLanguageFile = job.DescriptionSelect;
    MoveSubtitleMode = job.XMLTVSubtitleMoveIndex;
    Category.InitializeForNewFile();
    InitializeForNewProgramme();
}

void TEPGParse::InitializeForNewProgramme()
{
    Content = 0;
    manTitle.InitializeForNewProgramme();
    manEvent.InitializeForNewProgramme();
    manDescription.InitializeForNewProgramme();
    // The elements of a braced list in a range-for must have one common type, hence the casts of
    // the derived managers to the base pointer.
    for (TSimpleInfoManager* m :
         {&Country, &EpisodeOnScreen, &Language, &OriginalLanguage, &VideoAspect, &VideoQuality,
          static_cast<TSimpleInfoManager*>(&Date), static_cast<TSimpleInfoManager*>(&Episode_xmltv_ns),
          static_cast<TSimpleInfoManager*>(&StarRating), static_cast<TSimpleInfoManager*>(&OpenEpisode)})
        m->InitializeForNewProgramme();
    for (TCreditsManager* m : {static_cast<TCreditsManager*>(&Actors), &Directors, &Writers, &Adapters, &Producers,
                               &Presenters, &Commentators, &Guests, &Composers, &Editors})
        m->InitializeForNewProgramme();
    IconManager.InitializeForNewProgramme();
    Category.InitializeForNewProgramme();
    ProgramLength.InitializeForNewProgramme();
    Ratings.InitializeForNewProgramme();
    IconUrl.InitializeForNewProgramme();
    ReviewUrl.InitializeForNewProgramme();
}

// Returns nullptr for identifiers without a manager of their own, among them the icon items and
// idSomeText. ApplyFormatFile uses the result unchecked for the other identifiers in
// DescriptorItemIDs, so each of those needs a case here.
TCustomInfoManager* TEPGParse::LabelledManager(int fmtID)
{
    switch (fmtID) {
    case idActors: return &Actors;
    case idAdapters: return &Adapters;
    case idCategory: return &Category;
    case idCommentators: return &Commentators;
    case idCountry: return &Country;
    case idDate: return &Date;
    case idDirectors: return &Directors;
    case idEpisodeOnScreen: return &EpisodeOnScreen;
    case idGuests: return &Guests;
    case idLanguage: return &Language;
    case idLength: return &ProgramLength;
    case idOriginalLanguage: return &OriginalLanguage;
    case idPresenters: return &Presenters;
    case idProducers: return &Producers;
    case idRating: return &Ratings;
    case idStarRating: return &StarRating;
    case idVideoAspect: return &VideoAspect;
    case idVideoQuality: return &VideoQuality;
    case idWriters: return &Writers;
    case idEpisodeXmltvNs: return &Episode_xmltv_ns;
    case idComposers: return &Composers;
    case idEditors: return &Editors;
    case idOpenEpisode: return &OpenEpisode;
    default: return nullptr;
    }
}

std::string TEPGParse::GetItemText(int fmtID)
{
    std::string text;
    AppendItemText(fmtID, text);
    return text;
}

void TEPGParse::AppendItemText(int fmtID, std::string& out)
{
    auto append = [&out](const std::string& text) {
        if (text.empty())
            return;
        if (!out.empty())
            out += ' ';
        out += text;
    };
    switch (fmtID) {
    case idSomeText: append(FSomeText); return;
    case idAudio:
    case idLastChance:
    case idNew:
    case idPremiere:
    case idPreviouslyShown:
    case idSubtitles:
    case idVideoColor: append(IconManager.GetIconText(fmtID)); return;
    case idCategory:
        // Writing the category also settles Content, so the number depends on this item being
        // placed somewhere. Format covers the case where no place contains it.
        Category.AppendResult(out);
        Content = Category.ContentFound;
        return;
    default:
        if (TCustomInfoManager* manager = LabelledManager(fmtID))
            manager->AppendResult(out);
    }
}

std::string TEPGParse::ItemsText(const std::vector<std::uint16_t>& list)
{
    std::string text;
    AppendItemsText(list, text);
    return text;
}

void TEPGParse::AppendItemsText(const std::vector<std::uint16_t>& list, std::string& out)
{
    for (const std::uint16_t id : list)
        AppendItemText(id, out);
}

// Builds the new text in FBuffer and swaps it in, so the old storage of text becomes the next
// buffer. Start items "New", text "Quiz" and end item "2004" give "New Quiz 2004"; an empty text
// adds no extra blank. The text passed in must not be FBuffer itself, which is cleared first.
void TEPGParse::Surround(std::string& text, int startPlace, int endPlace)
{
    const auto& start = FFormat[static_cast<std::size_t>(startPlace)];
    const auto& end = FFormat[static_cast<std::size_t>(endPlace)];
    if (start.empty() && end.empty())
        return;
    FBuffer.clear();
    AppendItemsText(start, FBuffer);
    if (!text.empty()) {
        if (!FBuffer.empty())
            FBuffer += ' ';
        FBuffer += text;
    }
    AppendItemsText(end, FBuffer);
    text.swap(FBuffer);
}

namespace {

void StripInPlace(std::string& s)
{
    const std::string_view stripped = text::TrimSpaceAndControls(s);
    if (stripped.size() == s.size())
        return;
    // The trimmed view points into s, so its offset must be taken before s changes. Cutting the
    // tail first keeps that offset valid: for "  ab " it is 2, the tail goes from position 4, then
    // the first 2 characters go.
    const std::size_t first = static_cast<std::size_t>(stripped.data() - s.data());
    s.erase(first + stripped.size());
    s.erase(0, first);
}

} // namespace

void TEPGParse::Format()
{
    manEvent.AssignValue(Event);
    manTitle.AssignValue(Title);
    manDescription.AssignValue(Description);

    if (!Event.empty()) {
        // A moved sub-title gets a full stop unless it already ends in punctuation: "Pilot"
        // becomes "Pilot." and "Who?" stays as it is.
        if ((MoveSubtitleMode == 2 || MoveSubtitleMode == 3) &&
            std::string_view("!,.:;?").find(Event.back()) == std::string_view::npos)
            Event += '.';
        if (MoveSubtitleMode == 2)
            Description = JoinWithBlank(Event, Description);
        else if (MoveSubtitleMode == 3)
            Description = JoinWithBlank(Description, Event);
        // Mode 1 does nothing but this. Event can still receive text below from the items placed
        // around the sub-title.
        if (MoveSubtitleMode > 0)
            Event.clear();
    }

    Surround(Title, plStartOfTitle, plEndOfTitle);
    StripInPlace(Title);
    Surround(Event, plStartOfSubtitle, plEndOfSubtitle);
    StripInPlace(Event);
    Surround(Description, plStartOfDescription, plEndOfDescription);

    // Header lines, the description, then footer lines; each paragraph line ends with a line break.
    FBuffer.clear();
    std::string& line = FLine;
    for (int place = plStartParagraph1; place <= plStartParagraph5; ++place)
        if (!FFormat[place].empty()) {
            line.clear();
            AppendItemsText(FFormat[place], line);
            AppendParagraph(FBuffer, line);
        }
    if (!FBuffer.empty()) {
        FBuffer += Description;
        Description.swap(FBuffer);
    }
    bool footer = false;
    for (int place = plEndParagraph1; place <= plEndParagraph5; ++place)
        if (!FFormat[place].empty()) {
            line.clear();
            AppendItemsText(FFormat[place], line);
            if (line.empty())
                continue;
            // Only the first footer line with text gets a break before it, to end the
            // description's last line; later ones follow the break that AppendParagraph wrote.
            // Description "A." with footers "B" and "C" gives four pieces of text flow: "A.",
            // break, "B", break, "C", break.
            if (!footer && !Description.empty())
                Description += "\r\n";
            footer = true;
            AppendParagraph(Description, line);
        }

    // With no category item in any place, AppendItemText never set Content in this call, so the
    // search is run just for its number. ContentFound is cleared first to keep an earlier result
    // out of Content.
    if (CategoryAddedCount == 0 && Category.SearchETSI) {
        Category.ContentFound = 0;
        Category.TryFindETSI();
        Content = Category.ContentFound;
    }
}

} // namespace orvex
