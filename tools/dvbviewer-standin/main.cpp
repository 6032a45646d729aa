#include "StandinOptions.h"
#include "StandinServer.h"

#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    standin::Options options;
    std::string error;
    if (!standin::parseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "dvbviewer-standin: %s\nTry \"dvbviewer-standin --help\".\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(standin::helpText().c_str(), stdout);
        return 0;
    }
    // Every call brings documents of megabytes: memory freed after one is kept for the next instead of going back
    // to the system and being faulted in again page by page.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    standin::StandinServer server(std::move(options));
    return server.run();
}
