// Feeds arbitrary bytes as a guide file to the reader every engine takes its content from (plain, gzip or xz by the
// first bytes) and checks that it neither crashes nor hangs: the content ends, or a damaged stream is reported as
// such. Reading stops after a bounded amount of content, which also stops an unpacking thread midway.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "MemoryFile.h"
#include "core/OrvexException.h"
#include "xmltv/XMLFileBlocks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orvex;
    constexpr std::uint64_t kMostContent = 16u << 20;
    try {
        XMLFileBlocks file(memoryFileWith(data, size));
        const std::unique_ptr<char[]> block(new char[file.suggestedBlockSize()]);
        std::uint64_t content = 0;
        std::uint64_t consumed = 0;
        while (content < kMostContent) {
            const std::size_t n = file.read(block.get(), file.suggestedBlockSize());
            if (n == 0)
                break;
            content += n;
            // The bytes of the file behind the content never go back and never exceed the file.
            if (file.fileBytesRead() < consumed || file.fileBytesRead() > size)
                std::abort();
            consumed = file.fileBytesRead();
        }
    } catch (const OrvexException&) {
    }
    return 0;
}
