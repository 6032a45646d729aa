#include "format/FormatFiles.h"

#include <algorithm>

#include "core/StrStrings.h"
#include "format/EPGParse.h"

namespace orvex {

namespace {

const char* const Descriptors = "Descriptors";
const char* const TextIcons = "TextIcons";
const char* const Misc = "Misc";
const char* const Genre = "Genre";
const char* const WhereToDisplay = "WhereToDisplay";
const char* const HowToDisplay = kFormatSettingsSection;

struct TCreditKeys {
    TCreditsManager TEPGParse::*Manager;
    const char* Singular;
    const char* Plural;
};

const TCreditKeys CreditKeys[] = {
    {nullptr, "Actor:", "Actors:"}, // Actors is a TActorsManager; set apart below
    {&TEPGParse::Adapters, "Adapter:", "Adapters:"},
    {&TEPGParse::Commentators, "Commentator:", "Commentators:"},
    {&TEPGParse::Composers, "Composer:", "Composers:"},
    {&TEPGParse::Directors, "Director:", "Directors:"},
    {&TEPGParse::Editors, "Editor:", "Editors:"},
    {&TEPGParse::Guests, "Guest:", "Guests:"},
    {&TEPGParse::Presenters, "Presenter:", "Presenters:"},
    {&TEPGParse::Producers, "Producer:", "Producers:"},
    {&TEPGParse::Writers, "Writer:", "Writers:"},
};

const char* const SimpleDescriptorKeys[] = {
    "Country:",           "Date:",   "Episode Number:", "Genre:",       "Language:",     "Length:",
    "Original Language:", "Rating:", "Ratings:",        "Star Rating:", "Video Aspect:", "Video Quality:"};

struct TIconKey {
    int Bit;
    const char* Name;
};

const TIconKey IconKeys[] = {
    {ibNoAudio, "No Audio"},
    {ibMono, "Mono"},
    {ibStereo, "Stereo"},
    {ibDolby, "Dolby"},
    {ibDolbyDigital, "Dolby Digital"},
    {ibSurround, "Surround"},
    {ibBilingual, "Bilingual"},
    {ibPreviouslyShown, "Previously Shown"},
    {ibPremiere, "Premiere"},
    {ibLastChance, "Last Chance"},
    {ibNew, "New"},
    {ibTeletextSubtitles, "Teletext Subtitles"},
    {ibOnscreenSubtitles, "Onscreen Subtitles"},
    {ibDeafSignedSubtitles, "Deaf Signed Subtitles"},
    {ibBlackAndWhite, "VideoBlacKAndWhite"},
};

const char* const IconLabelKeys[] = {"Audio:", "Subtitles:", "Video Color:"};

const char* const LanguageCodeKey = "Language (2 letters, ISO 639)";
const char* const RatingSystemKey = "Rating system (Country)";
const char* const UnitKeys[] = {"minutes", "hours", "seconds"};

std::string GenreKey(int index)
{
    return std::to_string(ContentCodes()[static_cast<std::size_t>(index)]);
}

std::string UseDescriptorKey(int id)
{
    return "cbUseDescriptor" + std::to_string(id);
}

} // namespace

const std::vector<TLanguageKey>& LanguageFileKeys()
{
    static const std::vector<TLanguageKey> keys = [] {
        std::vector<TLanguageKey> k;
        for (const TCreditKeys& c : CreditKeys) {
            k.push_back({Descriptors, c.Singular});
            k.push_back({Descriptors, c.Plural});
        }
        for (const char* name : SimpleDescriptorKeys)
            k.push_back({Descriptors, name});
        for (const TIconKey& icon : IconKeys)
            k.push_back({TextIcons, icon.Name});
        for (const char* name : IconLabelKeys)
            k.push_back({TextIcons, name});
        k.push_back({Misc, LanguageCodeKey});
        k.push_back({Misc, RatingSystemKey});
        for (const char* name : UnitKeys)
            k.push_back({Misc, name});
        for (int i = 0; i < GenreCount; ++i)
            k.push_back({Genre, GenreKey(i)});
        return k;
    }();
    return keys;
}

const std::vector<int>& DescriptorItemIDs()
{
    static const std::vector<int> ids = {
        idActors,           idAdapters,       idAudio,      idCategory,     idCommentators,
        idComposers,        idCountry,        idDate,       idDirectors,    idEditors,
        idEpisodeOnScreen,  idEpisodeXmltvNs, idGuests,     idLanguage,     idLength,
        idOriginalLanguage, idPresenters,     idProducers,  idRating,       idStarRating,
        idSubtitles,        idVideoAspect,    idVideoColor, idVideoQuality, idWriters};
    return ids;
}

const std::vector<TEditorItem>& EditorItems()
{
    static const std::vector<TEditorItem> items = {
        {idActors, "Actors (Cast)"},
        {idAdapters, "Adapters"},
        {idAudio, "Audio"},
        {idCategory, "Category (Genre)"},
        {idCommentators, "Commentators"},
        {idComposers, "Composers"},
        {idCountry, "Country"},
        {idDate, "Date"},
        {idDirectors, "Directors"},
        {idEditors, "Editors"},
        {idOpenEpisode, "Episode ()"},
        {idEpisodeOnScreen, "Episode (onscreen)"},
        {idEpisodeXmltvNs, "Episode (xmltv_ns)"},
        {idGuests, "Guests"},
        {idLanguage, "Language"},
        {idLastChance, "Last Chance"},
        {idLength, "Length"},
        {idNew, "New"},
        {idOriginalLanguage, "Original Language"},
        {idPremiere, "Premiere"},
        {idPresenters, "Presenters"},
        {idPreviouslyShown, "Previously Shown"},
        {idProducers, "Producers"},
        {idRating, "Rating"},
        {idSomeText, "Some Text"},
        {idStarRating, "Star Rating"},
        {idSubtitles, "Subtitles"},
        {idVideoAspect, "Video Aspect"},
        {idVideoColor, "Video Color B/W"},
        {idVideoQuality, "Video Quality"},
        {idWriters, "Writers"},
    };
    return items;
}

const char* EditorItemName(int id)
{
    for (const TEditorItem& item : EditorItems())
        if (item.ID == id)
            return item.Name;
    return nullptr;
}

std::string PlaceName(int place)
{
    switch (place) {
    case plStartOfTitle: return "Start Of Title";
    case plEndOfTitle: return "End Of Title";
    case plStartOfSubtitle: return "Start Of Subtitle";
    case plEndOfSubtitle: return "End Of Subtitle";
    case plStartOfDescription: return "Start Of Description";
    case plEndOfDescription: return "End Of Description";
    default: break;
    }
    if (place >= plStartParagraph1 && place <= plStartParagraph5)
        return "StartParagraph" + std::to_string(place - plStartParagraph1 + 1);
    if (place >= plEndParagraph1 && place <= plEndParagraph5)
        return "EndParagraph" + std::to_string(place - plEndParagraph1 + 1);
    return {};
}

void TEPGParse::ApplyEnglishGenres(const TStrStrings& english)
{
    for (int i = 0; i < GenreCount; ++i)
        Category.SetETSIEnglishGenre(i, english.GetStrValue(Genre, GenreKey(i)));
}

void TEPGParse::ApplyLanguageFile(const TStrStrings& language)
{
    auto text = [&language](const char* section, const char* name) { return language.GetStrValue(section, name); };

    Actors.Descriptor = text(Descriptors, "Actor:");
    Actors.PluralisDescriptor = text(Descriptors, "Actors:");
    for (const TCreditKeys& c : CreditKeys) {
        if (!c.Manager)
            continue;
        (this->*c.Manager).Descriptor = text(Descriptors, c.Singular);
        (this->*c.Manager).PluralisDescriptor = text(Descriptors, c.Plural);
    }
    Country.Descriptor = text(Descriptors, "Country:");
    Date.Descriptor = text(Descriptors, "Date:");
    EpisodeOnScreen.Descriptor = text(Descriptors, "Episode Number:");
    Episode_xmltv_ns.Descriptor = EpisodeOnScreen.Descriptor;
    Category.Descriptor = text(Descriptors, "Genre:");
    Language.Descriptor = text(Descriptors, "Language:");
    ProgramLength.Descriptor = text(Descriptors, "Length:");
    OriginalLanguage.Descriptor = text(Descriptors, "Original Language:");
    Ratings.Descriptor = text(Descriptors, "Rating:");
    Ratings.PluralisDescriptor = text(Descriptors, "Ratings:");
    StarRating.Descriptor = text(Descriptors, "Star Rating:");
    VideoAspect.Descriptor = text(Descriptors, "Video Aspect:");
    VideoQuality.Descriptor = text(Descriptors, "Video Quality:");

    for (std::string& iconText : IconManager.IconTexts)
        iconText.clear();
    for (const TIconKey& icon : IconKeys)
        IconManager.IconTexts[static_cast<std::size_t>(icon.Bit)] = text(TextIcons, icon.Name);
    IconManager.DescriptorAudio = text(TextIcons, "Audio:");
    IconManager.DescriptorSubtitles = text(TextIcons, "Subtitles:");
    IconManager.DescriptorVideoColor = text(TextIcons, "Video Color:");

    const std::string code = text(Misc, LanguageCodeKey);
    manTitle.LanguageFileLanguage = code;
    manEvent.LanguageFileLanguage = code;
    manDescription.LanguageFileLanguage = code;
    Category.LanguageFileLanguage = code;
    Ratings.AddSystemCountry(text(Misc, RatingSystemKey));
    for (std::size_t i = 0; i < ProgramLength.Units.size(); ++i)
        ProgramLength.Units[i] = text(Misc, UnitKeys[i]);

    for (int i = 0; i < GenreCount; ++i)
        Category.SetETSIGenre(i, language.GetStrValue(Genre, GenreKey(i)));
}

void TEPGParse::ApplyFormatFile(const TStrStrings& format)
{
    CategoryAddedCount = 0;
    FFormat = TFormatFile::FromStore(format).Places;
    for (int place = 0; place < PlaceCount; ++place) {
        CategoryAddedCount += static_cast<int>(
            std::count(FFormat[place].begin(), FFormat[place].end(), static_cast<std::uint16_t>(idCategory)));
    }

    auto flag = [&format](const std::string& name, bool def) { return format.GetValue(HowToDisplay, name, def); };
    auto number = [&format](const char* name, int def) { return format.GetValue(HowToDisplay, name, def); };
    auto text = [&format](const char* name) { return format.GetStrValue(HowToDisplay, name); };
    auto textOr = [&format](const char* name, const char* def) {
        return format.GetValue(HowToDisplay, name, std::string(def));
    };

    for (const int id : DescriptorItemIDs()) {
        const bool use = flag(UseDescriptorKey(id), id == idCategory);
        if (id == idAudio)
            IconManager.UseDescriptorAudio = use;
        else if (id == idSubtitles)
            IconManager.UseDescriptorSubtitles = use;
        else if (id == idVideoColor)
            IconManager.UseDescriptorVideoColor = use;
        else
            LabelledManager(id)->UseDescriptor = use;
    }

    Actors.ActorOutput = textOr("edtActorOutput", "#actor (#role)");
    Date.DateFormat = textOr("edtDateFormat", "dd-mm-yyyy");
    Category.SearchETSI = flag("cbSearchETSI", false);
    Category.DontAddTextIfETSINumberFound = flag("cbDontAddTextIfETSINumberFound", false);
    Category.OnlyUseLanguageFromLanguageFile = flag("cbOnlyUseLanguageFromLanguageFile", false);
    Category.LogGenreSearchResult = flag("cbLogGenreSearchResult", false);
    Ratings.RatingOutput = number("rgRatingOutput", 1);
    Ratings.RatingFormat = number("rgRatingFormat", 1);
    StarRating.StarOff = textOr("edtStarOff", "0");
    StarRating.StarON = textOr("edtStarOn", "X");
    StarRating.DoNormalizeStarRating = flag("cbDoNormalizeStarRating", false);
    StarRating.NormalizeStarRatingToIndex = number("coNormalizeStarRatingToIndex", 3);
    Episode_xmltv_ns.SeasonFormat = text("edtSeasonOutput");
    Episode_xmltv_ns.EpisodeFormat = text("edtEpisodeOutput");
    Episode_xmltv_ns.PartFormat = text("edtPartOutput");
    Episode_xmltv_ns.Delimiter = text("edtDelimiter");
    Episode_xmltv_ns.OutOfDelimiter = text("edtOutOfDelimiter");
    Episode_xmltv_ns.IgnoreSeason = flag("cbIgnoreSeason", false);
    Episode_xmltv_ns.IgnorePart = flag("cbIgnorePart", false);
    Episode_xmltv_ns.Subtract1Episode = flag("cbSubtract1Episode", false);
    FSomeText = text("edtSomeText");
    OpenEpisode.System = text("edtOpenEpisodeSystem");
    OpenEpisode.Interpretation =
        number("coOpenEpisodeInterpretation", 0) == 1 ? TInterpretation::ipXmltv_ns : TInterpretation::ipOnscreen;
    OpenEpisode.Assign(Episode_xmltv_ns);
}

TFormatFile TFormatFile::FromStore(const TStrStrings& store)
{
    TFormatFile file;
    for (std::size_t place = 0; place < file.Places.size(); ++place)
        store.GetIntValues(WhereToDisplay, std::to_string(place), file.Places[place]);
    if (const TStrStrings::TLines* lines = store.GetSection(HowToDisplay))
        for (const std::string& line : *lines) {
            const std::size_t eq = line.find('=');
            file.Settings.emplace_back(line.substr(0, eq),
                                       eq == std::string::npos ? std::string() : line.substr(eq + 1));
        }
    return file;
}

TFormatFile TFormatFile::Load(const std::string& fileName)
{
    TStrStrings store;
    store.AllowEmptyValues = true;
    store.LoadFromXMLFile(fileName);
    return FromStore(store);
}

TStrStrings TFormatFile::ToStore() const
{
    TStrStrings store;
    store.AllowEmptyValues = true;
    store.CreateSection(WhereToDisplay);
    for (std::size_t place = 0; place < Places.size(); ++place)
        if (!Places[place].empty())
            store.SetIntValues(WhereToDisplay, std::to_string(place), Places[place]);
    store.CreateSection(HowToDisplay);
    for (const auto& [name, value] : Settings)
        store.AddStrValue(HowToDisplay, name, value);
    return store;
}

void TFormatFile::Save(const std::string& fileName) const
{
    ToStore().SaveToXMLFile(fileName);
}

} // namespace orvex
