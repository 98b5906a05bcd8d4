"""An FTP server for the transfer tests, on a free loopback port, built on
pyftpdlib (Debian's python3-pyftpdlib).

A user with full rights and an anonymous user with read rights share the
folder --root. A transfer of a file whose name begins with "stall" is
accepted and never answered; a download of one whose name begins with "cut"
breaks off after its first 10000 bytes. Prints its port on the first line of standard
output (or a line starting with "error:" when it cannot start), then serves
until it is terminated.
"""
import argparse
import logging
import os
import sys
import threading
import time

try:
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.filesystems import AbstractedFS
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.servers import ThreadedFTPServer
except ImportError as error:
    print("error: %s" % error, flush=True)
    sys.exit(2)

STOP = threading.Event()


class CutFile:
    """A file whose reading fails after its first 10000 bytes."""

    def __init__(self, file):
        self._file = file
        self.name = file.name
        self._given = 0

    @property
    def closed(self):
        return self._file.closed

    def read(self, size=-1):
        if self._given >= 10000:
            raise OSError("the disk went away")
        data = self._file.read(min(size if size > 0 else 10000, 10000 - self._given))
        self._given += len(data)
        return data

    def seek(self, *args):
        return self._file.seek(*args)

    def close(self):
        self._file.close()


class FileSystem(AbstractedFS):
    def open(self, filename, mode):
        file = AbstractedFS.open(self, filename, mode)
        if "r" in mode and self.fs2ftp(filename).rsplit("/", 1)[-1].startswith("cut"):
            return CutFile(file)
        return file


class Handler(FTPHandler):
    def _stalls(self, path):
        return self.fs.fs2ftp(path).rsplit("/", 1)[-1].startswith("stall")

    def ftp_RETR(self, file):
        if self._stalls(file):
            STOP.wait(120)
            return
        return FTPHandler.ftp_RETR(self, file)

    def ftp_STOR(self, file, mode="w"):
        if self._stalls(file):
            STOP.wait(120)
            return
        return FTPHandler.ftp_STOR(self, file, mode)


def watch_parent():
    """Ends the server when the test that started it is gone."""
    parent = os.getppid()
    while True:
        time.sleep(1)
        if os.getppid() != parent:
            os._exit(0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    args = parser.parse_args()
    logging.basicConfig(level=logging.CRITICAL)
    logging.getLogger("pyftpdlib").setLevel(logging.CRITICAL)
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
    authorizer.add_anonymous(args.root, perm="elr")
    Handler.authorizer = authorizer
    Handler.banner = "test server ready"
    Handler.auth_failed_timeout = 0   # answer a wrong password at once
    Handler.abstracted_fs = FileSystem
    Handler.use_sendfile = False      # every download goes through the file's read
    server = ThreadedFTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=watch_parent, daemon=True).start()
    print(server.socket.getsockname()[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    STOP.set()


if __name__ == "__main__":
    sys.exit(main())
