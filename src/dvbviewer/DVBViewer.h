#pragma once

#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// DVBViewer's automation interface as Orvex uses it. Every call may throw EDVBViewerError; objects are used on
// the thread that created them.
namespace orvex {

// Command numbers of IDVBViewer::SendCommand; the only place that names them.
constexpr int kCmdDeleteEPG = 9288;
constexpr int kCmdCloseDVBViewer = 12326;
constexpr int kCmdStandby = 12324;
constexpr int kCmdHibernate = 12323;
constexpr int kCmdMinimize = 16382;

// A failed call to DVBViewer: not running, gone during the call, too slow or refusing; what() tells why.
class EDVBViewerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The on-screen display and the facts of the running instance.
class IDVBOSD {
public:
    virtual ~IDVBOSD() = default;
    // DVBViewer's version as dotted text, e.g. "7.3.1.0".
    virtual std::string version() = 0;
    // Folder of the running program file, ending with "/".
    virtual std::string programFolder() = 0;
    // DVBViewer's data folder, ending with "/".
    virtual std::string dataFolder() = 0;
    // Shows a box in the TV picture and waits for it: non-zero when the viewer pressed the button, 0 when
    // timeoutSeconds passed or the box went away otherwise.
    virtual std::uint16_t messageBox(const std::string& caption, const std::string& line1, const std::string& line2,
                                     int timeoutSeconds, const std::string& buttonCaption) = 0;
};

// The setters of one EPG event. Texts are UTF-8; date-times count days since 1899-12-30 (local time).
class IEPGItem2 {
public:
    virtual ~IEPGItem2() = default;
    virtual void setEPGChannelID(std::int64_t id) = 0;
    virtual void setEvent(const std::string& text) = 0;
    virtual void setTitle(const std::string& text) = 0;
    virtual void setDescription(const std::string& text) = 0;
    virtual void setEventID(int id) = 0;
    virtual void setCharset(int charset) = 0;
    virtual void setContent(int content) = 0;
    virtual void setDuration(double days) = 0;
    virtual void setTime(double start) = 0;
};

// A new EPG event made by an add buffer.
class IEPGItem {
public:
    virtual ~IEPGItem() = default;
    // The item's IEPGItem2 view, owned by the item; nullptr when the item has none.
    virtual IEPGItem2* queryItem2() = 0;
};

// Collects EPG events and stores them in DVBViewer at Commit.
class IEPGAddBuffer {
public:
    virtual ~IEPGAddBuffer() = default;
    virtual std::unique_ptr<IEPGItem> newItem() = 0;
    // Copies the item's fields into the buffer; the item may be dropped afterwards. Throws for an item that this
    // buffer did not make.
    virtual void add(const IEPGItem& item) = 0;
    // Stores every item added since the last commit; the buffer then takes the next items.
    virtual void commit() = 0;
};

class IEPGManager {
public:
    virtual ~IEPGManager() = default;
    // A new, empty add buffer; nullptr when DVBViewer gives none.
    virtual std::unique_ptr<IEPGAddBuffer> newAddBuffer() = 0;
};

// The UTF-16 little-endian bytes of text, the form DVBViewer takes documents in: a view of text itself on a
// little-endian machine, else of swapped, which is filled with them.
inline std::string_view utf16leBytes(std::u16string_view text, std::string& swapped)
{
    if constexpr (std::endian::native == std::endian::little) {
        return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)};
    } else {
        swapped.clear();
        swapped.reserve(text.size() * 2);
        for (const char16_t c : text) {
            swapped.push_back(static_cast<char>(c & 0xFF));
            swapped.push_back(static_cast<char>(c >> 8));
        }
        return swapped;
    }
}

class IEPGManager2 {
public:
    virtual ~IEPGManager2() = default;
    // Imports every programme of an "epg" XML document given as UTF-16 text; throws when DVBViewer refuses it.
    void importEPG(std::u16string_view xml)
    {
        std::string swapped;
        importEPGUtf16le(utf16leBytes(xml, swapped));
    }
    // The same for a document already in UTF-16 little-endian bytes (as staged), which then go over unchanged.
    virtual void importEPGUtf16le(std::string_view bytes) = 0;
};

// One channel of DVBViewer's channel list, holding only the columns the programs use.
struct ChannelListRow {
    std::string root;
    std::string name;
    std::string category;
    std::int64_t flags = 0;
    std::int64_t tunerType = 0;
    std::int64_t audioPID = 0;
    std::int64_t videoPID = 0;
    std::int64_t tid = 0;
    std::int64_t nid = 0;
    std::int64_t sid = 0;
};

class IChannelCollection {
public:
    virtual ~IChannelCollection() = default;
    // One row per channel in list order. Throws EDVBViewerError when a row lacks a column the programs use or a
    // column is neither a number nor a text, or a number column holds a text that is not a decimal integer.
    virtual std::vector<ChannelListRow> channelList() = 0;
};

class IFavoritesManager {
public:
    virtual ~IFavoritesManager() = default;
    // Whether the channel with this favourites key ("number|name") is a favourite.
    virtual bool isFavorite(const std::string& key) = 0;
};

// Source of DVBViewer's events. The handler may run on a thread of the connection, not the caller's.
class IDVBViewerEventhelper {
public:
    virtual ~IDVBViewerEventhelper() = default;
    // Attaches the sink: onDVBVClose runs when DVBViewer starts to close. Replaces an earlier sink.
    virtual void advise(std::function<void()> onDVBVClose) = 0;
    // Detaches the sink; never throws.
    virtual void unadvise() = 0;
};

class IDVBViewer2 {
public:
    virtual ~IDVBViewer2() = default;
    virtual IEPGManager2& epgManager2() = 0;
};

// The automation object. It attaches only to a running instance and never starts one; it is created
// disconnected and every operation but Connect needs a connection.
class IDVBViewer {
public:
    virtual ~IDVBViewer() = default;
    // Attaches to the running instance; throws EDVBViewerError when none runs.
    virtual void connect() = 0;
    // Drops the connection and any sink; never throws.
    virtual void disconnect() = 0;
    virtual bool connected() const = 0;

    virtual void sendCommand(int command) = 0;
    virtual IDVBOSD& osd() = 0;
    virtual IEPGManager& epgManager() = 0;
    virtual IChannelCollection& channelManager() = 0;
    virtual IFavoritesManager& favoritesManager() = 0;
    virtual IDVBViewerEventhelper& events() = 0;
    // The second interface, owned by this object; nullptr when the running instance is too old to offer it.
    virtual IDVBViewer2* queryDVBViewer2() = 0;
};

// How Orvex finds DVBViewer: whether an instance runs, and new automation objects for it.
class IDVBViewerConnector {
public:
    virtual ~IDVBViewerConnector() = default;
    // An instance is registered as running; false also when that cannot be found out.
    virtual bool isRunning() = 0;
    // A new, disconnected automation object; throws EDVBViewerError when none can be made.
    virtual std::unique_ptr<IDVBViewer> createDVBViewer() = 0;
};

// A connected automation object for the running instance, or nullptr when none runs or it cannot be reached.
std::unique_ptr<IDVBViewer> connectRunningDVBViewer(IDVBViewerConnector& connector);

// The process-wide connector: the D-Bus one unless SetDVBViewerConnector installed another (tests).
IDVBViewerConnector& dvbViewerConnector();
// Installs connector for the whole process; nullptr returns to the D-Bus one. The caller keeps ownership.
void setDVBViewerConnector(IDVBViewerConnector* connector);

} // namespace orvex
