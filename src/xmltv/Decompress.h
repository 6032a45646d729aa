#pragma once

#include <memory>
#include <string_view>

#include "xmltv/ByteSource.h"

namespace orvex {

enum class TCompression { None, Gzip, Xz };

// The number of first bytes DetectCompression needs to tell every kind apart.
inline constexpr std::size_t kCompressionMagicSize = 6;

// The compression a file's first bytes announce; None for anything else (plain XML included).
TCompression DetectCompression(std::string_view head);

// Unpacks a gzip file, every member of it in turn (as `cat a.gz b.gz` makes), holding only fixed buffers.
// Consumed() counts the compressed bytes. Raises EDamagedData for data that does not unpack or ends early.
class TGzipSource final : public TByteSource {
public:
    explicit TGzipSource(std::unique_ptr<TByteSource> input);
    ~TGzipSource() override;

    std::size_t Read(char* buffer, std::size_t size) override;
    std::uint64_t Consumed() const override;

private:
    struct TState;
    std::unique_ptr<TByteSource> FInput;
    std::unique_ptr<TState> FState;
};

// Unpacks an xz file, concatenated streams included. Consumed() counts the compressed bytes. Raises EDamagedData
// for data that does not unpack or ends early.
class TXzSource final : public TByteSource {
public:
    // The most memory a file may ask for its dictionary; xz's own presets need at most 65 MiB.
    static constexpr std::uint64_t kMemoryLimit = 256ull << 20;

    explicit TXzSource(std::unique_ptr<TByteSource> input);
    ~TXzSource() override;

    std::size_t Read(char* buffer, std::size_t size) override;
    std::uint64_t Consumed() const override;

private:
    struct TState;
    std::unique_ptr<TByteSource> FInput;
    std::unique_ptr<TState> FState;
};

} // namespace orvex
