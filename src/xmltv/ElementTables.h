#pragma once

#include <string_view>

namespace orvex {

// Codes of XMLTV element names: the position of a name in its table, -1 for a name that is not there.
// Names are matched ignoring the case of A-Z.

// Elements directly under the document element.
enum RootElement : int { ReProgramme = 0, ReChannel = 1 };

// Children of a programme, plus "display-name" (a channel's child) looked up through the same table.
enum ProgrammeElement : int {
    PeTitle = 0,
    PeSubTitle,
    PeDesc,
    PeCategory,
    PeCredits,
    PeDate,
    PeLanguage,
    PeOrigLanguage,
    PeLength,
    PeCountry,
    PeEpisodeNum,
    PeVideo,
    PeAudio,
    PePreviouslyShown,
    PePremiere,
    PeLastChance,
    PeNew,
    PeSubtitles,
    PeRating,
    PeStarRating,
    PeDisplayName,
    PeIcon,
    PeReview
};

// Grandchildren of a programme (children of credits, video, audio, rating and star-rating).
enum SubElement : int {
    SeDirector = 0,
    SeActor,
    SeWriter,
    SeAdapter,
    SeProducer,
    SePresenter,
    SeCommentator,
    SeGuest,
    SeColour,
    SeAspect,
    SeQuality,
    SeStereo,
    SeValue,
    SePresent,
    SeComposer,
    SeEditor
};

inline constexpr std::string_view kRootElementNames[] = {"programme", "channel"};
inline constexpr std::string_view kProgrammeElementNames[] = {
    "title",    "sub-title",        "desc",         "category",    "credits",     "date",
    "language", "orig-language",    "length",       "country",     "episode-num", "video",
    "audio",    "previously-shown", "premiere",     "last-chance", "new",         "subtitles",
    "rating",   "star-rating",      "display-name", "icon",        "review"};
inline constexpr std::string_view kSubElementNames[] = {
    "director", "actor",  "writer",  "adapter", "producer", "presenter", "commentator", "guest",
    "colour",   "aspect", "quality", "stereo",  "value",    "present",   "composer",    "editor"};

int rootElementIndex(std::string_view name);
int programmeElementIndex(std::string_view name);
int subElementIndex(std::string_view name);

} // namespace orvex
