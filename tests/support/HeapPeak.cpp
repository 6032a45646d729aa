#include "support/HeapPeak.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define ORVEX_HEAP_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVEX_HEAP_HOOKS 1
#endif
#endif

#ifdef ORVEX_HEAP_HOOKS
// The sanitizer runtime's allocator interface; declared here as not every compiler ships its header.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, std::size_t),
                                              void (*freeHook)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* p);
}
#endif

namespace orvex::test {

namespace {

std::atomic<bool> measuring{false};
std::atomic<std::int64_t> current{0};
std::atomic<std::int64_t> peak{0};

#ifdef ORVEX_HEAP_HOOKS
void onMalloc(const volatile void*, std::size_t size)
{
    if (!measuring.load(std::memory_order_relaxed))
        return;
    const std::int64_t now = current.fetch_add(static_cast<std::int64_t>(size)) + static_cast<std::int64_t>(size);
    std::int64_t seen = peak.load();
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {}
}

void onFree(const volatile void* pointer)
{
    if (!measuring.load(std::memory_order_relaxed) || !pointer)
        return;
    current.fetch_sub(static_cast<std::int64_t>(__sanitizer_get_allocated_size(pointer)));
}

bool installHooks()
{
    static const bool kInstalled = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
    return kInstalled;
}
#endif

} // namespace

bool HeapPeak::available()
{
#ifdef ORVEX_HEAP_HOOKS
    return installHooks();
#else
    return false;
#endif
}

HeapPeak::HeapPeak()
{
    current = 0;
    peak = 0;
    measuring = available();
}

HeapPeak::~HeapPeak()
{
    measuring = false;
}

std::size_t HeapPeak::peakBytes() const
{
    return static_cast<std::size_t>(peak.load());
}

} // namespace orvex::test
