#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace orvex {

// Where the bytes of a body go; false stops the transfer.
using BodyWriter = std::function<bool(const char* data, std::size_t size)>;

// The gzip transfer layer of an answer sent with "Content-Encoding: gzip". A body that is a guide (or anything but
// gzip) inside the layer is stored as sent, the readers unpack it; a server that gzips a file that is gzip already
// sends it packed twice, and then the file it meant, one layer in, is stored.
class TransferLayer {
public:
    TransferLayer();
    ~TransferLayer();
    TransferLayer(const TransferLayer&) = delete;
    TransferLayer& operator=(const TransferLayer&) = delete;

    // Takes the next bytes of the body as they arrived; false with *error when the layer cannot be unpacked, or
    // false when write refused.
    bool feed(const char* data, std::size_t size, const BodyWriter& write, std::string* error);
    // The body has ended: writes what was held back; false with *error when the unpacked layer ends early.
    bool finish(const BodyWriter& write, std::string* error);

private:
    struct State;
    bool inflate(const char* data, std::size_t size, const std::function<bool(const char*, std::size_t)>& out,
                 std::string* error);

    std::unique_ptr<State> m_state;
};

// The first bytes of a body that a download keeps to tell whether it is a guide.
inline constexpr std::size_t kGuideHeadBytes = 64 * 1024;

// Whether head, the first bytes of a stored body (complete: the whole body), can start an XMLTV guide: after
// unpacking gzip or xz, a UTF-8 byte-order mark and white space, the first byte is '<' (a UTF-16 byte-order mark
// is taken as XML). A compressed head that is cut off before it tells counts as a guide.
bool looksLikeGuide(std::string_view head, bool complete);

// Whether the path of url names a compressed file (.gz, .xz, .tgz, .bz2, .zip, .zst), which must be sent as it is.
bool namesCompressedFile(std::string_view url);

} // namespace orvex
