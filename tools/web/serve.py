#!/usr/bin/env python3
"""Serves the browser page (the folder tools/web/build-page.sh prints) and prints its address.

usage: serve.py PAGE_DIR [PORT] [--lan]
  PORT   0 or left out: the first free one from 8080
  --lan  listen on every network of this machine, not only on 127.0.0.1, so that a phone on
         the same network can open the page (the addresses to type are printed)

Only the page's own files are served (the game's, the page's, its icons, manifest, worker
and web pages): nothing else of the folder, no hidden file, nothing outside it. A file with a
gzip or brotli copy beside it (NAME.gz, NAME.br) is sent compressed when the browser takes
that. Files named by their content (heartstrings.0123456789ab.wasm) are cached for good; the
page itself and its other files are revalidated every time.
"""
import email.utils
import http.server
import os
import socket
import sys
import urllib.parse

from content_names import CONTENT_NAMED

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
         ".wasm": "application/wasm", ".data": "application/octet-stream",
         ".webmanifest": "application/manifest+json", ".json": "application/json",
         ".png": "image/png"}
# Served as they are; the compressed copies are sent only in their place.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def servable(rel):
    """The page's own files only: known kinds, no hidden part, no way out of the folder."""
    parts = rel.split("/")
    if any(not p or p.startswith(".") for p in parts) or len(parts) > 2:
        return False
    if len(parts) == 2 and parts[0] != "pages":
        return False
    return os.path.splitext(rel)[1] in TYPES


def accepted(header):
    """The encodings the browser takes, without those it refuses with q=0."""
    taken = set()
    for item in header.split(","):
        name, _, params = item.strip().partition(";")
        if params.replace(" ", "") in ("q=0", "q=0.0", "q=0.00", "q=0.000"):
            continue
        taken.add(name.strip().lower())
    return taken


class PageHandler(http.server.BaseHTTPRequestHandler):
    root = "."
    server_version = "heartstrings-serve"
    # Keep-alive: a phone fetches the page's few files over one connection.
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):
        pass

    def do_HEAD(self):
        self.answer(body=False)

    def do_GET(self):
        self.answer(body=True)

    def answer(self, body):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        rel = path.lstrip("/") or "index.html"
        if rel.endswith("/"):
            rel += "index.html"
        file = os.path.join(self.root, *rel.split("/"))
        if not servable(rel) or not os.path.isfile(file):
            self.send_error(404, "Not a file of the page")
            return
        send, encoding = file, None
        taken = accepted(self.headers.get("Accept-Encoding", ""))
        for name, suffix in ENCODINGS:
            if name in taken and os.path.isfile(file + suffix) and os.path.getmtime(file + suffix) >= os.path.getmtime(file):
                send, encoding = file + suffix, name
                break
        stat = os.stat(file)
        etag = '"%x-%x%s"' % (stat.st_mtime_ns, stat.st_size, "-" + encoding if encoding else "")
        immutable = CONTENT_NAMED.search(rel) is not None
        cache = "public, max-age=31536000, immutable" if immutable else "no-cache"
        if self.headers.get("If-None-Match") == etag:
            self.send_response(304)
            self.send_header("ETag", etag)
            self.send_header("Cache-Control", cache)
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return
        with open(send, "rb") as f:
            data = f.read()
        self.send_response(200)
        self.send_header("Content-Type", TYPES[os.path.splitext(rel)[1]])
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Cache-Control", cache)
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        if body:
            self.wfile.write(data)


def bind(host, port):
    """A server on host:port, or on the first free port from 8080 when port is 0."""
    ports = [port] if port else range(8080, 8180)
    last = None
    for p in ports:
        try:
            return http.server.ThreadingHTTPServer((host, p), PageHandler)
        except OSError as e:
            last = e
    if port:
        raise SystemExit(f"serve: port {port} is busy ({last.strerror}); "
                         f"name another port, or leave it out for the first free one from 8080")
    raise SystemExit("serve: no free port from 8080 to 8179")


def lan_addresses():
    """This machine's addresses on its networks, as a phone would type them."""
    found = set()
    try:
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            # No packet is sent: this only asks which address a route out would use.
            s.connect(("192.0.2.1", 9))
            found.add(s.getsockname()[0])
    except OSError:
        pass
    try:
        for info in socket.getaddrinfo(socket.gethostname(), None, socket.AF_INET):
            found.add(info[4][0])
    except OSError:
        pass
    return sorted(a for a in found if not a.startswith("127."))


def main(argv):
    args = [a for a in argv if a != "--lan"]
    lan = len(args) != len(argv)
    if not args or args[0] in ("-h", "--help") or len(args) > 2:
        raise SystemExit(__doc__.strip())
    page_dir = os.path.abspath(args[0])
    if not os.path.isfile(os.path.join(page_dir, "index.html")):
        raise SystemExit(f"serve: no index.html in {page_dir} (tools/web/build-page.sh builds the page)")
    try:
        port = int(args[1]) if len(args) > 1 else 0
    except ValueError:
        raise SystemExit(f"serve: {args[1]!r} is not a port number")
    if not 0 <= port <= 65535:
        raise SystemExit(f"serve: {port} is not a port number")
    PageHandler.root = page_dir
    with bind("0.0.0.0" if lan else "127.0.0.1", port) as server:
        port = server.server_address[1]
        print(f"web: the game plays at http://127.0.0.1:{port}/ (Ctrl-C stops it)", flush=True)
        if lan:
            for address in lan_addresses():
                print(f"web: on this network: http://{address}:{port}/ (no offline install there: "
                      f"browsers keep service workers for https and localhost only)", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main(sys.argv[1:])
