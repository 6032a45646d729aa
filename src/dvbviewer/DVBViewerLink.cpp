#include "dvbviewer/DVBViewerLink.h"

#include "core/OrvexException.h"
#include "core/RunError.h"
#include "pairing/ChannelLists.h"

#include <new>

namespace orvex {

TDVBViewerLink::~TDVBViewerLink()
{
    DisconnectDVBViewer();
}

void TDVBViewerLink::CreateDVBViewerLink()
{
    try {
        FDVBViewer = FConnector.CreateDVBViewer();
    } catch (...) {
        FRunError.Set(TRunError::CreatingDVBViewer);
        throw;
    }
}

void TDVBViewerLink::ConnectDVBViewer()
{
    try {
        IDVBViewer& viewer = DVBViewer();
        viewer.Connect();
        viewer.Events().Advise([&code = FRunError] { code.Set(TRunError::DVBViewerClosed); });
        FIsConnected = true;
    } catch (...) {
        FRunError.Set(TRunError::NoDVBViewerConnection);
        throw;
    }
}

void TDVBViewerLink::DisconnectDVBViewer()
{
    if (!FDVBViewer)
        return;
    FDVBViewer->Events().Unadvise();
    FDVBViewer->Disconnect();
    FIsConnected = false;
}

IDVBViewer& TDVBViewerLink::DVBViewer()
{
    if (!FDVBViewer)
        throw OrvexException("The DVBViewer link was not created");
    return *FDVBViewer;
}

std::string TDVBViewerLink::VersionText()
{
    return DVBViewer().OSD().Version();
}

namespace {

// Byte 6 of the EPG channel id: DVBViewer's tuner type + 1, kept to its low byte; 0 for a number beyond any type.
std::uint8_t TunerByte(std::int64_t tunerType)
{
    std::int64_t byte = 0;
    return __builtin_add_overflow(tunerType, std::int64_t{1}, &byte) ? 0 : static_cast<std::uint8_t>(byte);
}

} // namespace

std::string FavoriteKey(std::uint8_t tunerByte, std::int64_t audioPID, std::uint16_t sid, const std::string& name)
{
    const std::uint32_t tunerPart = static_cast<std::uint32_t>(tunerByte) << 29;
    std::int64_t number = 0;
    if (__builtin_mul_overflow(audioPID, std::int64_t{65536}, &number) ||
        __builtin_add_overflow(number, static_cast<std::int64_t>(tunerPart) + sid, &number))
        return {};
    return std::to_string(number) + "|" + name;
}

void TDVBViewerLink::ReadDVBViewerChannels(TDVBVChannelList& channels,
                                           const std::function<void(const std::string&)>& addMessage,
                                           const std::function<bool()>& stopRequested)
{
    try {
        IDVBViewer& viewer = DVBViewer();
        const std::vector<TChannelListRow> rows = viewer.ChannelManager().ChannelList();
        const int n = static_cast<int>(rows.size());
        addMessage("Reading " + std::to_string(n) + " DVBViewer Channels");
        IFavoritesManager& favorites = viewer.FavoritesManager();
        for (int r = 0; r < n; ++r) {
            const TChannelListRow& row = rows[static_cast<std::size_t>(r)];
            const auto sid = static_cast<std::uint16_t>(row.SID);
            const TEPGChannelID id{sid, static_cast<std::uint16_t>(row.TID), static_cast<std::uint16_t>(row.NID),
                                   TunerByte(row.TunerType), 0};
            if (channels.Find(id))
                continue;
            const std::int64_t videoPID = row.VideoPID;
            const std::int64_t audioPID = row.AudioPID;
            if (videoPID == 0 && audioPID == 0)
                continue;
            std::unique_ptr<TDVBVChannel> channel;
            try {
                channel = std::make_unique<TDVBVChannel>();
            } catch (const std::bad_alloc&) {
                FRunError.Set(TRunError::OutOfMemory);
                throw OrvexException("ERROR: Out of memory");
            }
            channel->rEPGChannelID = id;
            channel->Root = row.Root;
            channel->Name = row.Name;
            channel->Category = row.Category;
            channel->IsRadio = videoPID == 0;
            channel->IsEncrypted = (row.Flags & 1) != 0;
            const std::string key = FavoriteKey(id.TunerType, audioPID, id.SID, channel->Name);
            channel->IsFavorite = !key.empty() && favorites.IsFavorite(key);
            channel->ChannelNo = r;
            // The list indexes the id, so the record goes in complete.
            channels.Add(std::move(channel));
            if (stopRequested())
                return;
        }
        addMessage("Different DVBViewer Channels found :" + std::to_string(channels.Count()));
    } catch (...) {
        FRunError.SetIfNone(TRunError::ReadingDVBViewerChannels);
        throw;
    }
}

} // namespace orvex
