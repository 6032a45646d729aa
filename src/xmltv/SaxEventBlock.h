#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

namespace orvex {

// The kinds of event in a SaxEventBlock.
namespace saxevent {
constexpr char kStart = 'S';
constexpr char kEnd = 'E';
constexpr char kText = 'T';
constexpr char kInstruction = 'P';
constexpr char kBytes = 'B';
constexpr char kFault = 'F';
constexpr char kStartDocument = 'D';
constexpr char kEndDocument = 'd';
constexpr char kComment = 'C';
constexpr char kCData = 'c';
constexpr char kTextRunsCut = 'X';
} // namespace saxevent

// Reading events packed into bytes, for a reader that handles them on another thread: each event is its kind, then
// its values and texts (a text is its 32-bit length, then its bytes) in the host's own layout. A text event may stay
// open while its characters arrive in pieces; an event added meanwhile goes before it, since the text is complete
// only when it is closed.
class SaxEventBlock {
public:
    SaxEventBlock() = default;
    SaxEventBlock(SaxEventBlock&& other) noexcept { *this = std::move(other); }
    SaxEventBlock& operator=(SaxEventBlock&& other) noexcept
    {
        m_bytes = std::move(other.m_bytes);
        m_size = other.m_size;
        m_capacity = other.m_capacity;
        m_openText = other.m_openText;
        other.m_size = other.m_capacity = 0;
        other.m_openText = kNoText;
        return *this;
    }

    const char* data() const { return m_bytes.get(); }
    std::size_t size() const { return m_size; }
    void clear()
    {
        m_size = 0;
        m_openText = kNoText;
    }
    void reserve(std::size_t capacity)
    {
        if (capacity > m_capacity)
            reallocate(capacity);
    }

    // Room for size bytes of one event, its kind included, to be filled at once.
    char* addEvent(std::size_t size)
    {
        const std::size_t at = m_size;
        char* room = grow(size);
        if (m_openText == kNoText)
            return room;
        char* text = m_bytes.get() + m_openText;
        std::memmove(text + size, text, at - m_openText);
        m_openText += size;
        return text;
    }

    bool textOpen() const { return m_openText != kNoText; }
    void openText(char kind)
    {
        m_openText = m_size;
        char* at = grow(1 + sizeof(std::uint32_t));
        *at = kind;
    }
    void appendText(const char* s, std::size_t len) { std::memcpy(grow(len), s, len); }
    // Ends the open text: as an event when keep is true, else as if it had never been opened.
    void closeText(bool keep)
    {
        if (keep) {
            const auto len = static_cast<std::uint32_t>(m_size - m_openText - 1 - sizeof(std::uint32_t));
            std::memcpy(m_bytes.get() + m_openText + 1, &len, sizeof len);
        } else {
            m_size = m_openText;
        }
        m_openText = kNoText;
    }

private:
    static constexpr std::size_t kNoText = SIZE_MAX;

    char* grow(std::size_t n)
    {
        if (m_capacity - m_size < n)
            reallocate(std::max(m_capacity * 2, m_size + n));
        char* at = m_bytes.get() + m_size;
        m_size += n;
        return at;
    }
    void reallocate(std::size_t capacity)
    {
        // Not value-initialised: a fresh large buffer would otherwise be written twice.
        std::unique_ptr<char[]> bytes(new char[capacity]);
        if (m_size > 0)
            std::memcpy(bytes.get(), m_bytes.get(), m_size);
        m_bytes = std::move(bytes);
        m_capacity = capacity;
    }

    std::unique_ptr<char[]> m_bytes;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    std::size_t m_openText = kNoText;
};

// Fills the room SaxEventBlock::addEvent gave: the kind, then values and texts in order.
class SaxEventWriter {
public:
    static std::size_t textSize(std::size_t len) { return sizeof(std::uint32_t) + len; }
    static std::size_t textSize(std::string_view text) { return textSize(text.size()); }

    SaxEventWriter(SaxEventBlock& block, char kind, std::size_t size) : m_at(block.addEvent(1 + size))
    {
        *m_at++ = kind;
    }

    template <class T> void put(T value)
    {
        std::memcpy(m_at, &value, sizeof(T));
        m_at += sizeof(T);
    }
    void putBytes(const char* s, std::size_t len)
    {
        std::memcpy(m_at, s, len);
        m_at += len;
    }
    void putText(std::string_view text)
    {
        put(static_cast<std::uint32_t>(text.size()));
        putBytes(text.data(), text.size());
    }

private:
    char* m_at;
};

// Where an engine that can pack its own events writes them, and who takes each full block.
class SaxEventSink {
public:
    static constexpr std::size_t kBlockBytes = 128 * 1024;

    SaxEventSink(const SaxEventSink&) = delete;
    SaxEventSink& operator=(const SaxEventSink&) = delete;

    SaxEventBlock& block() { return m_block; }
    // After each complete event: hands the block on once it holds kBlockBytes (never while a text is open).
    void eventDone()
    {
        if (m_block.size() >= kBlockBytes && !m_block.textOpen())
            handOver();
    }

protected:
    SaxEventSink() = default;
    ~SaxEventSink() = default;
    // Passes block() on and leaves an empty one in its place.
    virtual void handOver() = 0;

private:
    SaxEventBlock m_block;
};

} // namespace orvex
