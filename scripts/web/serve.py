#!/usr/bin/python3
"""Serves the site folder on 127.0.0.1 as a plain static host would, with the wasm MIME type.

usage: serve.py SITE_DIR [PORT]   (PORT 0 picks a free one; the address is printed either way)
"""
import functools
import http.server
import sys


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
        ".svg": "image/svg+xml",
    }

    def end_headers(self):
        # Revalidate every time: a new build must not hide behind a heuristic cache lifetime.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        if "-q" not in sys.argv:
            super().log_message(fmt, *args)


def main():
    args = [a for a in sys.argv[1:] if a != "-q"]
    if not args:
        sys.exit("usage: serve.py SITE_DIR [PORT]")
    site = args[0]
    port = int(args[1]) if len(args) > 1 else 8080
    handler = functools.partial(SiteHandler, directory=site)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as httpd:
        print(f"velmora-web: serving {site} at http://127.0.0.1:{httpd.server_address[1]}/",
              flush=True)
        try:
            httpd.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
