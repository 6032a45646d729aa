#include "xmltv/Decompress.h"

#include <algorithm>
#include <climits>
#include <new>

#include <lzma.h>
#include <zlib.h>

namespace orvex {

namespace {

constexpr std::size_t kInputSize = 256 * 1024;

std::string damagedText(const char* kind, std::uint64_t at)
{
    return std::string(kind) + " data is damaged at byte " + std::to_string(at);
}

std::string endsEarlyText(const char* kind, std::uint64_t at)
{
    return std::string(kind) + " data ends early at byte " + std::to_string(at);
}

// The compressed input of a decoder: a fixed buffer refilled from the source, and the count of bytes taken from it.
struct Input {
    std::unique_ptr<unsigned char[]> m_buffer{new unsigned char[kInputSize]};
    std::uint64_t m_taken = 0;
    bool m_ended = false;

    // Refills the buffer; the number of bytes now in it (0 once the source has ended).
    std::size_t refill(ByteSource& source)
    {
        const std::size_t n = m_ended ? 0 : source.read(reinterpret_cast<char*>(m_buffer.get()), kInputSize);
        m_ended = n == 0;
        m_taken += n;
        return n;
    }
};

class GzipSource final : public ByteSource {
public:
    explicit GzipSource(std::unique_ptr<ByteSource> source) : m_source(std::move(source))
    {
        // 16 + 15: gzip framing only, with the largest window.
        if (inflateInit2(&m_stream, 16 + MAX_WBITS) != Z_OK)
            throw std::bad_alloc();
    }
    ~GzipSource() override { inflateEnd(&m_stream); }

    std::size_t read(char* buffer, std::size_t size) override;
    std::uint64_t consumed() const override { return m_input.m_taken - m_stream.avail_in; }

private:
    std::unique_ptr<ByteSource> m_source;
    z_stream m_stream{};
    Input m_input;
    bool m_memberEnded = false;
    bool m_padding = false;
    bool m_finished = false;
};

std::size_t GzipSource::read(char* buffer, std::size_t size)
{
    z_stream& z = m_stream;
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = static_cast<uInt>(std::min<std::size_t>(size, UINT_MAX));
    const uInt wanted = z.avail_out;
    while (z.avail_out > 0 && !m_finished) {
        if (z.avail_in == 0) {
            z.next_in = m_input.m_buffer.get();
            z.avail_in = static_cast<uInt>(m_input.refill(*m_source));
            if (z.avail_in == 0) {
                if (!m_memberEnded)
                    throw EDamagedData(endsEarlyText("gzip", consumed()));
                m_finished = true;
                break;
            }
        }
        // Zero bytes after a member are padding (tape blocks, pre-allocated files), as gzip -d reads them; they
        // must reach the end of the file.
        if (m_memberEnded && (m_padding || *z.next_in == 0)) {
            while (z.avail_in > 0 && *z.next_in == 0) {
                ++z.next_in;
                --z.avail_in;
            }
            m_padding = true;
            if (z.avail_in > 0)
                throw EDamagedData(damagedText("gzip", consumed()));
            continue;
        }
        // More bytes after the end of a member: the next member follows.
        if (m_memberEnded) {
            if (inflateReset(&z) != Z_OK)
                throw EDamagedData(damagedText("gzip", consumed()));
            m_memberEnded = false;
        }
        const int status = inflate(&z, Z_NO_FLUSH);
        if (status == Z_STREAM_END)
            m_memberEnded = true;
        else if (status == Z_MEM_ERROR)
            throw std::bad_alloc();
        else if (status != Z_OK && status != Z_BUF_ERROR)
            throw EDamagedData(damagedText("gzip", consumed()));
    }
    return wanted - z.avail_out;
}

class XzSource final : public ByteSource {
public:
    // The most memory a file may ask for its dictionary; xz's own presets need at most 65 MiB.
    static constexpr std::uint64_t kMemoryLimit = 256ull << 20;

    explicit XzSource(std::unique_ptr<ByteSource> source) : m_source(std::move(source))
    {
        if (lzma_stream_decoder(&m_stream, kMemoryLimit, LZMA_CONCATENATED) != LZMA_OK)
            throw std::bad_alloc();
    }
    ~XzSource() override { lzma_end(&m_stream); }

    std::size_t read(char* buffer, std::size_t size) override;
    std::uint64_t consumed() const override { return m_input.m_taken - m_stream.avail_in; }

private:
    std::unique_ptr<ByteSource> m_source;
    lzma_stream m_stream = LZMA_STREAM_INIT;
    Input m_input;
    bool m_finished = false;
};

std::size_t XzSource::read(char* buffer, std::size_t size)
{
    lzma_stream& x = m_stream;
    x.next_out = reinterpret_cast<std::uint8_t*>(buffer);
    x.avail_out = size;
    while (x.avail_out > 0 && !m_finished) {
        if (x.avail_in == 0 && !m_input.m_ended) {
            x.next_in = m_input.m_buffer.get();
            x.avail_in = m_input.refill(*m_source);
        }
        // Once the input has ended, the decoder is told so and must come to the end of a stream.
        const lzma_ret status = lzma_code(&x, m_input.m_ended ? LZMA_FINISH : LZMA_RUN);
        switch (status) {
        case LZMA_OK: break;
        case LZMA_STREAM_END: m_finished = true; break;
        case LZMA_BUF_ERROR: throw EDamagedData(endsEarlyText("xz", consumed()));
        case LZMA_MEM_ERROR: throw std::bad_alloc();
        case LZMA_MEMLIMIT_ERROR:
            throw EDamagedData("xz data needs more than " + std::to_string(kMemoryLimit >> 20) +
                               " MiB of memory to unpack");
        default: throw EDamagedData(damagedText("xz", consumed()));
        }
    }
    return size - x.avail_out;
}

} // namespace

Compression detectCompression(std::string_view head)
{
    if (head.substr(0, 2) == std::string_view("\x1F\x8B", 2))
        return Compression::Gzip;
    if (head.substr(0, 6) == std::string_view("\xFD"
                                              "7zXZ\0",
                                              6))
        return Compression::Xz;
    return Compression::None;
}

std::unique_ptr<ByteSource> unpackedSource(Compression compression, std::unique_ptr<ByteSource> input)
{
    switch (compression) {
    case Compression::Gzip: return std::make_unique<GzipSource>(std::move(input));
    case Compression::Xz: return std::make_unique<XzSource>(std::move(input));
    case Compression::None: break;
    }
    return input;
}

} // namespace orvex
