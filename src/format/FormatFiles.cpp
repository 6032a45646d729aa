#include "format/FormatFiles.h"

#include <algorithm>

#include "core/StrStrings.h"
#include "format/EPGParse.h"

namespace orvex {

namespace {

const char* const kDescriptors = "Descriptors";
const char* const kTextIcons = "TextIcons";
const char* const kMisc = "Misc";
const char* const kGenre = "Genre";
const char* const kWhereToDisplay = "WhereToDisplay";
const char* const kHowToDisplay = kFormatSettingsSection;

struct CreditKeys {
    CreditsManager EPGParse::*manager;
    const char* singular;
    const char* plural;
};

const CreditKeys kCreditKeys[] = {
    {nullptr, "Actor:", "Actors:"}, // Actors is a ActorsManager; set apart below
    {&EPGParse::m_adapters, "Adapter:", "Adapters:"},
    {&EPGParse::m_commentators, "Commentator:", "Commentators:"},
    {&EPGParse::m_composers, "Composer:", "Composers:"},
    {&EPGParse::m_directors, "Director:", "Directors:"},
    {&EPGParse::m_editors, "Editor:", "Editors:"},
    {&EPGParse::m_guests, "Guest:", "Guests:"},
    {&EPGParse::m_presenters, "Presenter:", "Presenters:"},
    {&EPGParse::m_producers, "Producer:", "Producers:"},
    {&EPGParse::m_writers, "Writer:", "Writers:"},
};

const char* const kSimpleDescriptorKeys[] = {
    "Country:",           "Date:",   "Episode Number:", "Genre:",       "Language:",     "Length:",
    "Original Language:", "Rating:", "Ratings:",        "Star Rating:", "Video Aspect:", "Video Quality:"};

struct IconKey {
    int bit;
    const char* name;
};

const IconKey kIconKeys[] = {
    {IbNoAudio, "No Audio"},
    {IbMono, "Mono"},
    {IbStereo, "Stereo"},
    {IbDolby, "Dolby"},
    {IbDolbyDigital, "Dolby Digital"},
    {IbSurround, "Surround"},
    {IbBilingual, "Bilingual"},
    {IbPreviouslyShown, "Previously Shown"},
    {IbPremiere, "Premiere"},
    {IbLastChance, "Last Chance"},
    {IbNew, "New"},
    {IbTeletextSubtitles, "Teletext Subtitles"},
    {IbOnscreenSubtitles, "Onscreen Subtitles"},
    {IbDeafSignedSubtitles, "Deaf Signed Subtitles"},
    {IbBlackAndWhite, "VideoBlacKAndWhite"},
};

const char* const kIconLabelKeys[] = {"Audio:", "Subtitles:", "Video Color:"};

const char* const kLanguageCodeKey = "Language (2 letters, ISO 639)";
const char* const kRatingSystemKey = "Rating system (Country)";
const char* const kUnitKeys[] = {"minutes", "hours", "seconds"};

std::string genreKey(int index)
{
    return std::to_string(contentCodes()[static_cast<std::size_t>(index)]);
}

std::string useDescriptorKey(int id)
{
    return "cbUseDescriptor" + std::to_string(id);
}

} // namespace

const std::vector<LanguageKey>& languageFileKeys()
{
    static const std::vector<LanguageKey> kKeys = [] {
        std::vector<LanguageKey> k;
        for (const CreditKeys& c : kCreditKeys) {
            k.push_back({kDescriptors, c.singular});
            k.push_back({kDescriptors, c.plural});
        }
        for (const char* name : kSimpleDescriptorKeys)
            k.push_back({kDescriptors, name});
        for (const IconKey& icon : kIconKeys)
            k.push_back({kTextIcons, icon.name});
        for (const char* name : kIconLabelKeys)
            k.push_back({kTextIcons, name});
        k.push_back({kMisc, kLanguageCodeKey});
        k.push_back({kMisc, kRatingSystemKey});
        for (const char* name : kUnitKeys)
            k.push_back({kMisc, name});
        for (int i = 0; i < kGenreCount; ++i)
            k.push_back({kGenre, genreKey(i)});
        return k;
    }();
    return kKeys;
}

const std::vector<int>& descriptorItemIDs()
{
    static const std::vector<int> kIds = {
        IdActors,           IdAdapters,       IdAudio,      IdCategory,     IdCommentators,
        IdComposers,        IdCountry,        IdDate,       IdDirectors,    IdEditors,
        IdEpisodeOnScreen,  IdEpisodeXmltvNs, IdGuests,     IdLanguage,     IdLength,
        IdOriginalLanguage, IdPresenters,     IdProducers,  IdRating,       IdStarRating,
        IdSubtitles,        IdVideoAspect,    IdVideoColor, IdVideoQuality, IdWriters};
    return kIds;
}

const std::vector<EditorItem>& editorItems()
{
    static const std::vector<EditorItem> kItems = {
        {IdActors, "Actors (Cast)"},
        {IdAdapters, "Adapters"},
        {IdAudio, "Audio"},
        {IdCategory, "Category (Genre)"},
        {IdCommentators, "Commentators"},
        {IdComposers, "Composers"},
        {IdCountry, "Country"},
        {IdDate, "Date"},
        {IdDirectors, "Directors"},
        {IdEditors, "Editors"},
        {IdOpenEpisode, "Episode ()"},
        {IdEpisodeOnScreen, "Episode (onscreen)"},
        {IdEpisodeXmltvNs, "Episode (xmltv_ns)"},
        {IdGuests, "Guests"},
        {IdLanguage, "Language"},
        {IdLastChance, "Last Chance"},
        {IdLength, "Length"},
        {IdNew, "New"},
        {IdOriginalLanguage, "Original Language"},
        {IdPremiere, "Premiere"},
        {IdPresenters, "Presenters"},
        {IdPreviouslyShown, "Previously Shown"},
        {IdProducers, "Producers"},
        {IdRating, "Rating"},
        {IdSomeText, "Some Text"},
        {IdStarRating, "Star Rating"},
        {IdSubtitles, "Subtitles"},
        {IdVideoAspect, "Video Aspect"},
        {IdVideoColor, "Video Color B/W"},
        {IdVideoQuality, "Video Quality"},
        {IdWriters, "Writers"},
    };
    return kItems;
}

const char* editorItemName(int id)
{
    for (const EditorItem& item : editorItems())
        if (item.id == id)
            return item.name;
    return nullptr;
}

std::string placeName(int place)
{
    switch (place) {
    case PlStartOfTitle: return "Start Of Title";
    case PlEndOfTitle: return "End Of Title";
    case PlStartOfSubtitle: return "Start Of Subtitle";
    case PlEndOfSubtitle: return "End Of Subtitle";
    case PlStartOfDescription: return "Start Of Description";
    case PlEndOfDescription: return "End Of Description";
    default: break;
    }
    if (place >= PlStartParagraph1 && place <= PlStartParagraph5)
        return "StartParagraph" + std::to_string(place - PlStartParagraph1 + 1);
    if (place >= PlEndParagraph1 && place <= PlEndParagraph5)
        return "EndParagraph" + std::to_string(place - PlEndParagraph1 + 1);
    return {};
}

void EPGParse::applyEnglishGenres(const StrStrings& english)
{
    for (int i = 0; i < kGenreCount; ++i)
        m_category.setETSIEnglishGenre(i, english.getStrValue(kGenre, genreKey(i)));
}

void EPGParse::applyLanguageFile(const StrStrings& language)
{
    auto text = [&language](const char* section, const char* name) { return language.getStrValue(section, name); };

    m_actors.m_descriptor = text(kDescriptors, "Actor:");
    m_actors.m_pluralisDescriptor = text(kDescriptors, "Actors:");
    for (const CreditKeys& c : kCreditKeys) {
        if (!c.manager)
            continue;
        (this->*c.manager).m_descriptor = text(kDescriptors, c.singular);
        (this->*c.manager).m_pluralisDescriptor = text(kDescriptors, c.plural);
    }
    m_country.m_descriptor = text(kDescriptors, "Country:");
    m_date.m_descriptor = text(kDescriptors, "Date:");
    m_episodeOnScreen.m_descriptor = text(kDescriptors, "Episode Number:");
    m_episodeXmltvNs.m_descriptor = m_episodeOnScreen.m_descriptor;
    m_category.m_descriptor = text(kDescriptors, "Genre:");
    m_language.m_descriptor = text(kDescriptors, "Language:");
    m_programLength.m_descriptor = text(kDescriptors, "Length:");
    m_originalLanguage.m_descriptor = text(kDescriptors, "Original Language:");
    m_ratings.m_descriptor = text(kDescriptors, "Rating:");
    m_ratings.m_pluralisDescriptor = text(kDescriptors, "Ratings:");
    m_starRating.m_descriptor = text(kDescriptors, "Star Rating:");
    m_videoAspect.m_descriptor = text(kDescriptors, "Video Aspect:");
    m_videoQuality.m_descriptor = text(kDescriptors, "Video Quality:");

    for (std::string& iconText : m_iconManager.m_iconTexts)
        iconText.clear();
    for (const IconKey& icon : kIconKeys)
        m_iconManager.m_iconTexts[static_cast<std::size_t>(icon.bit)] = text(kTextIcons, icon.name);
    m_iconManager.m_descriptorAudio = text(kTextIcons, "Audio:");
    m_iconManager.m_descriptorSubtitles = text(kTextIcons, "Subtitles:");
    m_iconManager.m_descriptorVideoColor = text(kTextIcons, "Video Color:");

    const std::string code = text(kMisc, kLanguageCodeKey);
    m_manTitle.m_languageFileLanguage = code;
    m_manEvent.m_languageFileLanguage = code;
    m_manDescription.m_languageFileLanguage = code;
    m_category.m_languageFileLanguage = code;
    m_ratings.addSystemCountry(text(kMisc, kRatingSystemKey));
    for (std::size_t i = 0; i < m_programLength.m_units.size(); ++i)
        m_programLength.m_units[i] = text(kMisc, kUnitKeys[i]);

    for (int i = 0; i < kGenreCount; ++i)
        m_category.setETSIGenre(i, language.getStrValue(kGenre, genreKey(i)));
}

void EPGParse::applyFormatFile(const StrStrings& format)
{
    m_categoryAddedCount = 0;
    m_format = FormatFile::fromStore(format).m_places;
    for (int place = 0; place < kPlaceCount; ++place) {
        m_categoryAddedCount += static_cast<int>(
            std::count(m_format[place].begin(), m_format[place].end(), static_cast<std::uint16_t>(IdCategory)));
    }

    auto flag = [&format](const std::string& name, bool def) { return format.getValue(kHowToDisplay, name, def); };
    auto number = [&format](const char* name, int def) { return format.getValue(kHowToDisplay, name, def); };
    auto text = [&format](const char* name) { return format.getStrValue(kHowToDisplay, name); };
    auto textOr = [&format](const char* name, const char* def) {
        return format.getValue(kHowToDisplay, name, std::string(def));
    };

    for (const int id : descriptorItemIDs()) {
        const bool use = flag(useDescriptorKey(id), id == IdCategory);
        if (id == IdAudio)
            m_iconManager.m_useDescriptorAudio = use;
        else if (id == IdSubtitles)
            m_iconManager.m_useDescriptorSubtitles = use;
        else if (id == IdVideoColor)
            m_iconManager.m_useDescriptorVideoColor = use;
        else
            labelledManager(id)->m_useDescriptor = use;
    }

    m_actors.m_actorOutput = textOr("edtActorOutput", "#actor (#role)");
    m_date.dateFormat = textOr("edtDateFormat", "dd-mm-yyyy");
    m_category.m_searchETSI = flag("cbSearchETSI", false);
    m_category.m_dontAddTextIfETSINumberFound = flag("cbDontAddTextIfETSINumberFound", false);
    m_category.m_onlyUseLanguageFromLanguageFile = flag("cbOnlyUseLanguageFromLanguageFile", false);
    m_category.m_logGenreSearchResult = flag("cbLogGenreSearchResult", false);
    m_ratings.m_ratingOutput = number("rgRatingOutput", 1);
    m_ratings.m_ratingFormat = number("rgRatingFormat", 1);
    m_starRating.starOff = textOr("edtStarOff", "0");
    m_starRating.starON = textOr("edtStarOn", "X");
    m_starRating.doNormalizeStarRating = flag("cbDoNormalizeStarRating", false);
    m_starRating.normalizeStarRatingToIndex = number("coNormalizeStarRatingToIndex", 3);
    m_episodeXmltvNs.m_seasonFormat = text("edtSeasonOutput");
    m_episodeXmltvNs.m_episodeFormat = text("edtEpisodeOutput");
    m_episodeXmltvNs.m_partFormat = text("edtPartOutput");
    m_episodeXmltvNs.m_delimiter = text("edtDelimiter");
    m_episodeXmltvNs.m_outOfDelimiter = text("edtOutOfDelimiter");
    m_episodeXmltvNs.m_ignoreSeason = flag("cbIgnoreSeason", false);
    m_episodeXmltvNs.m_ignorePart = flag("cbIgnorePart", false);
    m_episodeXmltvNs.m_subtract1Episode = flag("cbSubtract1Episode", false);
    m_someText = text("edtSomeText");
    m_openEpisode.m_system = text("edtOpenEpisodeSystem");
    m_openEpisode.m_interpretation =
        number("coOpenEpisodeInterpretation", 0) == 1 ? Interpretation::XmltvNs : Interpretation::Onscreen;
    m_openEpisode.assign(m_episodeXmltvNs);
}

FormatFile FormatFile::fromStore(const StrStrings& store)
{
    FormatFile file;
    for (std::size_t place = 0; place < file.m_places.size(); ++place)
        store.getIntValues(kWhereToDisplay, std::to_string(place), file.m_places[place]);
    if (const StrStrings::Lines* lines = store.getSection(kHowToDisplay))
        for (const std::string& line : *lines) {
            const std::size_t eq = line.find('=');
            file.m_settings.emplace_back(line.substr(0, eq),
                                         eq == std::string::npos ? std::string() : line.substr(eq + 1));
        }
    return file;
}

FormatFile FormatFile::load(const std::string& fileName)
{
    StrStrings store;
    store.m_allowEmptyValues = true;
    store.loadFromXMLFile(fileName);
    return fromStore(store);
}

StrStrings FormatFile::toStore() const
{
    StrStrings store;
    store.m_allowEmptyValues = true;
    store.createSection(kWhereToDisplay);
    for (std::size_t place = 0; place < m_places.size(); ++place)
        if (!m_places[place].empty())
            store.setIntValues(kWhereToDisplay, std::to_string(place), m_places[place]);
    store.createSection(kHowToDisplay);
    for (const auto& [name, value] : m_settings)
        store.addStrValue(kHowToDisplay, name, value);
    return store;
}

void FormatFile::save(const std::string& fileName) const
{
    toStore().saveToXMLFile(fileName);
}

} // namespace orvex
