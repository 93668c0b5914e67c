#!/usr/bin/env python3
"""A small package server for the boot's integration tests, on the loopback address.

Serves the files of --root like `python3 -m http.server`, with three kinds of special names:
  error500_*  answer 500 Internal Server Error (GET and HEAD), as a failing server would;
  slow_*      send the body in small pieces with pauses, so a download spans many frames;
  slow404_*   answer 404 Not Found with a body sent the same slow way;
  unsized_*   send the file with no Content-Length, the end told by closing the connection;
  huge_*      announce a Content-Length of 1.5 GB and send the file's bytes only;
  drip_*      announce the file's length and send it one byte every 0.4 s (a dying server).
Binds to a free port of 127.0.0.1 and writes the port number to --port-file once it listens.
Every request line is appended to <root>/requests.log so tests can see what was asked for.
With --parent-pid it exits as soon as that process is gone, so a test killed by a timeout never
leaves a server behind.
"""
import argparse
import functools
import http.server
import os
import posixpath
import threading
import time
import urllib.parse


class PackageHandler(http.server.SimpleHTTPRequestHandler):
    def _file_name(self):
        path = urllib.parse.urlsplit(self.path).path
        return posixpath.basename(urllib.parse.unquote(path))

    def _record(self):
        with open(os.path.join(self.directory, "requests.log"), "a", encoding="utf-8") as log:
            log.write(f"{self.command} {self.path}\n")

    def do_GET(self):
        self._record()
        if self._file_name().startswith("error500_"):
            self.send_error(500)
            return
        if self._file_name().startswith("slow404_"):
            self._send_slowly(status=404, body=b"<html>" + b"missing " * 4000 + b"</html>")
            return
        if self._file_name().startswith("slow_"):
            self._send_slowly()
            return
        if self._file_name().startswith(("unsized_", "huge_", "drip_")):
            self._send_special()
            return
        super().do_GET()

    def _served_body(self):
        """The bytes of the file asked for; None, with a 404 sent, when there is none."""
        try:
            with open(self.translate_path(self.path), "rb") as source:
                return source.read()
        except OSError:
            self.send_error(404)
            return None

    def _send_special(self):
        name = self._file_name()
        body = self._served_body()
        if body is None:
            return
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        if name.startswith("huge_"):
            self.send_header("Content-Length", str(1536 * 1024 * 1024))
        elif name.startswith("drip_"):
            self.send_header("Content-Length", str(len(body)))
        else:
            self.close_connection = True
        self.end_headers()
        try:
            if name.startswith("drip_"):
                for i in range(len(body)):
                    self.wfile.write(body[i:i + 1])
                    self.wfile.flush()
                    time.sleep(0.4)
            else:
                self.wfile.write(body)
                self.wfile.flush()
        except (BrokenPipeError, ConnectionResetError):
            pass  # the client gave up, as it should

    def do_HEAD(self):
        self._record()
        if self._file_name().startswith("error500_"):
            self.send_error(500)
            return
        super().do_HEAD()

    def _send_slowly(self, status=200, body=None):
        if body is None:
            try:
                with open(self.translate_path(self.path), "rb") as source:
                    body = source.read()
            except OSError:
                self.send_error(404)
                return
        self.send_response(status)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        piece = max(1, len(body) // 8)
        for start in range(0, len(body), piece):
            self.wfile.write(body[start:start + piece])
            self.wfile.flush()
            time.sleep(0.03)

    def log_message(self, format, *args):
        pass  # the requests log is enough; stderr stays for real faults


def exit_with_parent(parent_pid):
    while True:
        try:
            os.kill(parent_pid, 0)
        except ProcessLookupError:
            os._exit(0)
        if os.getppid() != parent_pid:
            os._exit(0)
        time.sleep(0.2)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--parent-pid", type=int, default=0)
    args = parser.parse_args()
    if args.parent_pid:
        threading.Thread(target=exit_with_parent, args=(args.parent_pid,), daemon=True).start()
    handler = functools.partial(PackageHandler, directory=args.root)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    temporary = args.port_file + ".tmp"
    with open(temporary, "w", encoding="utf-8") as out:
        out.write(str(server.server_address[1]))
    os.replace(temporary, args.port_file)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
