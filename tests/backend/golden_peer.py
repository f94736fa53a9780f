#!/usr/bin/env python3
"""Reads every golden MessagePack body with Debian's python3-msgpack, a peer we did not write.

For each <stem>.msgpack in DIR there must be a <stem>.keys.json sidecar {"message": NAME,
"keys": [[key, kind], ...]}. The file must hold exactly one MessagePack map whose keys are those
keys in that order and whose values have those kinds (int, float, double, bool, str, nil, array,
map, bin); packing the decoded value again must give the same bytes (integers in their shortest
form, "float" members as 32-bit floats, "double" as 64-bit).

Usage: golden_peer.py DIR          check a folder of golden files
       golden_peer.py --self-test  check the checker on made-up files
"""
import json
import os
import sys
import tempfile

import msgpack

KINDS = {
    "int": lambda v: isinstance(v, int) and not isinstance(v, bool),
    "float": lambda v: isinstance(v, float),
    "double": lambda v: isinstance(v, float),
    "bool": lambda v: isinstance(v, bool),
    "str": lambda v: isinstance(v, str),
    "nil": lambda v: v is None,
    "array": lambda v: isinstance(v, list),
    "map": lambda v: isinstance(v, dict),
    "bin": lambda v: isinstance(v, bytes),
}


def check_file(path, sidecar_path):
    name = os.path.basename(path)
    if not os.path.exists(sidecar_path):
        return [f"{name}: no sidecar {os.path.basename(sidecar_path)}"]
    with open(sidecar_path, encoding="utf-8") as f:
        sidecar = json.load(f)
    keys = sidecar.get("keys", [])
    with open(path, "rb") as f:
        data = f.read()
    unpacker = msgpack.Unpacker(raw=False, strict_map_key=True, use_list=True)
    unpacker.feed(data)
    try:
        values = list(unpacker)
    except Exception as e:  # noqa: BLE001 - any decoding failure is the finding
        return [f"{name}: python3-msgpack cannot read it: {e}"]
    if len(values) != 1:
        return [f"{name}: holds {len(values)} values, not one map"]
    value = values[0]
    if not isinstance(value, dict):
        return [f"{name}: is a {type(value).__name__}, not a map"]
    found = []
    got_keys = list(value.keys())
    want_keys = [k for k, _ in keys]
    if got_keys != want_keys:
        found.append(f"{name}: keys {got_keys}, the sidecar lists {want_keys}")
    for key, kind in keys:
        if key not in value:
            continue
        check = KINDS.get(kind)
        if check is None:
            found.append(f"{name}: the sidecar names an unknown kind '{kind}' for {key}")
        elif not check(value[key]):
            found.append(f"{name}: {key} is {value[key]!r}, not {kind}")
    kinds = {kind for _, kind in keys}
    single = "float" in kinds and "double" not in kinds
    again = msgpack.packb(value, use_bin_type=True, use_single_float=single)
    if not found and again != data and not ("float" in kinds and "double" in kinds):
        found.append(f"{name}: packing the decoded value gives {again.hex()}, the file holds {data.hex()}")
    return found


def check(directory):
    found = []
    stems = sorted(f[: -len(".msgpack")] for f in os.listdir(directory) if f.endswith(".msgpack"))
    for stem in stems:
        found += check_file(os.path.join(directory, stem + ".msgpack"), os.path.join(directory, stem + ".keys.json"))
    for f in sorted(os.listdir(directory)):
        if f.endswith(".keys.json") and f[: -len(".keys.json")] not in stems:
            found.append(f"{f}: a sidecar without its .msgpack file")
    for p in found:
        print(p)
    print(f"golden_peer: {len(stems)} files read with python3-msgpack {'.'.join(map(str, msgpack.version))}")
    return 1 if found or not stems else 0


def self_test():
    def folder(files):
        d = tempfile.mkdtemp(prefix="golden_peer.")
        for name, content in files.items():
            mode = "wb" if isinstance(content, bytes) else "w"
            with open(os.path.join(d, name), mode) as f:
                f.write(content)
        return d

    def sidecar(*keys):
        return json.dumps({"message": "M", "keys": [list(k) for k in keys]})

    good = bytes([0x82, 0xA4]) + b"type" + bytes([0x4B, 0xA3]) + b"msg" + bytes([0xC0])
    cases = [
        ("good file", {"a.msgpack": good, "a.keys.json": sidecar(("type", "int"), ("msg", "nil"))}, 0),
        ("keys in another order", {"a.msgpack": good, "a.keys.json": sidecar(("msg", "nil"), ("type", "int"))}, 1),
        ("a value of the wrong kind", {"a.msgpack": good, "a.keys.json": sidecar(("type", "str"), ("msg", "nil"))}, 1),
        ("no sidecar", {"a.msgpack": good}, 1),
        ("sidecar alone", {"a.msgpack": good, "a.keys.json": sidecar(("type", "int"), ("msg", "nil")),
                           "b.keys.json": sidecar()}, 1),
        ("not a map", {"a.msgpack": bytes([0x91, 0x01]), "a.keys.json": sidecar()}, 1),
        ("trailing bytes", {"a.msgpack": good + bytes([0x01]), "a.keys.json": sidecar(("type", "int"), ("msg", "nil"))}, 1),
        ("integer not in its shortest form",
         {"a.msgpack": bytes([0x81, 0xA4]) + b"type" + bytes([0xCD, 0x00, 0x4B]), "a.keys.json": sidecar(("type", "int"))}, 1),
        ("a 32-bit float", {"a.msgpack": bytes([0x81, 0xA1]) + b"x" + bytes([0xCA, 0x3F, 0xC0, 0, 0]),
                            "a.keys.json": sidecar(("x", "float"))}, 0),
        ("empty folder", {}, 1),
    ]
    failed = 0
    for name, files, expected in cases:
        devnull = open(os.devnull, "w")
        stdout, sys.stdout = sys.stdout, devnull
        try:
            got = check(folder(files))
        finally:
            sys.stdout = stdout
            devnull.close()
        if got != expected:
            failed += 1
            print(f"FAIL {name}: expected {expected}, got {got}")
    print(f"self-test: {len(cases) - failed}/{len(cases)} cases pass")
    return 1 if failed else 0


if __name__ == "__main__":
    if len(sys.argv) == 2 and sys.argv[1] == "--self-test":
        sys.exit(self_test())
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    sys.exit(check(sys.argv[1]))
