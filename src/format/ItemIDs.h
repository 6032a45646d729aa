#pragma once

namespace orvex {

// Identifiers of the pieces of programme information; format files store them as these numbers.
enum ItemID : int {
    IdActors = 1024,
    IdAdapters = 1025,
    IdAudio = 1026,
    IdCategory = 1027,
    IdCommentators = 1028,
    IdCountry = 1029,
    IdDate = 1030,
    IdDirectors = 1031,
    IdEpisodeOnScreen = 1032,
    IdGuests = 1033,
    IdLanguage = 1034,
    IdLastChance = 1035,
    IdLength = 1036,
    IdNew = 1037,
    IdOriginalLanguage = 1038,
    IdPremiere = 1039,
    IdPresenters = 1040,
    IdPreviouslyShown = 1041,
    IdProducers = 1042,
    IdRating = 1043,
    IdStarRating = 1044,
    IdSubtitles = 1045,
    IdVideoAspect = 1046,
    IdVideoColor = 1047,
    IdVideoQuality = 1048,
    IdWriters = 1049,
    IdEpisodeXmltvNs = 1050,
    IdNone = 1051, // reserved: always the empty text
    IdSomeText = 1052,
    IdComposers = 1053,
    IdEditors = 1054,
    IdOpenEpisode = 1055,
};

inline constexpr int kFirstItemID = IdActors;
inline constexpr int kLastItemID = IdOpenEpisode;

} // namespace orvex
