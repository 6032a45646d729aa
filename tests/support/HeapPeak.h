#pragma once

#include <cstddef>

namespace orvex::test {

// Measures how far the heap grows above its size at construction while the object lives: the peak of the bytes
// allocated and not yet freed, by every thread. Needs the sanitizer allocator's hooks; available() says whether
// this build has them.
class HeapPeak {
public:
    HeapPeak();
    ~HeapPeak();
    HeapPeak(const HeapPeak&) = delete;
    HeapPeak& operator=(const HeapPeak&) = delete;

    static bool available();
    std::size_t peakBytes() const;
};

} // namespace orvex::test
