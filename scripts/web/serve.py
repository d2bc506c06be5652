#!/usr/bin/env python3
"""Serves the browser game's folder on 127.0.0.1: the files as they are, or their gzip copy
(name.gz beside them) to a browser that accepts it, with the types the page needs (.wasm as
application/wasm). No caching, so a rebuilt game is the one that loads. With --forward, a
path that names no file of the folder goes to that server instead (the studio server), so the
page reaches it on its own origin."""
import argparse
import http.server
import os
import sys
import urllib.error
import urllib.request


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

    forward = None

    def do_GET(self):
        if self.forward and not os.path.exists(self.translate_path(self.path)):
            return self.pass_on(None)
        return super().do_GET()

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0") or 0)
        return self.pass_on(self.rfile.read(length))

    def pass_on(self, body):
        if not self.forward:
            return self.send_error(405)
        headers = {k: v for k, v in self.headers.items() if k.lower() in ("content-type",)}
        request = urllib.request.Request(self.forward + self.path, data=body, headers=headers,
                                         method="POST" if body is not None else "GET")
        try:
            with urllib.request.urlopen(request, timeout=30) as answer:
                status, data, kind = answer.status, answer.read(), answer.headers.get("Content-Type")
        except urllib.error.HTTPError as e:
            status, data, kind = e.code, e.read(), e.headers.get("Content-Type")
        except OSError:
            return self.send_error(502)
        self.send_response(status)
        if kind:
            self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def send_head(self):
        path = self.translate_path(self.path)
        gz = path + ".gz"
        # A copy older than its file is left alone (the file was rebuilt since).
        if ("gzip" in self.headers.get("Accept-Encoding", "") and os.path.isfile(gz) and os.path.isfile(path)
                and os.path.getmtime(gz) >= os.path.getmtime(path)):
            with open(gz, "rb") as f:
                body = f.read()
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Cache-Control", "no-store")
            self.end_headers()
            return _Body(body)
        return super().send_head()

    def end_headers(self):
        if not any(h.startswith(b"Cache-Control") for h in getattr(self, "_headers_buffer", [])):
            self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, fmt, *args):
        if os.environ.get("BRIMFOLD_SERVE_QUIET") != "1":
            super().log_message(fmt, *args)


class _Body:
    def __init__(self, data):
        self.data = data

    def read(self, *_):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", required=True)
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--forward", help="address of the server that answers what the folder does not hold")
    args = parser.parse_args()
    Handler.forward = args.forward.rstrip("/") if args.forward else None
    os.chdir(args.root)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    print(f"serving {args.root} on http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
