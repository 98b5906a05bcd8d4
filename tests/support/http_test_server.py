"""An HTTP server for the transfer tests, on a free loopback port.

Serves the files of --root under /files/ and answers the fault paths the
tests need. Prints its port on the first line of standard output, then
serves until it is terminated.

  /files/NAME            the file, or 404
  /status/CODE           that status with a small error page
  /redirect/N            N redirections (302) to /redirect/N-1; /redirect/0 is 200
  /loop                  a redirection to itself
  /to/SCHEME             a redirection to SCHEME://127.0.0.1/x (ftp, file, https)
  /stall                 accepts the request and never answers
  /stall-body            headers and 10 of 100 bytes, then silence
  /short                 headers and 10 of 100 bytes, then the connection closes
  /echo-agent            the request's User-Agent and X-Test headers as the body
"""
import argparse
import http.server
import os
import socketserver
import sys
import threading
import time

ROOT = "."
STOP = threading.Event()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send_body(self, code, body, content_type="text/plain"):
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def redirect(self, location):
        body = b"moved"
        self.send_response(302)
        self.send_header("Location", location)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_HEAD(self):
        self.do_GET()

    def do_GET(self):
        path = self.path
        if path.startswith("/files/"):
            name = os.path.normpath(os.path.join(ROOT, path[len("/files/"):].replace("%20", " ")))
            if not name.startswith(os.path.abspath(ROOT)) or not os.path.isfile(name):
                return self.send_body(404, b"<html>404 Not Found</html>", "text/html")
            with open(name, "rb") as f:
                return self.send_body(200, f.read(), "application/octet-stream")
        if path.startswith("/status/"):
            code = int(path[len("/status/"):])
            return self.send_body(code, b"<html>error page %d</html>" % code, "text/html")
        if path.startswith("/redirect/"):
            n = int(path[len("/redirect/"):])
            if n <= 0:
                return self.send_body(200, b"arrived")
            return self.redirect("/redirect/%d" % (n - 1))
        if path == "/loop":
            return self.redirect("/loop")
        if path.startswith("/to/"):
            return self.redirect("%s://127.0.0.1/x" % path[len("/to/"):])
        if path == "/stall":
            STOP.wait(120)
            return
        if path in ("/stall-body", "/short"):
            self.send_response(200)
            self.send_header("Content-Length", "100")
            self.end_headers()
            self.wfile.write(b"0123456789")
            self.wfile.flush()
            if path == "/stall-body":
                STOP.wait(120)
            self.close_connection = True
            return
        if path == "/echo-agent":
            text = "%s|%s" % (self.headers.get("User-Agent", ""), self.headers.get("X-Test", ""))
            return self.send_body(200, text.encode())
        return self.send_body(404, b"<html>404 Not Found</html>", "text/html")


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def watch_parent():
    """Ends the server when the test that started it is gone."""
    parent = os.getppid()
    while True:
        time.sleep(1)
        if os.getppid() != parent:
            os._exit(0)


def main():
    global ROOT
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    args = parser.parse_args()
    ROOT = os.path.abspath(args.root)
    server = Server(("127.0.0.1", 0), Handler)
    threading.Thread(target=watch_parent, daemon=True).start()
    print(server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    STOP.set()


if __name__ == "__main__":
    sys.exit(main())
