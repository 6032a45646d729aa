/*
 * Talks to a running DVBViewer over the D-Bus session bus. One DBusDVBViewer object implements all
 * the service interfaces and sends its calls through a single proxy, which exists only between
 * connect() and disconnect(). Library errors are turned into EDVBViewerError on the way out. EPG
 * items are filled one by one, copied into an add buffer and sent together on commit(). The
 * Closing signal arrives on the connection's own thread, so the handler is guarded by a mutex.
 */
#include "dvbviewer/DBusDVBViewer.h"

#include "dvbviewer/DBusChannelList.h"
#include "platform/DBusByteArray.h"

#include <sdbus-c++/sdbus-c++.h>

#include <pugixml.hpp>

#include <bit>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace orvex {

namespace {

using ItemStruct = sdbus::Struct<std::int64_t, std::string, std::string, std::string, std::int32_t, std::int32_t,
                                 std::int32_t, double, double>;

[[noreturn]] void raiseDBusError(const sdbus::Error& e)
{
    // The D-Bus error name is kept in front of the message, and stands alone when the message is
    // empty.
    throw EDVBViewerError(e.getMessage().empty() ? e.getName() : e.getName() + ": " + e.getMessage());
}

// Runs a bus operation and turns a library failure into EDVBViewerError.
template <class F> auto guarded(F&& f) -> decltype(f())
{
    // Only sdbus::Error is translated. An EDVBViewerError thrown inside, such as the one from
    // proxy() when not connected, passes through unchanged.
    try {
        return f();
    } catch (const sdbus::Error& e) {
        raiseDBusError(e);
    }
}

std::unique_ptr<sdbus::IConnection> openSessionBus()
{
    return guarded([] { return sdbus::createSessionBusConnection(); });
}

bool nameHasOwnerOn(sdbus::IConnection& connection, const std::string& name)
{
    // This question goes to the bus daemon, so DVBViewer itself is not called. The proxy merely
    // borrows the connection, which stays usable for the caller. Errors are not translated here,
    // because connect() reports them while dBusNameHasOwner() answers false.
    auto bus = sdbus::createProxy(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus");
    bool hasOwner = false;
    bus->callMethod("NameHasOwner")
        .onInterface("org.freedesktop.DBus")
        .withTimeout(kDBusCallTimeout)
        .withArguments(name)
        .storeResultsTo(hasOwner);
    return hasOwner;
}

// Declared ahead because the add buffer refers to the viewer, while the viewer creates add
// buffers. For the same reason commit() is defined only after the viewer class, where addItems()
// is known.
class DBusDVBViewer;

// Collects the fields of one EPG entry. Fields that are not set go out as 0 or an empty string.
class DBusEPGItem final : public IEPGItem, public IEPGItem2 {
public:
    IEPGItem2* queryItem2() override { return this; }
    void setEPGChannelID(std::int64_t id) override { m_channel = id; }
    void setEvent(const std::string& text) override { m_event = text; }
    void setTitle(const std::string& text) override { m_title = text; }
    void setDescription(const std::string& text) override { m_description = text; }
    void setEventID(int id) override { m_eventID = id; }
    void setCharset(int charset) override { m_charset = charset; }
    void setContent(int content) override { m_content = content; }
    void setDuration(double days) override { m_duration = days; }
    void setTime(double start) override { m_time = start; }

    ItemStruct toStruct() const
    {
        // The order must match ItemStruct, and duration comes before time. Swapping two neighbours
        // of the same type would still compile and send wrong data.
        return ItemStruct(m_channel, m_event, m_title, m_description, m_eventID, m_charset, m_content, m_duration,
                          m_time);
    }

private:
    std::int64_t m_channel = 0;
    std::string m_event, m_title, m_description;
    std::int32_t m_eventID = 0, m_charset = 0, m_content = 0;
    double m_duration = 0, m_time = 0;
};

class DBusEPGAddBuffer final : public IEPGAddBuffer {
public:
    // Only a reference is kept, so the viewer must outlive the buffer.
    explicit DBusEPGAddBuffer(DBusDVBViewer& viewer) : m_viewer(viewer) {}
    std::unique_ptr<IEPGItem> newItem() override { return std::make_unique<DBusEPGItem>(); }
    void add(const IEPGItem& item) override
    {
        // Other implementations of IEPGItem offer no toStruct(), hence the check of the real type.
        // The values are copied, so the caller may change or destroy the item after adding it.
        const auto* own = dynamic_cast<const DBusEPGItem*>(&item);
        if (!own)
            throw EDVBViewerError("EPG add buffer: the item was not made by this buffer");
        m_items.push_back(own->toStruct());
    }
    void commit() override;

private:
    DBusDVBViewer& m_viewer;
    std::vector<ItemStruct> m_items;
};

// One automation object. Created with its own bus connection; Connect hands that connection to a proxy, whose
// thread delivers the Closing signal.
class DBusDVBViewer final : public IDVBViewer,
                            IDVBOSD,
                            IEPGManager,
                            IChannelCollection,
                            IFavoritesManager,
                            IDVBViewerEventhelper,
                            IDVBViewer2,
                            IEPGManager2 {
public:
    // The bus is opened on construction, so creating the object already throws EDVBViewerError
    // when there is no session bus.
    DBusDVBViewer() : m_connection(openSessionBus()) {}
    // Dropping the proxy in the destructor's body stops its signal thread while m_sinkMutex and
    // m_onClose still exist. Left to member destruction, those two would go first, as they are
    // declared after m_proxy.
    ~DBusDVBViewer() override { disconnect(); }

    void connect() override
    {
        // A second call while connected does nothing.
        if (m_proxy)
            return;
        // A successful connect moves the connection into the proxy, so a new one is needed after a
        // disconnect. If DVBViewer was not running, the unused connection is still here for the
        // next attempt.
        if (!m_connection)
            m_connection = openSessionBus();
        const bool running = guarded([&] { return nameHasOwnerOn(*m_connection, kDBusDVBViewerName); });
        if (!running)
            throw EDVBViewerError("DVBViewer is not running");
        guarded([&] {
            m_proxy = sdbus::createProxy(std::move(m_connection), kDBusDVBViewerName, kDBusDVBViewerPath);
            // The handler has to be registered before finishRegistration(), which puts the
            // subscription into effect.
            m_proxy->uponSignal("Closing").onInterface(kDBusDVBViewerInterface1).call([this] { onClosing(); });
            m_proxy->finishRegistration();
        });
    }

    void disconnect() override
    {
        // The handler is removed first, so a Closing signal that arrives during the teardown finds
        // nothing to call. The interface answer is dropped as well, since the next connection may
        // reach a different DVBViewer.
        unadvise();
        m_proxy.reset();
        m_hasInterface2.reset();
    }

    bool connected() const override { return m_proxy != nullptr; }

    void sendCommand(int command) override
    {
        guarded([&] {
            proxy()
                .callMethod("SendCommand")
                .onInterface(kDBusDVBViewerInterface1)
                .withTimeout(kDBusCallTimeout)
                .withArguments(std::int32_t{command});
        });
    }

    // These accessors return the object itself under another interface, so the references live
    // exactly as long as the viewer and must not be deleted.
    IDVBOSD& osd() override { return *this; }
    IEPGManager& epgManager() override { return *this; }
    IChannelCollection& channelManager() override { return *this; }
    IFavoritesManager& favoritesManager() override { return *this; }
    IDVBViewerEventhelper& events() override { return *this; }

    IDVBViewer2* queryDVBViewer2() override
    {
        // The question is put to DVBViewer once per connection. If asking throws, nothing is
        // stored and the next call asks again. Callers must expect null when the second interface
        // is absent.
        if (!m_hasInterface2)
            m_hasInterface2 = offersInterface(kDBusDVBViewerInterface2);
        return *m_hasInterface2 ? this : nullptr;
    }

    std::string version() override { return getText("GetVersion"); }
    std::string programFolder() override { return getText("GetProgramFolder"); }
    std::string dataFolder() override { return getText("GetDataFolder"); }

    std::uint16_t messageBox(const std::string& caption, const std::string& line1, const std::string& line2,
                             int timeoutSeconds, const std::string& buttonCaption) override
    {
        // The call's time limit has to exceed the time the box may stay open: 10 seconds give 10
        // seconds plus the margin. A negative value counts as 0 for the limit but is sent on
        // unchanged.
        const auto timeout = std::chrono::seconds(timeoutSeconds > 0 ? timeoutSeconds : 0) + kDBusOSDTimeoutMargin;
        std::uint16_t result = 0;
        guarded([&] {
            proxy()
                .callMethod("OSDMessageBox")
                .onInterface(kDBusDVBViewerInterface1)
                .withTimeout(timeout)
                .withArguments(caption, line1, line2, std::int32_t{timeoutSeconds}, buttonCaption)
                .storeResultsTo(result);
        });
        return result;
    }

    std::unique_ptr<IEPGAddBuffer> newAddBuffer() override
    {
        // Called only for its check: a missing connection is reported here, before the caller has
        // filled a buffer.
        proxy();
        return std::make_unique<DBusEPGAddBuffer>(*this);
    }

    void addItems(const std::vector<ItemStruct>& items)
    {
        // The whole batch travels in one call, under the EPG time limit instead of the general
        // one.
        guarded([&] {
            proxy()
                .callMethod("EPGAddItems")
                .onInterface(kDBusDVBViewerInterface1)
                .withTimeout(kDBusEPGCallTimeout)
                .withArguments(items);
        });
    }

    std::vector<ChannelListRow> channelList() override
    {
        return guarded([&] {
            // The call is built by hand to get the raw reply message, which is then decoded cell
            // by cell. Decoding stays inside guarded(), so a reply of the wrong shape also
            // surfaces as EDVBViewerError.
            auto call = proxy().createMethodCall(kDBusDVBViewerInterface1, "GetChannelList");
            auto reply = proxy().callMethod(call, kDBusEPGCallTimeout);
            return readChannelListReply(reply);
        });
    }

    bool isFavorite(const std::string& key) override
    {
        bool favorite = false;
        guarded([&] {
            proxy()
                .callMethod("IsFavorite")
                .onInterface(kDBusDVBViewerInterface1)
                .withTimeout(kDBusCallTimeout)
                .withArguments(key)
                .storeResultsTo(favorite);
        });
        return favorite;
    }

    void advise(std::function<void()> onDVBVClose) override
    {
        // There is room for one handler, and a new one replaces the old. The lock keeps the signal
        // thread from calling it during the exchange.
        std::lock_guard lock(m_sinkMutex);
        m_onClose = std::move(onDVBVClose);
    }

    void unadvise() override
    {
        // This waits for a handler that is still running, so once it returns the old handler will
        // not be called again.
        std::lock_guard lock(m_sinkMutex);
        m_onClose = nullptr;
    }

    IEPGManager2& epgManager2() override { return *this; }

    void importEPGUtf16le(std::string_view bytes) override
    {
        guarded([&] {
            auto call = proxy().createMethodCall(kDBusDVBViewerInterface2, "ImportEPG");
            platform::appendByteArray(call, bytes.data(), bytes.size());
            // The reply's content is ignored, but the call still waits for it, so a failure
            // reported by DVBViewer is raised.
            static_cast<void>(proxy().callMethod(call, kDBusEPGCallTimeout));
        });
    }

private:
    sdbus::IProxy& proxy()
    {
        if (!m_proxy)
            throw EDVBViewerError("Not connected to DVBViewer");
        return *m_proxy;
    }

    std::string getText(const char* method)
    {
        std::string text;
        guarded([&] {
            proxy()
                .callMethod(method)
                .onInterface(kDBusDVBViewerInterface1)
                .withTimeout(kDBusCallTimeout)
                .storeResultsTo(text);
        });
        return text;
    }

    bool offersInterface(const char* interfaceName)
    {
        std::string xml;
        guarded([&] {
            proxy()
                .callMethod("Introspect")
                .onInterface("org.freedesktop.DBus.Introspectable")
                .withTimeout(kDBusCallTimeout)
                .storeResultsTo(xml);
        });
        pugi::xml_document doc;
        // Being reachable without describing itself in XML counts as an error, not as a missing
        // interface.
        if (!doc.load_string(xml.c_str()))
            throw EDVBViewerError("DVBViewer's introspection data is not XML");
        // Only interfaces directly below the root node are considered. Without a root called node
        // the search finds nothing and the answer is false.
        return doc.child("node").find_child_by_attribute("interface", "name", interfaceName) != nullptr;
    }

    void onClosing()
    {
        // The lock is held during the callback and the mutex is not recursive, so a handler must
        // not call advise(), unadvise() or disconnect() itself; it should pass such work to
        // another thread.
        std::lock_guard lock(m_sinkMutex);
        if (m_onClose)
            m_onClose();
    }

    // Null from the moment connect() has moved it into the proxy.
    std::unique_ptr<sdbus::IConnection> m_connection;
    std::unique_ptr<sdbus::IProxy> m_proxy;
    std::optional<bool> m_hasInterface2;
    std::mutex m_sinkMutex;
    std::function<void()> m_onClose;
};

void DBusEPGAddBuffer::commit()
{
    // An empty buffer sends nothing and so needs no connection.
    if (m_items.empty())
        return;
    m_viewer.addItems(m_items);
    // Cleared only after a successful send. If addItems() throws, the items remain and commit()
    // can be repeated; after success a further commit sends only what was added since.
    m_items.clear();
}

} // namespace

bool dBusNameHasOwner(const std::string& name)
{
    try {
        // Uses a short-lived connection of its own, so it works without a viewer object. False can
        // mean that the name has no owner or that the bus could not be asked.
        auto connection = sdbus::createSessionBusConnection();
        return nameHasOwnerOn(*connection, name);
    } catch (const sdbus::Error&) {
        return false;
    }
}

bool DBusDVBViewerConnector::isRunning()
{
    return dBusNameHasOwner(kDBusDVBViewerName);
}

std::unique_ptr<IDVBViewer> DBusDVBViewerConnector::createDVBViewer()
{
    // The returned object has opened the bus but is not connected yet; connect() must follow
    // before calls that need DVBViewer.
    return std::make_unique<DBusDVBViewer>();
}

} // namespace orvex
