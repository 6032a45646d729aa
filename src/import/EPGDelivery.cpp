#include "import/EPGDelivery.h"

#include <chrono>
#include <thread>

#include "core/OrvexException.h"
#include "core/RunError.h"
#include "dvbviewer/DVBViewer.h"
#include "format/EPGParse.h"
#include "import/StagingSpool.h"
#include "pairing/ChannelLists.h"
#include "xmltv/XMLTVTime.h"

namespace orvex {

int EventIDFromTime(double t)
{
    const TDateTimeParts p = DecodeDateTime(t);
    return (p.Year % 10) * 100000000 + p.Month * 1000000 + p.Day * 10000 + p.Hour * 100 + p.Minute;
}

TEPGDelivery::TDelivered TEPGDelivery::DeliverProgramme(const TChannelPair& pair, const TEPGParse& parse)
{
    TEPGEntry entry;
    entry.strStart = parse.strStart;
    entry.strStop = parse.strStop;
    entry.Start = parse.Start;
    entry.Duration = parse.Duration;
    double stop = parse.Start + parse.Duration;
    entry.EventID = parse.EventID;
    if (pair.tsAdjust != 0) {
        ShiftXMLTVTime(entry.strStart, entry.Start, pair.tsAdjust);
        ShiftXMLTVTime(entry.strStop, stop, pair.tsAdjust);
        entry.EventID = EventIDFromTime(entry.Start);
    }
    if (IsOutsideTimeWindow(pair, entry.Start, stop))
        return {entry.Start, stop, false};
    entry.EPGChannelID = pair.rEPGChannelID.ID();
    entry.Title = &parse.Title;
    entry.Event = &parse.Event;
    entry.Description = &parse.Description;
    entry.CharSet = parse.CharSet;
    entry.Content = parse.Content;
    entry.Icons = parse.IconManager.pIcons;
    entry.IconUrl = &parse.IconUrl.pURL;
    entry.ReviewUrl = &parse.ReviewUrl.pURL;
    AddEntry(entry);
    ++FItemsBuffered;
    return {entry.Start, stop, true};
}

void TEPGDelivery::FlushChunk()
{
    if (FItemsBuffered == 0)
        return;
    HandOver();
    if (FChunkDelayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(FChunkDelayMs));
    FItemsBuffered = 0;
    ++stChunksSent;
}

void TEPGDelivery::StagedChunkHandedOver()
{
    if (FChunkDelayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(FChunkDelayMs));
    ++stChunksSent;
}

void TXMLDelivery::HandOver()
{
    FHandOver(FDocument.Finish());
    FDocument.Begin();
}

void TSpoolDelivery::AddEntry(const TEPGEntry& entry)
{
    FSpool.AddEntry(entry);
}

void TSpoolDelivery::HandOver()
{
    FSpool.EndChunk();
}

TItemDelivery::TItemDelivery(IEPGManager& manager, int chunkSize, int chunkDelayMs, TRunErrorCode& runError,
                             std::function<void(const std::string&)> addMessage)
    : TEPGDelivery(chunkSize, chunkDelayMs), FManager(manager), FRunError(runError), FAddMessage(std::move(addMessage))
{
}

TItemDelivery::~TItemDelivery() = default;

void TItemDelivery::BeginChunk()
{
    FBuffer = FManager.NewAddBuffer();
    if (!FBuffer) {
        FRunError.Set(TRunError::NoDVBViewerConnection);
        throw OrvexException(RunErrorMessage(TRunError::NoDVBViewerConnection));
    }
}

void TItemDelivery::ReleaseChunk()
{
    FBuffer.reset();
}

void TItemDelivery::AddEntry(const TEPGEntry& entry)
{
    std::unique_ptr<IEPGItem> item = FBuffer->NewItem();
    IEPGItem2* item2 = item ? item->QueryItem2() : nullptr;
    if (!item2) {
        FRunError.Set(TRunError::NoDVBViewerConnection);
        FAddMessage("IEPGItem2 not found");
        throw OrvexException(RunErrorMessage(TRunError::NoDVBViewerConnection));
    }
    item2->SetEPGChannelID(entry.EPGChannelID);
    item2->SetEvent(*entry.Event);
    item2->SetTitle(*entry.Title);
    item2->SetDescription(*entry.Description);
    item2->SetEventID(entry.EventID);
    item2->SetCharset(entry.CharSet);
    item2->SetContent(entry.Content);
    item2->SetDuration(entry.Duration);
    item2->SetTime(entry.Start);
    FBuffer->Add(*item);
}

void TItemDelivery::HandOver()
{
    FBuffer->Commit();
}

} // namespace orvex
