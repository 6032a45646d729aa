#pragma once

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
constexpr int cmdDeleteEPG = 9288;
constexpr int cmdCloseDVBViewer = 12326;
constexpr int cmdStandby = 12324;
constexpr int cmdHibernate = 12323;
constexpr int cmdMinimize = 16382;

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
    virtual std::string Version() = 0;
    // Folder of the running program file, ending with "/".
    virtual std::string ProgramFolder() = 0;
    // DVBViewer's data folder, ending with "/".
    virtual std::string DataFolder() = 0;
    // Shows a box in the TV picture and waits for it: non-zero when the viewer pressed the button, 0 when
    // timeoutSeconds passed or the box went away otherwise.
    virtual std::uint16_t MessageBox(const std::string& caption, const std::string& line1, const std::string& line2,
                                     int timeoutSeconds, const std::string& buttonCaption) = 0;
};

// The setters of one EPG event. Texts are UTF-8; date-times count days since 1899-12-30 (local time).
class IEPGItem2 {
public:
    virtual ~IEPGItem2() = default;
    virtual void SetEPGChannelID(std::int64_t id) = 0;
    virtual void SetEvent(const std::string& text) = 0;
    virtual void SetTitle(const std::string& text) = 0;
    virtual void SetDescription(const std::string& text) = 0;
    virtual void SetEventID(int id) = 0;
    virtual void SetCharset(int charset) = 0;
    virtual void SetContent(int content) = 0;
    virtual void SetDuration(double days) = 0;
    virtual void SetTime(double start) = 0;
};

// A new EPG event made by an add buffer.
class IEPGItem {
public:
    virtual ~IEPGItem() = default;
    // The item's IEPGItem2 view, owned by the item; nullptr when the item has none.
    virtual IEPGItem2* QueryItem2() = 0;
};

// Collects EPG events and stores them in DVBViewer at Commit.
class IEPGAddBuffer {
public:
    virtual ~IEPGAddBuffer() = default;
    virtual std::unique_ptr<IEPGItem> NewItem() = 0;
    // Copies the item's fields into the buffer; the item may be dropped afterwards. Throws for an item that this
    // buffer did not make.
    virtual void Add(const IEPGItem& item) = 0;
    // Stores every item added since the last commit; the buffer then takes the next items.
    virtual void Commit() = 0;
};

class IEPGManager {
public:
    virtual ~IEPGManager() = default;
    // A new, empty add buffer; nullptr when DVBViewer gives none.
    virtual std::unique_ptr<IEPGAddBuffer> NewAddBuffer() = 0;
};

class IEPGManager2 {
public:
    virtual ~IEPGManager2() = default;
    // Imports every programme of an "epg" XML document given as UTF-16 text; throws when DVBViewer refuses it.
    virtual void ImportEPG(std::u16string_view xml) = 0;
};

// One channel of DVBViewer's channel list, holding only the columns the programs use.
struct TChannelListRow {
    std::string Root;
    std::string Name;
    std::string Category;
    std::int64_t Flags = 0;
    std::int64_t TunerType = 0;
    std::int64_t AudioPID = 0;
    std::int64_t VideoPID = 0;
    std::int64_t TID = 0;
    std::int64_t NID = 0;
    std::int64_t SID = 0;
};

class IChannelCollection {
public:
    virtual ~IChannelCollection() = default;
    // One row per channel in list order. Throws EDVBViewerError when a row lacks a column the programs use or a
    // column is neither a number nor a text, or a number column holds a text that is not a decimal integer.
    virtual std::vector<TChannelListRow> ChannelList() = 0;
};

class IFavoritesManager {
public:
    virtual ~IFavoritesManager() = default;
    // Whether the channel with this favourites key ("number|name") is a favourite.
    virtual bool IsFavorite(const std::string& key) = 0;
};

// Source of DVBViewer's events. The handler may run on a thread of the connection, not the caller's.
class IDVBViewerEventhelper {
public:
    virtual ~IDVBViewerEventhelper() = default;
    // Attaches the sink: onDVBVClose runs when DVBViewer starts to close. Replaces an earlier sink.
    virtual void Advise(std::function<void()> onDVBVClose) = 0;
    // Detaches the sink; never throws.
    virtual void Unadvise() = 0;
};

class IDVBViewer2 {
public:
    virtual ~IDVBViewer2() = default;
    virtual IEPGManager2& EPGManager2() = 0;
};

// The automation object. It attaches only to a running instance and never starts one; it is created
// disconnected and every operation but Connect needs a connection.
class IDVBViewer {
public:
    virtual ~IDVBViewer() = default;
    // Attaches to the running instance; throws EDVBViewerError when none runs.
    virtual void Connect() = 0;
    // Drops the connection and any sink; never throws.
    virtual void Disconnect() = 0;
    virtual bool Connected() const = 0;

    virtual void SendCommand(int command) = 0;
    virtual IDVBOSD& OSD() = 0;
    virtual IEPGManager& EPGManager() = 0;
    virtual IChannelCollection& ChannelManager() = 0;
    virtual IFavoritesManager& FavoritesManager() = 0;
    virtual IDVBViewerEventhelper& Events() = 0;
    // The second interface, owned by this object; nullptr when the running instance is too old to offer it.
    virtual IDVBViewer2* QueryDVBViewer2() = 0;
};

// How Orvex finds DVBViewer: whether an instance runs, and new automation objects for it.
class IDVBViewerConnector {
public:
    virtual ~IDVBViewerConnector() = default;
    // An instance is registered as running; false also when that cannot be found out.
    virtual bool IsRunning() = 0;
    // A new, disconnected automation object; throws EDVBViewerError when none can be made.
    virtual std::unique_ptr<IDVBViewer> CreateDVBViewer() = 0;
};

// A connected automation object for the running instance, or nullptr when none runs or it cannot be reached.
std::unique_ptr<IDVBViewer> ConnectRunningDVBViewer(IDVBViewerConnector& connector);

// The process-wide connector: the D-Bus one unless SetDVBViewerConnector installed another (tests).
IDVBViewerConnector& DVBViewerConnector();
// Installs connector for the whole process; nullptr returns to the D-Bus one. The caller keeps ownership.
void SetDVBViewerConnector(IDVBViewerConnector* connector);

} // namespace orvex
