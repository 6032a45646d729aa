/*
 * Gives a worker one lasting connection to DVBViewer and reads the channel list through it. The
 * order is create, connect, then read or ask for the version; the destructor undoes whatever was
 * reached. Each step that fails records its own code in the shared run result and rethrows, so the
 * caller sees both the code and the exception. The close event writes to that same result.
 */
#include "dvbviewer/DVBViewerLink.h"

#include "core/OrvexException.h"
#include "core/RunError.h"
#include "pairing/ChannelLists.h"

#include <new>

namespace orvex {

DVBViewerLink::~DVBViewerLink()
{
    disconnectDVBViewer();
}

void DVBViewerLink::createDVBViewerLink()
{
    try {
        m_dvbViewer = m_connector.createDVBViewer();
    } catch (...) {
        m_runError.set(RunError::CreatingDVBViewer);
        throw;
    }
}

void DVBViewerLink::connectDVBViewer()
{
    try {
        IDVBViewer& viewer = dvbViewer();
        viewer.connect();
        // The sink holds a reference to the run's result code, not to the link, and may run on
        // another thread, so the result code must outlive the attached sink.
        viewer.events().advise([&code = m_runError] { code.set(RunError::DVBViewerClosed); });
        m_isConnected = true;
    } catch (...) {
        m_runError.set(RunError::NoDVBViewerConnection);
        throw;
    }
}

void DVBViewerLink::disconnectDVBViewer()
{
    if (!m_dvbViewer)
        return;
    // This runs whenever the object exists, whatever m_isConnected says, so a connect that failed
    // halfway is cleaned up too. The object is kept, so dvbViewer() still works afterwards.
    m_dvbViewer->events().unadvise();
    m_dvbViewer->disconnect();
    m_isConnected = false;
}

IDVBViewer& DVBViewerLink::dvbViewer()
{
    if (!m_dvbViewer)
        throw OrvexException("The DVBViewer link was not created");
    return *m_dvbViewer;
}

std::string DVBViewerLink::versionText()
{
    return dvbViewer().osd().version();
}

namespace {

// Byte 6 of the EPG channel id: DVBViewer's tuner type + 1, kept to its low byte; 0 for a number beyond any type.
std::uint8_t tunerByte(std::int64_t tunerType)
{
    std::int64_t byte = 0;
    // Tuner type 2 gives 3, while 255 gives 256, whose low byte is 0.
    return __builtin_add_overflow(tunerType, std::int64_t{1}, &byte) ? 0 : static_cast<std::uint8_t>(byte);
}

} // namespace

std::string favoriteKey(std::uint8_t tunerByte, std::int64_t audioPID, std::uint16_t sid, const std::string& name)
{
    // The shift stays within 32 bits, so only the low three bits of the byte count. Byte 3, audio
    // PID 100 and SID 5 give 1610612736 + 6553600 + 5, so the key starts with "1617166341|".
    const std::uint32_t tunerPart = static_cast<std::uint32_t>(tunerByte) << 29;
    std::int64_t number = 0;
    if (__builtin_mul_overflow(audioPID, std::int64_t{65536}, &number) ||
        __builtin_add_overflow(number, static_cast<std::int64_t>(tunerPart) + sid, &number))
        return {};
    return std::to_string(number) + "|" + name;
}

void DVBViewerLink::readDVBViewerChannels(DVBVChannelList& channels,
                                          const std::function<void(const std::string&)>& addMessage,
                                          const std::function<bool()>& stopRequested)
{
    try {
        IDVBViewer& viewer = dvbViewer();
        const std::vector<ChannelListRow> rows = viewer.channelManager().channelList();
        const int n = static_cast<int>(rows.size());
        addMessage("Reading " + std::to_string(n) + " DVBViewer Channels");
        IFavoritesManager& favorites = viewer.favoritesManager();
        for (int r = 0; r < n; ++r) {
            const ChannelListRow& row = rows[static_cast<std::size_t>(r)];
            const auto sid = static_cast<std::uint16_t>(row.sid);
            const EPGChannelID id{sid, static_cast<std::uint16_t>(row.tid), static_cast<std::uint16_t>(row.nid),
                                  tunerByte(row.tunerType), 0};
            // The first row with an id wins. A row dropped below for lacking PIDs is not recorded,
            // so a later row with the same id can still be taken.
            if (channels.find(id))
                continue;
            const std::int64_t videoPID = row.videoPID;
            const std::int64_t audioPID = row.audioPID;
            if (videoPID == 0 && audioPID == 0)
                continue;
            std::unique_ptr<DVBVChannel> channel;
            try {
                channel = std::make_unique<DVBVChannel>();
            } catch (const std::bad_alloc&) {
                m_runError.set(RunError::OutOfMemory);
                throw OrvexException("ERROR: Out of memory");
            }
            channel->rEPGChannelID = id;
            channel->root = row.root;
            channel->name = row.name;
            channel->category = row.category;
            // Rows with neither PID are gone by here, so no video PID means there is an audio PID.
            channel->isRadio = videoPID == 0;
            channel->isEncrypted = (row.flags & 1) != 0;
            const std::string key = favoriteKey(id.m_tunerType, audioPID, id.m_sid, channel->name);
            channel->isFavorite = !key.empty() && favorites.isFavorite(key);
            // This is the row's position in DVBViewer's list, so skipped rows leave gaps in the
            // numbers.
            channel->channelNo = r;
            // The list indexes the id, so the record goes in complete.
            channels.add(std::move(channel));
            // Asked only after a record was added; the records read so far stay in channels, and
            // the closing count message is not sent.
            if (stopRequested())
                return;
        }
        addMessage("Different DVBViewer Channels found :" + std::to_string(channels.count()));
    } catch (...) {
        // Keeps a code that is already set, such as OutOfMemory from the loop above.
        m_runError.setIfNone(RunError::ReadingDVBViewerChannels);
        throw;
    }
}

} // namespace orvex
