#!/usr/bin/python3
"""A loopback HTTP file server for the end-to-end tests.

Usage: file_server.py FOLDER. Serves FOLDER on 127.0.0.1 at a free port and prints the port as its first line.
Missing files answer 404. A path below /slow/ serves the same file after a pause of one second, so that a test can
choose which of two downloads ends first.
"""

import functools
import http.server
import sys
import time


class Handler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        if self.path.startswith("/slow/"):
            time.sleep(1)
            self.path = self.path[len("/slow"):]
        super().do_GET()

    def log_message(self, format, *args):
        pass


def main():
    handler = functools.partial(Handler, directory=sys.argv[1])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    try:
        main()
    except KeyboardInterrupt:
        sys.exit(0)
