#!/usr/bin/env python3
"""Prints the known-answer tables of test_tools.

Computed without our own code: AES through the `openssl enc` command,
Blowfish through the Python `cryptography` package (`openssl enc` cuts
Blowfish keys to 16 bytes, our keys are 32), and RIPEMD-256 taken from the
published test vectors of its authors (no common tool computes it). Run it
by hand after changing the inputs and paste its output into the tests.
"""
import base64
import subprocess

from cryptography.hazmat.decrepit.ciphers.algorithms import Blowfish
from cryptography.hazmat.primitives.ciphers import Cipher, modes

# RIPEMD-256 test vectors published by Dobbertin, Bosselaers and Preneel.
RIPEMD256 = {
    b"": "02ba4c4e5f8ecd1877fc52d64d30e37a2d9774fb1e5d026380ae0168e3c5522d",
    b"abc": "afbd6e228b9d8cbbcef5ca2d03e6dba10ac0bc7dcbe4680e1e42d2e975459b65",
    b"message digest": "87e971759a1ce47a514d5c914c392c9018c7c46bc14465554afcdf54a5070c0e",
    b"abcdefghijklmnopqrstuvwxyz": "649d3034751ea216776bf9a18acc81bc7896118a5197968782dd1fd97d8d5133",
}


def openssl(args, data):
    return subprocess.run(["openssl", "enc", *args], input=data, capture_output=True, check=True).stdout


def aes_scheme(set_key, plain):
    key = (set_key[:32] + b" " * 32)[:32][:4] + bytes(12)
    iv = openssl(["-aes-128-ecb", "-nopad", "-K", key.hex()], b"\xff" * 16)
    return openssl(["-aes-128-cfb8", "-K", key.hex(), "-iv", iv.hex()], plain)


def blowfish(key, block):
    enc = Cipher(Blowfish(key), modes.ECB()).encryptor()
    return enc.update(block) + enc.finalize()


def xor(a, b):
    return bytes(x ^ y for x, y in zip(a, b))


def passphrase_scheme(phrase, plain):
    key = bytes.fromhex(RIPEMD256[phrase])
    f = blowfish(key, b"\xff" * 8)
    out = b""
    whole = len(plain) - len(plain) % 8
    for i in range(0, whole, 8):
        c = blowfish(key, xor(plain[i:i + 8], f))
        out += c
        f = xor(c, f)
    if whole < len(plain):
        out += xor(plain[whole:], blowfish(key, f))
    return out


def cxx(data):
    """A C++ string literal of the bytes."""
    named = {13: "\\r", 10: "\\n", 34: '\\"', 92: "\\\\"}
    out, hex_before = "", False
    for b in data:
        ch = chr(b)
        if hex_before and ch in "0123456789abcdefABCDEF":
            out += '""'
        hex_before = False
        if b in named:
            out += named[b]
        elif 32 <= b < 127:
            out += ch
        else:
            out += "\\x%02x" % b
            hex_before = True
    return '"' + out + '"'


# The Blowfish of the tool takes keys longer than 16 bytes correctly
# (Eric Young's variable-key vector for a 24-byte key).
assert blowfish(bytes.fromhex("F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677"),
                bytes.fromhex("FEDCBA9876543210")).hex() == "05044b62fa52d080"

MODULES = b"Glintpen.exe=1.0.0.1\r\nOnlineUpdate.exe=2.3.0.7\r\nUmlaute \xe4\xf6\xfc\xdf=\x80\xff\x00\x01\r\n"
AES_ROWS = [
    (b"Glintpen", b"Hello, update server!"),
    (b"GlinXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", b"Hello, update server!"),
    (b"Glim", b"Hello, update server!"),
    (b"abc", b"Hello, update server!"),
    (b"", b"Hello, update server!"),
    (b"Glintpen", b"x"),
    (b"Glintpen", MODULES),
]
print("// TEncryptDecryptString")
for k, p in AES_ROWS:
    print("    {%ssv, %ssv,\n     \"%s\"}," % (cxx(k), cxx(p), base64.b64encode(aes_scheme(k, p)).decode()))

PASS_ROWS = [
    (b"abc", b"short"),
    (b"abc", b"12345678"),
    (b"abc", b"12345678abcde"),
    (b"abc", b"12345678abcdefgh"),
    (b"message digest", b"twenty-one bytes long"),
    (b"", b"Proxy-Pass13!"),
    (b"abcdefghijklmnopqrstuvwxyz", MODULES[:40]),
]
print("// pass phrase")
for k, p in PASS_ROWS:
    out = passphrase_scheme(k, p)
    print("    {%ssv, %ssv,\n     \"%s\", \"%s\"}," % (cxx(k), cxx(p), base64.b64encode(out).decode(), out.hex()))
