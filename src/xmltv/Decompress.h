#pragma once

#include <memory>
#include <string_view>

#include "xmltv/ByteSource.h"

namespace orvex {

enum class Compression { None, Gzip, Xz };

// The number of first bytes DetectCompression needs to tell every kind apart.
inline constexpr std::size_t kCompressionMagicSize = 6;

// The compression a file's first bytes announce; None for anything else (plain XML included).
Compression detectCompression(std::string_view head);

// The content of input as its compression announces it: input itself for None; for Gzip every member in turn (as
// `cat a.gz b.gz` makes), for Xz every concatenated stream, holding only fixed buffers. The unpacking source's
// consumed() counts the compressed bytes; its read raises EDamagedData for data that does not unpack or ends early.
std::unique_ptr<ByteSource> unpackedSource(Compression compression, std::unique_ptr<ByteSource> input);

} // namespace orvex
