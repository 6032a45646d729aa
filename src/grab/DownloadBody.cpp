#include "grab/DownloadBody.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <new>

#include "text/Ascii.h"
#include "text/Trim.h"
#include "xmltv/Decompress.h"

namespace orvex {

namespace {

enum class TLayerMode { Probe, Unpack, Raw };

// A body's first bytes as a source for the decoders of the readers.
class TStringSource final : public TByteSource {
public:
    explicit TStringSource(std::string_view data) : FData(data) {}

    std::size_t Read(char* buffer, std::size_t size) override
    {
        const std::size_t n = std::min(size, FData.size() - FAt);
        std::memcpy(buffer, FData.data() + FAt, n);
        FAt += n;
        return n;
    }
    std::uint64_t Consumed() const override { return FAt; }

private:
    std::string_view FData;
    std::size_t FAt = 0;
};

constexpr std::string_view kGzipMagic("\x1F\x8B", 2);

} // namespace

struct TTransferLayer::TState {
    z_stream Stream{};
    TLayerMode Mode = TLayerMode::Probe;
    std::string Held;     // the bytes as sent, while it is not known what the layer holds
    std::string Unpacked; // what they unpack to so far
    bool MemberEnded = false;
};

TTransferLayer::TTransferLayer() : FState(new TState)
{
    if (inflateInit2(&FState->Stream, 16 + MAX_WBITS) != Z_OK)
        throw std::bad_alloc();
}

TTransferLayer::~TTransferLayer()
{
    inflateEnd(&FState->Stream);
}

bool TTransferLayer::Inflate(const char* data, std::size_t size,
                             const std::function<bool(const char*, std::size_t)>& out, std::string* error)
{
    TState& s = *FState;
    z_stream& z = s.Stream;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    z.avail_in = static_cast<uInt>(std::min<std::size_t>(size, UINT_MAX));
    std::array<char, 16384> buffer{};
    while (z.avail_in > 0) {
        if (s.MemberEnded) {
            if (inflateReset(&z) != Z_OK)
                return false;
            s.MemberEnded = false;
        }
        z.next_out = reinterpret_cast<Bytef*>(buffer.data());
        z.avail_out = static_cast<uInt>(buffer.size());
        const int status = inflate(&z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
            *error = "its gzip transfer encoding is damaged";
            return false;
        }
        s.MemberEnded = status == Z_STREAM_END;
        if (!out(buffer.data(), buffer.size() - z.avail_out))
            return false;
    }
    return true;
}

bool TTransferLayer::Feed(const char* data, std::size_t size, const TBodyWriter& write, std::string* error)
{
    TState& s = *FState;
    switch (s.Mode) {
    case TLayerMode::Raw: return write(data, size);
    case TLayerMode::Unpack: return Inflate(data, size, write, error);
    case TLayerMode::Probe: break;
    }
    s.Held.append(data, size);
    std::string ignored;
    const bool inflated = Inflate(
        data, size,
        [&s](const char* piece, std::size_t n) {
            s.Unpacked.append(piece, std::min(n, kGuideHeadBytes - std::min(s.Unpacked.size(), kGuideHeadBytes)));
            return true;
        },
        &ignored);
    if (inflated && s.Unpacked.size() < kGzipMagic.size() && s.Held.size() < kGuideHeadBytes)
        return true;
    // Packed twice: what was unpacked so far is the start of the file. Anything else is stored as sent.
    if (inflated && s.Unpacked.starts_with(kGzipMagic) && s.Held.size() < kGuideHeadBytes) {
        s.Mode = TLayerMode::Unpack;
        const std::string start = std::move(s.Unpacked);
        s.Held.clear();
        return write(start.data(), start.size());
    }
    s.Mode = TLayerMode::Raw;
    const std::string held = std::move(s.Held);
    s.Unpacked.clear();
    return write(held.data(), held.size());
}

bool TTransferLayer::Finish(const TBodyWriter& write, std::string* error)
{
    TState& s = *FState;
    if (s.Mode == TLayerMode::Probe) {
        s.Mode = TLayerMode::Raw;
        return s.Held.empty() || write(s.Held.data(), s.Held.size());
    }
    if (s.Mode == TLayerMode::Unpack && !s.MemberEnded) {
        *error = "its gzip transfer encoding ends early";
        return false;
    }
    return true;
}

bool LooksLikeGuide(std::string_view head, bool complete)
{
    std::string unpacked;
    const TCompression compression = DetectCompression(head);
    if (compression != TCompression::None) {
        // Enough of the content to find its first byte that is not white space, however many blanks come first.
        constexpr std::size_t kLookAt = 1 << 20;
        try {
            std::unique_ptr<TByteSource> source = std::make_unique<TStringSource>(head);
            if (compression == TCompression::Gzip)
                source = std::make_unique<TGzipSource>(std::move(source));
            else
                source = std::make_unique<TXzSource>(std::move(source));
            char buffer[4096];
            while (unpacked.size() < kLookAt && text::TrimXmlWhitespace(unpacked).empty()) {
                const std::size_t n = source->Read(buffer, sizeof buffer);
                if (n == 0)
                    break;
                unpacked.append(buffer, n);
            }
        } catch (const EDamagedData&) {
            // A cut-off head tells nothing yet; what it unpacked to so far is judged below.
            if (!complete && text::TrimXmlWhitespace(unpacked).empty())
                return true;
        }
        head = unpacked;
    }
    if (head.starts_with("\xEF\xBB\xBF"))
        head.remove_prefix(3);
    if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF"))
        return true;
    const std::string_view text = text::TrimXmlWhitespace(head);
    return !text.empty() && text.front() == '<';
}

bool NamesCompressedFile(std::string_view url)
{
    const std::string path = text::UpperAscii(url.substr(0, url.find_first_of("?#")));
    for (const std::string_view ending : {".GZ", ".XZ", ".TGZ", ".BZ2", ".ZIP", ".ZST"})
        if (path.ends_with(ending))
            return true;
    return false;
}

} // namespace orvex
