#pragma once

namespace orvex {

// Identifiers of the pieces of programme information; format files store them as these numbers.
enum TItemID : int {
    idActors = 1024,
    idAdapters = 1025,
    idAudio = 1026,
    idCategory = 1027,
    idCommentators = 1028,
    idCountry = 1029,
    idDate = 1030,
    idDirectors = 1031,
    idEpisodeOnScreen = 1032,
    idGuests = 1033,
    idLanguage = 1034,
    idLastChance = 1035,
    idLength = 1036,
    idNew = 1037,
    idOriginalLanguage = 1038,
    idPremiere = 1039,
    idPresenters = 1040,
    idPreviouslyShown = 1041,
    idProducers = 1042,
    idRating = 1043,
    idStarRating = 1044,
    idSubtitles = 1045,
    idVideoAspect = 1046,
    idVideoColor = 1047,
    idVideoQuality = 1048,
    idWriters = 1049,
    idEpisodeXmltvNs = 1050,
    idNone = 1051, // reserved: always the empty text
    idSomeText = 1052,
    idComposers = 1053,
    idEditors = 1054,
    idOpenEpisode = 1055,
};

inline constexpr int FirstItemID = idActors;
inline constexpr int LastItemID = idOpenEpisode;

} // namespace orvex
