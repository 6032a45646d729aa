#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "core/OrvexException.h"

namespace orvex {

// A guide's bytes front to back, as the reading engines take them.
class TByteSource {
public:
    TByteSource() = default;
    TByteSource(const TByteSource&) = delete;
    TByteSource& operator=(const TByteSource&) = delete;
    virtual ~TByteSource() = default;

    // Fills up to size bytes of buffer; 0 only at the end. Raises OrvexException when the bytes cannot be had.
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
    // How far into the file on disk the bytes handed out so far reach, for progress against its size.
    virtual std::uint64_t Consumed() const = 0;
};

// Compressed data that cannot be unpacked: the text says what and at which byte of the file.
class EDamagedData : public OrvexException {
public:
    using OrvexException::OrvexException;
};

// A file opened for reading only and without any lock, so other programs may go on reading and writing it
// meanwhile. Its first bytes can be looked at before reading starts, without seeking (a pipe cannot seek).
class TFileSource final : public TByteSource {
public:
    // Raises OrvexException when the file cannot be opened.
    explicit TFileSource(const std::string& fileName);
    ~TFileSource() override;

    // Up to size first bytes of the file; Read still delivers them.
    std::string Peek(std::size_t size);
    // The size of the file when it can be told (not for a pipe).
    std::optional<std::uint64_t> Size() const { return FSize; }

    std::size_t Read(char* buffer, std::size_t size) override;
    std::uint64_t Consumed() const override { return FConsumed; }

private:
    std::size_t ReadFile(char* buffer, std::size_t size);

    std::FILE* FFile = nullptr;
    std::string FFileName;
    std::string FPeeked;
    std::optional<std::uint64_t> FSize;
    std::uint64_t FConsumed = 0;
};

} // namespace orvex
