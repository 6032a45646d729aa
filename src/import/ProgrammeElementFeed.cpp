/*
 * Turns the elements inside a programme into values of an EPGParse. A start call classifies the
 * element, empties its text buffer and keeps the one attribute needed later; the matching end call
 * trims the text gathered in between and passes it to the collector for that element. Child and
 * grandchild have separate codes and buffers, so a grandchild's end can still consult the child
 * around it. The calls must therefore come properly nested.
 */
#include "import/ProgrammeElementFeed.h"

#include "core/StrStrings.h"
#include "format/EPGParse.h"
#include "text/Trim.h"
#include "xmltv/ElementTables.h"

namespace orvex {

namespace {

// Values are compared with all XML white space trimmed, so that pretty-printed values match.
bool equals(std::string_view text, std::string_view word)
{
    // Only text is trimmed, so word has to come without surrounding white space: "\n stereo\n" is
    // compared as "stereo".
    return sameText(text::trimXmlWhitespace(text), word);
}

// The four flag elements pass their element code as the flag bit.
static_assert(int{PePreviouslyShown} == int{IbPreviouslyShown} && int{PePremiere} == int{IbPremiere} &&
              int{PeLastChance} == int{IbLastChance} && int{PeNew} == int{IbNew});

struct SoundFlag {
    const char* value;
    IconBit bit;
};
// Values are compared as a whole, so "dolby digital" gets its own bit and not that of "dolby" as
// well.
constexpr SoundFlag kSoundFlags[] = {{"mono", IbMono},         {"stereo", IbStereo},
                                     {"dolby", IbDolby},       {"dolby digital", IbDolbyDigital},
                                     {"surround", IbSurround}, {"bilingual", IbBilingual}};

} // namespace

// One slot holds the attribute for whichever child is open. Children without a case here leave the
// previous child's value in it, so an end handler may read m_attributeValue only for elements
// listed in this switch; a new reader needs a new case.
void ProgrammeElementFeed::startChild(std::string_view name, const SaxAttributes& attributes)
{
    m_childText.clear();
    m_childID = programmeElementIndex(name);
    switch (m_childID) {
    case PeTitle:
    case PeSubTitle:
    case PeDesc:
    case PeCategory: m_attributeValue = attributes.values("lang"); break;
    case PeLength: m_attributeValue = attributes.values("units"); break;
    case PeEpisodeNum: m_attributeValue = attributes.values("system"); break;
    case PeSubtitles: m_attributeValue = attributes.values("type"); break;
    // Kept until the nested value element ends, where endGrandchild stores the two together.
    case PeRating: m_attributeValue = attributes.values("system"); break;
    case PeIcon: m_attributeValue = attributes.values("src"); break;
    case PeReview: m_attributeValue = attributes.values("type"); break;
    default: break;
    }
}

void ProgrammeElementFeed::startGrandchild(std::string_view name, const SaxAttributes& attributes)
{
    m_grandchildText.clear();
    m_grandchildID = subElementIndex(name);
    // Other elements leave an older role in place, which does not matter because only the actor's
    // end reads it.
    if (m_grandchildID == SeActor)
        m_role = attributes.values("role");
}

void ProgrammeElementFeed::endChild()
{
    EPGParse& p = m_parse;
    // A view into m_childText, valid only until the next startChild clears that buffer.
    const std::string_view text = text::trimXmlWhitespace(m_childText);
    const std::string& attribute = m_attributeValue;
    switch (m_childID) {
    case PeTitle: p.m_manTitle.add2(text, attribute); break;
    case PeSubTitle: p.m_manEvent.add2(text, attribute); break;
    case PeDesc: p.m_manDescription.add2(text, attribute); break;
    case PeCategory: p.m_category.add2(text, attribute); break;
    case PeDate: p.m_date.add(text); break;
    case PeLanguage: p.m_language.add(text); break;
    case PeOrigLanguage: p.m_originalLanguage.add(text); break;
    case PeLength: p.m_programLength.add2(text, attribute); break;
    case PeCountry: p.m_country.add(text); break;
    case PeEpisodeNum:
        // Three separate tests, not a chain: if m_openEpisode.m_system is "xmltv_ns", a number of
        // that system goes to both m_episodeXmltvNs and m_openEpisode.
        if (equals(attribute, "onscreen"))
            p.m_episodeOnScreen.add(text);
        if (equals(attribute, "xmltv_ns"))
            p.m_episodeXmltvNs.add(text);
        if (equals(attribute, p.m_openEpisode.m_system))
            p.m_openEpisode.add(text);
        break;
    case PePreviouslyShown:
    case PePremiere:
    case PeLastChance:
    // The mere presence of the element sets the flag, whatever its text. Passing the element code
    // as the bit relies on the static_assert above.
    case PeNew: p.m_iconManager.add(m_childID); break;
    case PeSubtitles:
        // Compared exactly, without the trimming that equals does; other types set no flag.
        if (attribute == "teletext")
            p.m_iconManager.add(IbTeletextSubtitles);
        else if (attribute == "onscreen")
            p.m_iconManager.add(IbOnscreenSubtitles);
        else if (attribute == "deaf-signed")
            p.m_iconManager.add(IbDeafSignedSubtitles);
        break;
    // The address comes from the src attribute, and the element's text is ignored.
    case PeIcon: p.m_iconUrl.add(attribute); break;
    case PeReview:
        // Reviews of other types, such as written text, are dropped.
        if (equals(attribute, "url"))
            p.m_reviewUrl.add(text);
        break;
    default: break;
    }
}

// Runs before the enclosing child ends, so m_childID and m_attributeValue still describe that
// child. Colour, value and present are checked against it; the other elements are taken by their
// own name alone.
void ProgrammeElementFeed::endGrandchild()
{
    EPGParse& p = m_parse;
    const std::string_view text = text::trimXmlWhitespace(m_grandchildText);
    switch (m_grandchildID) {
    case SeDirector: p.m_directors.add(text); break;
    case SeActor: p.m_actors.add2(text, m_role); break;
    case SeWriter: p.m_writers.add(text); break;
    case SeAdapter: p.m_adapters.add(text); break;
    case SeProducer: p.m_producers.add(text); break;
    case SePresenter: p.m_presenters.add(text); break;
    case SeCommentator: p.m_commentators.add(text); break;
    case SeGuest: p.m_guests.add(text); break;
    case SeColour:
        // Only "No" has an effect: a "Yes" or an empty element sets no flag, and none is taken
        // back.
        if (m_childID == PeVideo && equals(text, "No"))
            p.m_iconManager.add(IbBlackAndWhite);
        break;
    case SeAspect: p.m_videoAspect.add(text); break;
    case SeQuality: p.m_videoQuality.add(text); break;
    case SeStereo:
        for (const SoundFlag& flag : kSoundFlags)
            if (equals(text, flag.value))
                p.m_iconManager.add(flag.bit);
        break;
    case SeValue:
        // In a rating, "12" is stored with the system noted at the rating's start. A star rating
        // is stored without one, and a value under any other child is ignored.
        if (m_childID == PeRating)
            p.m_ratings.add2(text, m_attributeValue);
        else if (m_childID == PeStarRating)
            p.m_starRating.add(text);
        break;
    case SePresent:
        // As with colour, only an explicit "No" sets the flag, here within audio; a "present"
        // inside video changes nothing.
        if (m_childID == PeAudio && equals(text, "No"))
            p.m_iconManager.add(IbNoAudio);
        break;
    case SeComposer: p.m_composers.add(text); break;
    case SeEditor: p.m_editors.add(text); break;
    default: break;
    }
}

} // namespace orvex
