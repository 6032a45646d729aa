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

// Unpacks a gzip file, every member of it in turn (as `cat a.gz b.gz` makes), holding only fixed buffers.
// Consumed() counts the compressed bytes. Raises EDamagedData for data that does not unpack or ends early.
class GzipSource final : public ByteSource {
public:
    explicit GzipSource(std::unique_ptr<ByteSource> input);
    ~GzipSource() override;

    std::size_t read(char* buffer, std::size_t size) override;
    std::uint64_t consumed() const override;

private:
    struct State;
    std::unique_ptr<ByteSource> m_input;
    std::unique_ptr<State> m_state;
};

// Unpacks an xz file, concatenated streams included. Consumed() counts the compressed bytes. Raises EDamagedData
// for data that does not unpack or ends early.
class XzSource final : public ByteSource {
public:
    // The most memory a file may ask for its dictionary; xz's own presets need at most 65 MiB.
    static constexpr std::uint64_t kMemoryLimit = 256ull << 20;

    explicit XzSource(std::unique_ptr<ByteSource> input);
    ~XzSource() override;

    std::size_t read(char* buffer, std::size_t size) override;
    std::uint64_t consumed() const override;

private:
    struct State;
    std::unique_ptr<ByteSource> m_input;
    std::unique_ptr<State> m_state;
};

} // namespace orvex
