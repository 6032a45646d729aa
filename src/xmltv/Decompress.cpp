#include "xmltv/Decompress.h"

#include <algorithm>
#include <climits>
#include <new>

#include <lzma.h>
#include <zlib.h>

namespace orvex {

namespace {

constexpr std::size_t kInputSize = 256 * 1024;

std::string DamagedText(const char* kind, std::uint64_t at)
{
    return std::string(kind) + " data is damaged at byte " + std::to_string(at);
}

std::string EndsEarlyText(const char* kind, std::uint64_t at)
{
    return std::string(kind) + " data ends early at byte " + std::to_string(at);
}

// The compressed input of a decoder: a fixed buffer refilled from the source, and the count of bytes taken from it.
struct TInput {
    std::unique_ptr<unsigned char[]> Buffer{new unsigned char[kInputSize]};
    std::uint64_t Taken = 0;
    bool Ended = false;

    // Refills the buffer; the number of bytes now in it (0 once the source has ended).
    std::size_t Refill(TByteSource& source)
    {
        const std::size_t n = Ended ? 0 : source.Read(reinterpret_cast<char*>(Buffer.get()), kInputSize);
        Ended = n == 0;
        Taken += n;
        return n;
    }
};

} // namespace

TCompression DetectCompression(std::string_view head)
{
    if (head.substr(0, 2) == std::string_view("\x1F\x8B", 2))
        return TCompression::Gzip;
    if (head.substr(0, 6) == std::string_view("\xFD"
                                              "7zXZ\0",
                                              6))
        return TCompression::Xz;
    return TCompression::None;
}

struct TGzipSource::TState {
    z_stream Stream{};
    TInput Input;
    bool MemberEnded = false;
    bool Padding = false;
    bool Finished = false;
};

TGzipSource::TGzipSource(std::unique_ptr<TByteSource> input) : FInput(std::move(input)), FState(new TState)
{
    // 16 + 15: gzip framing only, with the largest window.
    if (inflateInit2(&FState->Stream, 16 + MAX_WBITS) != Z_OK)
        throw std::bad_alloc();
}

TGzipSource::~TGzipSource()
{
    inflateEnd(&FState->Stream);
}

std::uint64_t TGzipSource::Consumed() const
{
    return FState->Input.Taken - FState->Stream.avail_in;
}

std::size_t TGzipSource::Read(char* buffer, std::size_t size)
{
    TState& s = *FState;
    z_stream& z = s.Stream;
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = static_cast<uInt>(std::min<std::size_t>(size, UINT_MAX));
    const uInt wanted = z.avail_out;
    while (z.avail_out > 0 && !s.Finished) {
        if (z.avail_in == 0) {
            z.next_in = s.Input.Buffer.get();
            z.avail_in = static_cast<uInt>(s.Input.Refill(*FInput));
            if (z.avail_in == 0) {
                if (!s.MemberEnded)
                    throw EDamagedData(EndsEarlyText("gzip", Consumed()));
                s.Finished = true;
                break;
            }
        }
        // Zero bytes after a member are padding (tape blocks, pre-allocated files), as gzip -d reads them; they
        // must reach the end of the file.
        if (s.MemberEnded && (s.Padding || *z.next_in == 0)) {
            while (z.avail_in > 0 && *z.next_in == 0) {
                ++z.next_in;
                --z.avail_in;
            }
            s.Padding = true;
            if (z.avail_in > 0)
                throw EDamagedData(DamagedText("gzip", Consumed()));
            continue;
        }
        // More bytes after the end of a member: the next member follows.
        if (s.MemberEnded) {
            if (inflateReset(&z) != Z_OK)
                throw EDamagedData(DamagedText("gzip", Consumed()));
            s.MemberEnded = false;
        }
        const int status = inflate(&z, Z_NO_FLUSH);
        if (status == Z_STREAM_END)
            s.MemberEnded = true;
        else if (status == Z_MEM_ERROR)
            throw std::bad_alloc();
        else if (status != Z_OK && status != Z_BUF_ERROR)
            throw EDamagedData(DamagedText("gzip", Consumed()));
    }
    return wanted - z.avail_out;
}

struct TXzSource::TState {
    lzma_stream Stream = LZMA_STREAM_INIT;
    TInput Input;
    bool Finished = false;
};

TXzSource::TXzSource(std::unique_ptr<TByteSource> input) : FInput(std::move(input)), FState(new TState)
{
    if (lzma_stream_decoder(&FState->Stream, kMemoryLimit, LZMA_CONCATENATED) != LZMA_OK)
        throw std::bad_alloc();
}

TXzSource::~TXzSource()
{
    lzma_end(&FState->Stream);
}

std::uint64_t TXzSource::Consumed() const
{
    return FState->Input.Taken - FState->Stream.avail_in;
}

std::size_t TXzSource::Read(char* buffer, std::size_t size)
{
    TState& s = *FState;
    lzma_stream& x = s.Stream;
    x.next_out = reinterpret_cast<std::uint8_t*>(buffer);
    x.avail_out = size;
    while (x.avail_out > 0 && !s.Finished) {
        if (x.avail_in == 0 && !s.Input.Ended) {
            x.next_in = s.Input.Buffer.get();
            x.avail_in = s.Input.Refill(*FInput);
        }
        // Once the input has ended, the decoder is told so and must come to the end of a stream.
        const lzma_ret status = lzma_code(&x, s.Input.Ended ? LZMA_FINISH : LZMA_RUN);
        switch (status) {
        case LZMA_OK: break;
        case LZMA_STREAM_END: s.Finished = true; break;
        case LZMA_BUF_ERROR: throw EDamagedData(EndsEarlyText("xz", Consumed()));
        case LZMA_MEM_ERROR: throw std::bad_alloc();
        case LZMA_MEMLIMIT_ERROR:
            throw EDamagedData("xz data needs more than " + std::to_string(kMemoryLimit >> 20) +
                               " MiB of memory to unpack");
        default: throw EDamagedData(DamagedText("xz", Consumed()));
        }
    }
    return size - x.avail_out;
}

} // namespace orvex
