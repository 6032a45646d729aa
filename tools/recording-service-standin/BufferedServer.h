#pragma once

#include <httplib.h>

namespace standin {

// An httplib server whose connections read the socket in large pieces. The library reads a body 4 KiB at a time,
// each piece with a poll and a recv of its own: for uploads of megabytes that was most of the stand-in's time.
// Requests, answers, time-outs and keep-alive are the library's; only the reading and writing of the socket differ.
class BufferedServer : public httplib::Server {
private:
    bool process_and_close_socket(socket_t sock) override;
};

} // namespace standin
