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

using TItemStruct = sdbus::Struct<std::int64_t, std::string, std::string, std::string, std::int32_t, std::int32_t,
                                  std::int32_t, double, double>;

[[noreturn]] void RaiseDBusError(const sdbus::Error& e)
{
    throw EDVBViewerError(e.getMessage().empty() ? e.getName() : e.getName() + ": " + e.getMessage());
}

// Runs a bus operation and turns a library failure into EDVBViewerError.
template <class F> auto Guarded(F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const sdbus::Error& e) {
        RaiseDBusError(e);
    }
}

std::unique_ptr<sdbus::IConnection> OpenSessionBus()
{
    return Guarded([] { return sdbus::createSessionBusConnection(); });
}

bool NameHasOwnerOn(sdbus::IConnection& connection, const std::string& name)
{
    auto bus = sdbus::createProxy(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus");
    bool hasOwner = false;
    bus->callMethod("NameHasOwner")
        .onInterface("org.freedesktop.DBus")
        .withTimeout(DBusCallTimeout)
        .withArguments(name)
        .storeResultsTo(hasOwner);
    return hasOwner;
}

class TDBusDVBViewer;

class TDBusEPGItem final : public IEPGItem, public IEPGItem2 {
public:
    IEPGItem2* QueryItem2() override { return this; }
    void SetEPGChannelID(std::int64_t id) override { FChannel = id; }
    void SetEvent(const std::string& text) override { FEvent = text; }
    void SetTitle(const std::string& text) override { FTitle = text; }
    void SetDescription(const std::string& text) override { FDescription = text; }
    void SetEventID(int id) override { FEventID = id; }
    void SetCharset(int charset) override { FCharset = charset; }
    void SetContent(int content) override { FContent = content; }
    void SetDuration(double days) override { FDuration = days; }
    void SetTime(double start) override { FTime = start; }

    TItemStruct ToStruct() const
    {
        return TItemStruct(FChannel, FEvent, FTitle, FDescription, FEventID, FCharset, FContent, FDuration, FTime);
    }

private:
    std::int64_t FChannel = 0;
    std::string FEvent, FTitle, FDescription;
    std::int32_t FEventID = 0, FCharset = 0, FContent = 0;
    double FDuration = 0, FTime = 0;
};

class TDBusEPGAddBuffer final : public IEPGAddBuffer {
public:
    explicit TDBusEPGAddBuffer(TDBusDVBViewer& viewer) : FViewer(viewer) {}
    std::unique_ptr<IEPGItem> NewItem() override { return std::make_unique<TDBusEPGItem>(); }
    void Add(const IEPGItem& item) override
    {
        const auto* own = dynamic_cast<const TDBusEPGItem*>(&item);
        if (!own)
            throw EDVBViewerError("EPG add buffer: the item was not made by this buffer");
        FItems.push_back(own->ToStruct());
    }
    void Commit() override;

private:
    TDBusDVBViewer& FViewer;
    std::vector<TItemStruct> FItems;
};

// One automation object. Created with its own bus connection; Connect hands that connection to a proxy, whose
// thread delivers the Closing signal.
class TDBusDVBViewer final : public IDVBViewer,
                             IDVBOSD,
                             IEPGManager,
                             IChannelCollection,
                             IFavoritesManager,
                             IDVBViewerEventhelper,
                             IDVBViewer2,
                             IEPGManager2 {
public:
    TDBusDVBViewer() : FConnection(OpenSessionBus()) {}
    ~TDBusDVBViewer() override { Disconnect(); }

    void Connect() override
    {
        if (FProxy)
            return;
        if (!FConnection)
            FConnection = OpenSessionBus();
        const bool running = Guarded([&] { return NameHasOwnerOn(*FConnection, DBusDVBViewerName); });
        if (!running)
            throw EDVBViewerError("DVBViewer is not running");
        Guarded([&] {
            FProxy = sdbus::createProxy(std::move(FConnection), DBusDVBViewerName, DBusDVBViewerPath);
            FProxy->uponSignal("Closing").onInterface(DBusDVBViewerInterface1).call([this] { OnClosing(); });
            FProxy->finishRegistration();
        });
    }

    void Disconnect() override
    {
        Unadvise();
        FProxy.reset();
        FHasInterface2.reset();
    }

    bool Connected() const override { return FProxy != nullptr; }

    void SendCommand(int command) override
    {
        Guarded([&] {
            Proxy()
                .callMethod("SendCommand")
                .onInterface(DBusDVBViewerInterface1)
                .withTimeout(DBusCallTimeout)
                .withArguments(std::int32_t{command});
        });
    }

    IDVBOSD& OSD() override { return *this; }
    IEPGManager& EPGManager() override { return *this; }
    IChannelCollection& ChannelManager() override { return *this; }
    IFavoritesManager& FavoritesManager() override { return *this; }
    IDVBViewerEventhelper& Events() override { return *this; }

    IDVBViewer2* QueryDVBViewer2() override
    {
        if (!FHasInterface2)
            FHasInterface2 = OffersInterface(DBusDVBViewerInterface2);
        return *FHasInterface2 ? this : nullptr;
    }

    std::string Version() override { return GetText("GetVersion"); }
    std::string ProgramFolder() override { return GetText("GetProgramFolder"); }
    std::string DataFolder() override { return GetText("GetDataFolder"); }

    std::uint16_t MessageBox(const std::string& caption, const std::string& line1, const std::string& line2,
                             int timeoutSeconds, const std::string& buttonCaption) override
    {
        const auto timeout = std::chrono::seconds(timeoutSeconds > 0 ? timeoutSeconds : 0) + DBusOSDTimeoutMargin;
        std::uint16_t result = 0;
        Guarded([&] {
            Proxy()
                .callMethod("OSDMessageBox")
                .onInterface(DBusDVBViewerInterface1)
                .withTimeout(timeout)
                .withArguments(caption, line1, line2, std::int32_t{timeoutSeconds}, buttonCaption)
                .storeResultsTo(result);
        });
        return result;
    }

    std::unique_ptr<IEPGAddBuffer> NewAddBuffer() override
    {
        Proxy();
        return std::make_unique<TDBusEPGAddBuffer>(*this);
    }

    void AddItems(const std::vector<TItemStruct>& items)
    {
        Guarded([&] {
            Proxy()
                .callMethod("EPGAddItems")
                .onInterface(DBusDVBViewerInterface1)
                .withTimeout(DBusEPGCallTimeout)
                .withArguments(items);
        });
    }

    std::vector<TChannelListRow> ChannelList() override
    {
        return Guarded([&] {
            auto call = Proxy().createMethodCall(DBusDVBViewerInterface1, "GetChannelList");
            auto reply = Proxy().callMethod(call, DBusEPGCallTimeout);
            return ReadChannelListReply(reply);
        });
    }

    bool IsFavorite(const std::string& key) override
    {
        bool favorite = false;
        Guarded([&] {
            Proxy()
                .callMethod("IsFavorite")
                .onInterface(DBusDVBViewerInterface1)
                .withTimeout(DBusCallTimeout)
                .withArguments(key)
                .storeResultsTo(favorite);
        });
        return favorite;
    }

    void Advise(std::function<void()> onDVBVClose) override
    {
        std::lock_guard lock(FSinkMutex);
        FOnClose = std::move(onDVBVClose);
    }

    void Unadvise() override
    {
        std::lock_guard lock(FSinkMutex);
        FOnClose = nullptr;
    }

    IEPGManager2& EPGManager2() override { return *this; }

    void ImportEPG(std::u16string_view xml) override
    {
        Guarded([&] {
            auto call = Proxy().createMethodCall(DBusDVBViewerInterface2, "ImportEPG");
            if constexpr (std::endian::native == std::endian::little) {
                platform::AppendByteArray(call, xml.data(), xml.size() * sizeof(char16_t));
            } else {
                std::vector<std::uint8_t> bytes;
                bytes.reserve(xml.size() * 2);
                for (const char16_t c : xml) {
                    bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
                    bytes.push_back(static_cast<std::uint8_t>(c >> 8));
                }
                platform::AppendByteArray(call, bytes.data(), bytes.size());
            }
            static_cast<void>(Proxy().callMethod(call, DBusEPGCallTimeout));
        });
    }

private:
    sdbus::IProxy& Proxy()
    {
        if (!FProxy)
            throw EDVBViewerError("Not connected to DVBViewer");
        return *FProxy;
    }

    std::string GetText(const char* method)
    {
        std::string text;
        Guarded([&] {
            Proxy()
                .callMethod(method)
                .onInterface(DBusDVBViewerInterface1)
                .withTimeout(DBusCallTimeout)
                .storeResultsTo(text);
        });
        return text;
    }

    bool OffersInterface(const char* interfaceName)
    {
        std::string xml;
        Guarded([&] {
            Proxy()
                .callMethod("Introspect")
                .onInterface("org.freedesktop.DBus.Introspectable")
                .withTimeout(DBusCallTimeout)
                .storeResultsTo(xml);
        });
        pugi::xml_document doc;
        if (!doc.load_string(xml.c_str()))
            throw EDVBViewerError("DVBViewer's introspection data is not XML");
        return doc.child("node").find_child_by_attribute("interface", "name", interfaceName) != nullptr;
    }

    void OnClosing()
    {
        std::lock_guard lock(FSinkMutex);
        if (FOnClose)
            FOnClose();
    }

    std::unique_ptr<sdbus::IConnection> FConnection;
    std::unique_ptr<sdbus::IProxy> FProxy;
    std::optional<bool> FHasInterface2;
    std::mutex FSinkMutex;
    std::function<void()> FOnClose;
};

void TDBusEPGAddBuffer::Commit()
{
    if (FItems.empty())
        return;
    FViewer.AddItems(FItems);
    FItems.clear();
}

} // namespace

bool DBusNameHasOwner(const std::string& name)
{
    try {
        auto connection = sdbus::createSessionBusConnection();
        return NameHasOwnerOn(*connection, name);
    } catch (const sdbus::Error&) {
        return false;
    }
}

bool TDBusDVBViewerConnector::IsRunning()
{
    return DBusNameHasOwner(DBusDVBViewerName);
}

std::unique_ptr<IDVBViewer> TDBusDVBViewerConnector::CreateDVBViewer()
{
    return std::make_unique<TDBusDVBViewer>();
}

} // namespace orvex
