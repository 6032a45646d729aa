/*
 * Works out what to store of a downloaded body and whether it can be a guide. TransferLayer starts
 * by probing: it holds the bytes as sent while inflating them, then settles for good on storing
 * them as sent or unpacked. The pieces must reach feed in order, with finish after the last,
 * because bytes may still be held back. looksLikeGuide then judges the start of what was stored.
 */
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

enum class LayerMode { Probe, Unpack, Raw };

// A body's first bytes as a source for the decoders of the readers.
class StringSource final : public ByteSource {
public:
    explicit StringSource(std::string_view data) : m_data(data) {}

    std::size_t read(char* buffer, std::size_t size) override
    {
        const std::size_t n = std::min(size, m_data.size() - m_at);
        std::memcpy(buffer, m_data.data() + m_at, n);
        m_at += n;
        return n;
    }
    std::uint64_t consumed() const override { return m_at; }

private:
    std::string_view m_data;
    std::size_t m_at = 0;
};

constexpr std::string_view kGzipMagic("\x1F\x8B", 2);

} // namespace

struct TransferLayer::State {
    // zlib keeps a pointer back to this struct, so it must stay at one address; State lives on the
    // heap and is never moved.
    z_stream stream{};
    LayerMode mode = LayerMode::Probe;
    std::string held;     // the bytes as sent, while it is not known what the layer holds
    std::string unpacked; // what they unpack to so far
    bool memberEnded = false;
};

TransferLayer::TransferLayer() : m_state(new State)
{
    // Adding 16 makes zlib accept only a gzip header, so a body that is not gzip fails here and
    // feed falls back to storing it as sent.
    if (inflateInit2(&m_state->stream, 16 + MAX_WBITS) != Z_OK)
        throw std::bad_alloc();
}

TransferLayer::~TransferLayer()
{
    inflateEnd(&m_state->stream);
}

bool TransferLayer::inflate(const char* data, std::size_t size,
                            const std::function<bool(const char*, std::size_t)>& out, std::string* error)
{
    State& s = *m_state;
    z_stream& z = s.stream;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    z.avail_in = static_cast<uInt>(std::min<std::size_t>(size, UINT_MAX));
    std::array<char, 16384> buffer{};
    while (z.avail_in > 0) {
        // A gzip stream may hold several members. The reset waits until more bytes follow, so
        // memberEnded is still true in finish when the body stops at the end of a member.
        if (s.memberEnded) {
            if (inflateReset(&z) != Z_OK)
                return false;
            s.memberEnded = false;
        }
        z.next_out = reinterpret_cast<Bytef*>(buffer.data());
        z.avail_out = static_cast<uInt>(buffer.size());
        const int status = ::inflate(&z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
            *error = "its gzip transfer encoding is damaged";
            return false;
        }
        s.memberEnded = status == Z_STREAM_END;
        // A refusal by out leaves *error untouched, which tells it from damaged data.
        if (!out(buffer.data(), buffer.size() - z.avail_out))
            return false;
    }
    return true;
}

bool TransferLayer::feed(const char* data, std::size_t size, const BodyWriter& write, std::string* error)
{
    State& s = *m_state;
    switch (s.mode) {
    case LayerMode::Raw: return write(data, size);
    case LayerMode::Unpack: return inflate(data, size, write, error);
    case LayerMode::Probe: break;
    }
    s.held.append(data, size);
    std::string ignored;
    // The error is dropped because data that does not inflate is no failure while probing; it only
    // selects Raw.
    const bool inflated = inflate(
        data, size,
        [&s](const char* piece, std::size_t n) {
            s.unpacked.append(piece, std::min(n, kGuideHeadBytes - std::min(s.unpacked.size(), kGuideHeadBytes)));
            return true;
        },
        &ignored);
    // Two unpacked bytes are needed to decide. If the first piece is just a 10-byte gzip header,
    // nothing is unpacked yet and the next piece is awaited; once 65536 bytes are held, the wait
    // ends in Raw.
    if (inflated && s.unpacked.size() < kGzipMagic.size() && s.held.size() < kGuideHeadBytes)
        return true;
    // Packed twice: what was unpacked so far is the start of the file. Anything else is stored as sent.
    if (inflated && s.unpacked.starts_with(kGzipMagic) && s.held.size() < kGuideHeadBytes) {
        s.mode = LayerMode::Unpack;
        const std::string start = std::move(s.unpacked);
        s.held.clear();
        return write(start.data(), start.size());
    }
    s.mode = LayerMode::Raw;
    const std::string held = std::move(s.held);
    s.unpacked.clear();
    return write(held.data(), held.size());
}

bool TransferLayer::finish(const BodyWriter& write, std::string* error)
{
    State& s = *m_state;
    // The body ended undecided, for example after a single unpacked byte, so the held bytes go out
    // as sent.
    if (s.mode == LayerMode::Probe) {
        s.mode = LayerMode::Raw;
        return s.held.empty() || write(s.held.data(), s.held.size());
    }
    if (s.mode == LayerMode::Unpack && !s.memberEnded) {
        *error = "its gzip transfer encoding ends early";
        return false;
    }
    return true;
}

bool looksLikeGuide(std::string_view head, bool complete)
{
    std::string unpacked;
    const Compression compression = detectCompression(head);
    if (compression != Compression::None) {
        // Enough of the content to find its first byte that is not white space, however many blanks come first.
        constexpr std::size_t kLookAt = 1 << 20;
        try {
            const std::unique_ptr<ByteSource> source =
                unpackedSource(compression, std::make_unique<StringSource>(head));
            char buffer[4096];
            // Stops at the first content that is not blank, so a head that unpacks to far more is
            // not unpacked whole.
            while (unpacked.size() < kLookAt && text::trimXmlWhitespace(unpacked).empty()) {
                const std::size_t n = source->read(buffer, sizeof buffer);
                if (n == 0)
                    break;
                unpacked.append(buffer, n);
            }
        } catch (const EDamagedData&) {
            // A cut-off head tells nothing yet; what it unpacked to so far is judged below.
            if (!complete && text::trimXmlWhitespace(unpacked).empty())
                return true;
        }
        head = unpacked;
    }
    if (head.starts_with("\xEF\xBB\xBF"))
        head.remove_prefix(3);
    // In big-endian UTF-16 '<' is 00 3C, which the one-byte test below would refuse.
    if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF"))
        return true;
    const std::string_view text = text::trimXmlWhitespace(head);
    return !text.empty() && text.front() == '<';
}

bool namesCompressedFile(std::string_view url)
{
    // Query and fragment are cut first: guide.xml.gz?day=1 counts, get?file=guide.gz does not.
    const std::string path = text::upperAscii(url.substr(0, url.find_first_of("?#")));
    for (const std::string_view ending : {".GZ", ".XZ", ".TGZ", ".BZ2", ".ZIP", ".ZST"})
        if (path.ends_with(ending))
            return true;
    return false;
}

} // namespace orvex
