"""The names the page's game files are served under: NAME.HASH.EXT, HASH the first 12 hex
digits of the file's SHA-256. A file so named never changes under its name, so the server
and the offline worker cache it for good; the page folder keeps only this build's."""
import hashlib
import os
import re

CONTENT_NAMED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")


def content_name(name, data):
    """heartstrings.wasm -> heartstrings.0123456789ab.wasm, named by data."""
    stem, ext = os.path.splitext(name)
    return f"{stem}.{hashlib.sha256(data).hexdigest()[:12]}{ext}"
