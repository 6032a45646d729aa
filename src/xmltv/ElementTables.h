#pragma once

#include <string_view>

namespace orvex {

// Codes of XMLTV element names: the position of a name in its table, -1 for a name that is not there.
// Names are matched ignoring the case of A-Z.

// Elements directly under the document element.
enum TRootElement : int { reProgramme = 0, reChannel = 1 };

// Children of a programme, plus "display-name" (a channel's child) looked up through the same table.
enum TProgrammeElement : int {
    peTitle = 0,
    peSubTitle,
    peDesc,
    peCategory,
    peCredits,
    peDate,
    peLanguage,
    peOrigLanguage,
    peLength,
    peCountry,
    peEpisodeNum,
    peVideo,
    peAudio,
    pePreviouslyShown,
    pePremiere,
    peLastChance,
    peNew,
    peSubtitles,
    peRating,
    peStarRating,
    peDisplayName,
    peIcon,
    peReview
};

// Grandchildren of a programme (children of credits, video, audio, rating and star-rating).
enum TSubElement : int {
    seDirector = 0,
    seActor,
    seWriter,
    seAdapter,
    seProducer,
    sePresenter,
    seCommentator,
    seGuest,
    seColour,
    seAspect,
    seQuality,
    seStereo,
    seValue,
    sePresent,
    seComposer,
    seEditor
};

inline constexpr std::string_view RootElementNames[] = {"programme", "channel"};
inline constexpr std::string_view ProgrammeElementNames[] = {
    "title",    "sub-title",        "desc",         "category",    "credits",     "date",
    "language", "orig-language",    "length",       "country",     "episode-num", "video",
    "audio",    "previously-shown", "premiere",     "last-chance", "new",         "subtitles",
    "rating",   "star-rating",      "display-name", "icon",        "review"};
inline constexpr std::string_view SubElementNames[] = {
    "director", "actor",  "writer",  "adapter", "producer", "presenter", "commentator", "guest",
    "colour",   "aspect", "quality", "stereo",  "value",    "present",   "composer",    "editor"};

int RootElementIndex(std::string_view name);
int ProgrammeElementIndex(std::string_view name);
int SubElementIndex(std::string_view name);

} // namespace orvex
