"""The names the page's game files are served under: NAME.HASH.EXT, HASH the first 12 hex
digits of the file's SHA-256. A file so named never changes under its name, so the server
and the offline worker cache it for good; the page folder keeps only this build's."""
import hashlib
import os
import re

CONTENT_NAMED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")
# Emscripten's file packager writes a random id for each package into its loader.
PACKAGE_ID = re.compile(rb'("package_uuid": ?")[^"]*"')


def content_name(name, data):
    """heartstrings.wasm -> heartstrings.0123456789ab.wasm, named by data."""
    stem, ext = os.path.splitext(name)
    return f"{stem}.{hashlib.sha256(data).hexdigest()[:12]}{ext}"


def steady_package_id(loader, data):
    """The loader's bytes with its package's id made the hash of the package's data, so that
    the same files give the same loader, and so the same name."""
    package_id = hashlib.sha256(data).hexdigest()[:32].encode()
    return PACKAGE_ID.sub(lambda m: m.group(1) + package_id + b'"', loader)
