#!/usr/bin/env python3
"""Serves the browser page on 127.0.0.1 and prints its address.

usage: serve.py PAGE_DIR [PORT]   (PORT 0 or left out: the first free one from 8080)
"""
import functools
import http.server
import socket
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".js": "text/javascript"}

    def log_message(self, format, *args):
        pass


def free_port(start):
    for port in range(start, start + 100):
        with socket.socket() as s:
            try:
                s.bind(("127.0.0.1", port))
                return port
            except OSError:
                continue
    raise SystemExit("serve: no free port from %d" % start)


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__.strip())
    page_dir = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 and int(sys.argv[2]) > 0 else free_port(8080)
    handler = functools.partial(PageHandler, directory=page_dir)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print("web: the game plays at http://127.0.0.1:%d/ (Ctrl-C stops it)" % port, flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
