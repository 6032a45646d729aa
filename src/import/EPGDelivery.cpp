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

int eventIDFromTime(double t)
{
    const DateTimeParts p = decodeDateTime(t);
    return (p.year % 10) * 100000000 + p.month * 1000000 + p.day * 10000 + p.hour * 100 + p.minute;
}

EPGDelivery::Delivered EPGDelivery::deliverProgramme(const ChannelPair& pair, const EPGParse& parse)
{
    EPGEntry entry;
    entry.strStart = parse.m_strStart;
    entry.strStop = parse.m_strStop;
    entry.start = parse.m_start;
    entry.duration = parse.m_duration;
    double stop = parse.m_start + parse.m_duration;
    entry.eventID = parse.m_eventID;
    if (pair.tsAdjust != 0) {
        shiftXMLTVTime(entry.strStart, entry.start, pair.tsAdjust);
        shiftXMLTVTime(entry.strStop, stop, pair.tsAdjust);
        entry.eventID = eventIDFromTime(entry.start);
    }
    if (isOutsideTimeWindow(pair, entry.start, stop))
        return {entry.start, stop, false};
    entry.epgChannelID = pair.rEPGChannelID.id();
    entry.title = &parse.m_title;
    entry.event = &parse.m_event;
    entry.description = &parse.m_description;
    entry.charSet = parse.m_charSet;
    entry.content = parse.m_content;
    entry.icons = parse.m_iconManager.m_pIcons;
    entry.iconUrl = &parse.m_iconUrl.m_pURL;
    entry.reviewUrl = &parse.m_reviewUrl.m_pURL;
    addEntry(entry);
    ++m_itemsBuffered;
    return {entry.start, stop, true};
}

void EPGDelivery::flushChunk()
{
    if (m_itemsBuffered == 0)
        return;
    handOver();
    if (m_chunkDelayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(m_chunkDelayMs));
    m_itemsBuffered = 0;
    ++m_stChunksSent;
}

void EPGDelivery::stagedChunkHandedOver()
{
    if (m_chunkDelayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(m_chunkDelayMs));
    ++m_stChunksSent;
}

void XMLDelivery::handOver()
{
    m_handOver(m_document.finish());
    m_document.begin();
}

void SpoolDelivery::addEntry(const EPGEntry& entry)
{
    m_spool.addEntry(entry);
}

void SpoolDelivery::handOver()
{
    m_spool.endChunk();
}

ItemDelivery::ItemDelivery(IEPGManager& manager, int chunkSize, int chunkDelayMs, RunErrorCode& runError,
                           std::function<void(const std::string&)> addMessage)
    : EPGDelivery(chunkSize, chunkDelayMs),
      m_manager(manager),
      m_runError(runError),
      m_addMessage(std::move(addMessage))
{
}

ItemDelivery::~ItemDelivery() = default;

void ItemDelivery::beginChunk()
{
    m_buffer = m_manager.newAddBuffer();
    if (!m_buffer) {
        m_runError.set(RunError::NoDVBViewerConnection);
        throw OrvexException(runErrorMessage(RunError::NoDVBViewerConnection));
    }
}

void ItemDelivery::discardChunk()
{
    m_buffer.reset();
}

void ItemDelivery::addEntry(const EPGEntry& entry)
{
    std::unique_ptr<IEPGItem> item = m_buffer->newItem();
    IEPGItem2* item2 = item ? item->queryItem2() : nullptr;
    if (!item2) {
        m_runError.set(RunError::NoDVBViewerConnection);
        m_addMessage("IEPGItem2 not found");
        throw OrvexException(runErrorMessage(RunError::NoDVBViewerConnection));
    }
    item2->setEPGChannelID(entry.epgChannelID);
    item2->setEvent(*entry.event);
    item2->setTitle(*entry.title);
    item2->setDescription(*entry.description);
    item2->setEventID(entry.eventID);
    item2->setCharset(entry.charSet);
    item2->setContent(entry.content);
    item2->setDuration(entry.duration);
    item2->setTime(entry.start);
    m_buffer->add(*item);
}

void ItemDelivery::handOver()
{
    m_buffer->commit();
}

} // namespace orvex
