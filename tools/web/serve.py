#!/usr/bin/env python3
"""Serves the built web game as a host should: the brotli or gzip copy of a
file when the browser accepts it (built beside it by tools/web-build.sh),
the right types, and cache headers that never keep a returning learner on an
old version (the file names carry no version: every file is revalidated, by
its ETag, and the offline worker holds the game between visits).

Usage: serve.py SITE PORT [ADDRESS]
"""
import email.utils
import hashlib
import http.server
import os
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json; charset=utf-8",
    ".webmanifest": "application/manifest+json; charset=utf-8",
    ".wasm": "application/wasm",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".mp3": "audio/mpeg",
    ".woff2": "font/woff2",
    ".txt": "text/plain; charset=utf-8",
}
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    names = set()
    for part in header.split(","):
        name, _, params = part.strip().partition(";")
        if params.strip().replace(" ", "") in ("q=0", "q=0.0", "q=0.00", "q=0.000"):
            continue
        names.add(name.strip().lower())
    return names


def not_modified(headers, tag, modified):
    """A revalidation that the copy the browser holds answers: its ETag, or
    else (as HTTP says, only without If-None-Match) its date."""
    tags = headers.get("If-None-Match")
    if tags is not None:
        return tag in [t.strip() for t in tags.split(",")] or tags.strip() == "*"
    since = headers.get("If-Modified-Since")
    if since is None:
        return False
    try:
        return int(modified) <= email.utils.parsedate_to_datetime(since).timestamp()
    except (TypeError, ValueError, OverflowError):
        return False


class Handler(http.server.BaseHTTPRequestHandler):
    site = "."
    server_version = "PediaChir"
    sys_version = ""
    # HTTP/1.1 with keep-alive: Chromium revalidates (If-None-Match) and
    # reuses the connection only for such a server; every answer gives its length.
    protocol_version = "HTTP/1.1"
    # The headers and the body leave in two writes: with Nagle's algorithm the
    # body waits for the browser's delayed acknowledgement of the headers,
    # some 40 ms on every answer of a kept-alive connection.
    disable_nagle_algorithm = True

    def do_HEAD(self):
        self.answer(body=False)

    def do_GET(self):
        self.answer(body=True)

    def resolve(self):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        relative = path.lstrip("/") or "index.html"
        if relative.endswith("/"):
            relative += "index.html"
        full = os.path.realpath(os.path.join(self.site, relative))
        root = os.path.realpath(self.site)
        if not full.startswith(root + os.sep) or not os.path.isfile(full):
            return None
        return full

    def answer(self, body):
        file = self.resolve()
        if file is None:
            self.not_found(body)
            return
        sent, encoding = file, None
        wanted = accepted(self.headers.get("Accept-Encoding", ""))
        for name, suffix in ENCODINGS:
            if name in wanted and os.path.isfile(file + suffix):
                sent, encoding = file + suffix, name
                break
        with open(sent, "rb") as f:
            data = f.read()
        tag = '"%s"' % hashlib.sha256(data).hexdigest()[:20]
        modified = os.path.getmtime(file)
        unchanged = not_modified(self.headers, tag, modified)
        self.send_response(304 if unchanged else 200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(file)[1], "application/octet-stream"))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", email.utils.formatdate(modified, usegmt=True))
        self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        if unchanged:
            self.end_headers()
            return
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if body:
            self.wfile.write(data)

    # Unlike send_error, keeps the connection open for the next request.
    def not_found(self, body):
        text = "Fichier introuvable\n".encode("utf-8")
        self.send_response(404)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(text)))
        self.end_headers()
        if body:
            self.wfile.write(text)

    def log_message(self, format, *args):
        sys.stderr.write("%s %s\n" % (self.log_date_time_string(), format % args))


def main(site, port, address="127.0.0.1"):
    Handler.site = site
    server = http.server.ThreadingHTTPServer((address, int(port)), Handler)
    print("PédiaChir : http://%s:%d/" % (address, server.server_address[1]), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4):
        sys.exit("usage: serve.py SITE PORT [ADDRESS]")
    main(*sys.argv[1:])
