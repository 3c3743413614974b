#!/usr/bin/python3
"""A small SFTP server on 127.0.0.1 whose folders list what a script says.

Usage: scripted-sftp-server.py SCRIPT RECORD

SCRIPT is a JSON object: each folder's absolute path to the list of its
entries, in the order the server lists them, each {"name": ..., "kind":
"file" or "folder", "content": ...}. A name may be anything, also what no
file system holds ("", "..", "sub/dir"): the folder lists it as it stands.
A file entry whose name is a plain name can be read at its folder's path
joined with it. Any user logs in with any password.

The server generates its host key, listens on a free port and writes the
port and the key ("PORT\\nTYPE BASE64\\n") to descriptor 3, which it then
closes; what keeps it from starting it writes there instead, after "error ".
Each folder listed and file opened is appended to RECORD ("list PATH" and
"open PATH", the path as the client sent it) before the answer goes out.
It serves each connection on a thread of its own until it is ended.
"""
import json
import os
import posixpath
import socket
import stat
import sys
import threading
import traceback

MODIFIED = 1614902400  # 2021-03-05


def normalized(path):
    """`path` as the key of the tree: absolute, without "." or ".." parts."""
    path = posixpath.normpath("/" + path)
    return "/" + path.lstrip("/")


def is_plain_name(name):
    return name not in ("", ".", "..") and "/" not in name


class Tree:
    """The script's folders and the files their plain names make."""

    def __init__(self, script):
        self.folders = {normalized(folder): entries for folder, entries in script.items()}
        self.files = {}
        for folder, entries in self.folders.items():
            for entry in entries:
                if entry["kind"] == "file" and is_plain_name(entry["name"]):
                    path = normalized(posixpath.join(folder, entry["name"]))
                    self.files[path] = entry.get("content", "").encode()


class Record:
    """The file the requests are appended to, one line each."""

    def __init__(self, path):
        self.lock = threading.Lock()
        self.file = open(path, "a", encoding="utf-8")

    def add(self, what, path):
        with self.lock:
            self.file.write(f"{what} {path}\n")
            self.file.flush()


def server_classes(paramiko, tree, record):
    """The server's logins and files, over `tree`, recording to `record`."""

    def attributes(name, kind, size):
        attrs = paramiko.SFTPAttributes()
        attrs.filename = name
        attrs.st_mode = (stat.S_IFDIR | 0o755) if kind == "folder" else (stat.S_IFREG | 0o644)
        attrs.st_size = size
        attrs.st_uid = attrs.st_gid = 1000
        attrs.st_atime = attrs.st_mtime = MODIFIED
        return attrs

    def path_attributes(path):
        key = normalized(path)
        if key in tree.folders:
            return attributes(posixpath.basename(key), "folder", 4096)
        if key in tree.files:
            return attributes(posixpath.basename(key), "file", len(tree.files[key]))
        return None

    class Handle(paramiko.SFTPHandle):
        def __init__(self, path, content):
            super().__init__()
            self.path = path
            self.content = content

        def read(self, offset, length):
            return self.content[offset:offset + length]

        def stat(self):
            return path_attributes(self.path)

    class Files(paramiko.SFTPServerInterface):
        def list_folder(self, path):
            record.add("list", path)
            entries = tree.folders.get(normalized(path))
            if entries is None:
                return paramiko.SFTP_NO_SUCH_FILE
            return [attributes(entry["name"], entry["kind"], len(entry.get("content", "").encode()))
                    for entry in entries]

        def stat(self, path):
            found = path_attributes(path)
            return found if found is not None else paramiko.SFTP_NO_SUCH_FILE

        lstat = stat

        def open(self, path, flags, attr):
            record.add("open", path)
            if flags & (os.O_WRONLY | os.O_RDWR):
                return paramiko.SFTP_PERMISSION_DENIED
            content = tree.files.get(normalized(path))
            if content is None:
                return paramiko.SFTP_NO_SUCH_FILE
            return Handle(path, content)

    class Logins(paramiko.ServerInterface):
        def get_allowed_auths(self, username):
            return "password"

        def check_auth_password(self, username, password):
            return paramiko.AUTH_SUCCESSFUL

        def check_channel_request(self, kind, chanid):
            if kind == "session":
                return paramiko.OPEN_SUCCEEDED
            return paramiko.OPEN_FAILED_ADMINISTRATIVELY_PROHIBITED

    return Logins, Files


def serve(paramiko, client, host_key, logins, files):
    transport = paramiko.Transport(client)
    transport.add_server_key(host_key)
    transport.set_subsystem_handler("sftp", paramiko.SFTPServer, files)
    try:
        transport.start_server(server=logins())
    except (paramiko.SSHException, EOFError, OSError):
        # A client that drops its connection before the login ends only its own.
        transport.close()


def main():
    report = os.fdopen(3, "w")
    try:
        import paramiko

        with open(sys.argv[1], encoding="utf-8") as script:
            tree = Tree(json.load(script))
        logins, files = server_classes(paramiko, tree, Record(sys.argv[2]))
        host_key = paramiko.ECDSAKey.generate()
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        listener.bind(("127.0.0.1", 0))
        listener.listen(16)
    except Exception:
        report.write("error " + traceback.format_exc())
        report.close()
        return 1
    report.write(f"{listener.getsockname()[1]}\n{host_key.get_name()} {host_key.get_base64()}\n")
    report.close()
    while True:
        client, _ = listener.accept()
        threading.Thread(target=serve, args=(paramiko, client, host_key, logins, files), daemon=True).start()


if __name__ == "__main__":
    sys.exit(main())
