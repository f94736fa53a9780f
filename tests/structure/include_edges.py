#!/usr/bin/env python3
"""Checks which src/ folders include which.

Fails when a file under src/engine includes a header outside the engine (the engine knows
nothing of the game), when src/platform includes anything but the engine, and when a folder
includes a header of another folder without that edge being on ALLOWED below. An edge is
folder to folder: the first path component under src/ on both ends, except for the folders of
SUBFOLDERS, which count as folders of their own.

Usage: include_edges.py SRC_DIR      check a source tree
       include_edges.py --self-test  check the checker on small made-up trees
"""
import os
import re
import sys

from source_text import SOURCE_SUFFIXES
import tempfile

# Every game folder may use the engine; these are the other edges the code needs. Add an edge
# only when a folder really calls into the other; prefer a small shared type header or a
# forward declaration when only a record or a name is needed.
ALLOWED = {
    "engine": set(),
    "platform": {"engine"},
    # pvp: the room protocol version; liveops: a redeemed gift code's award goes to the award handler.
    "backend": {"framework", "profile"},
    # The wire records the game and the server share: nothing of the engine or the game.
    "backend/messages": set(),
    "bosses": {"enemies", "framework", "platform", "player", "profile", "round"},
    # chat: the stored key names and random ids; the session token, the clan transport (stored
    # channel history), the daily quest of the chat, the social login state and avatars, the clan
    # aid popup; competitions: the friend cards cut names as the boards do; pvp: a play-with-me
    # challenge opens a coded one-against-one room.
    "chat": {"backend", "clans", "competitions", "framework", "liveops", "profile", "pvp", "services", "social"},
    # The duel lobby: chat (its own chat connection), pvp (the duel room and match flow),
    # competitions (a player's profile card), social (pictures), round (the walkthrough link and
    # the wave a duel reached).
    # bosses and scenes: the clan boss round places the authored boss its type names.
    "clans": {"backend", "bosses", "chat", "competitions", "framework", "liveops", "profile", "pvp",
              "round", "services", "social"},
    # hangar: the tournament screens show the tournament client's state; profile: balances.
    # social: the board rows and the friends strip load pictures from the social graph and
    # share; round: the event screen sets the level its round plays; platform: the PvP boards on
    # the realtime tree.
    "competitions": {"backend", "bosses", "framework", "hangar", "liveops", "platform", "profile",
                     "round", "services", "social"},
    "enemies": {"framework", "player", "profile", "round", "services"},
    "framework": {"platform"},
    # social: the campaign map shows the friends' pictures.
    "hangar": {"backend", "competitions", "enemies", "framework", "liveops", "player", "profile",
               "round", "services", "social"},
    # services: the reward popup's doubled-reward offer asks for a rewarded video.
    # backend: the quest claims' clan points; enemies: the endless milestone the quests and
    # achievements read; round: the after-round wheel's level gold and the round it ends.
    # competitions: the home offers open the event and the world boss, and the league level of
    # the stored points is an achievement goal. social: the service popup opens the login and
    # invite rewards.
    "liveops": {"backend", "competitions", "enemies", "framework", "hangar", "profile", "round", "services",
                "social"},
    "player": {"enemies", "framework", "profile", "round"},
    "profile": {"framework"},
    # chat: the chat identity a player card carries; hangar: the PvP id and the owned ships;
    # liveops: the result dialog counts wins for the quests and achievements, and the season and
    # arena rewards are shown in the shared reward popup; enemies: an opponent's skill skin or
    # super wing starts hazards in the local round.
    # clans: the clan tournament's end of match and the survival messages' transport;
    # competitions and social: the ranking rows' texts, pictures, profile card and share, the PvP
    # boards and the league points; player: survival pick-ups act on the ship.
    "pvp": {"backend", "chat", "clans", "competitions", "enemies", "framework", "hangar", "liveops",
            "player", "profile", "round", "services", "social"},
    # backend: the pause menu's way out of a clan boss fight reads the clan's boss again.
    "round": {"backend", "enemies", "framework", "player", "profile", "services"},
    "scenes": {"backend", "bosses", "chat", "clans", "competitions", "enemies", "framework", "hangar", "liveops", "player",
               "profile", "pvp", "round", "services", "tools",
               "social"},
    # The social network's and the platforms' sign-in: FBManager's hand-offs reach the backend's
    # profile, the clan transfer, the cloud save's tasks, quests and the reward popup.
    # competitions: the login reads the friends' board; chat: the chat messages carry the social id.
    # pvp: signing in and out asks the game's one online check (RoomManager::CheckConnection).
    "social": {"backend", "framework", "profile", "services"},
    "server": {"backend/messages"},  # the shared wire records; nothing of the engine or the game
    # liveops: the database client hands remote gifts and offers to the award handler and the
    # rent manager; competitions and enemies: the player's board record (its post, the endless points).
    # round: the mediation asks the round's screens whether an interstitial may show.
    "services": {"backend", "framework", "platform", "profile"},
    # bosses: the boss tuner works on the live modular boss; enemies: the wave writers write level data;
    # round: the overlay's bomb acts only while a round plays; player: the overlay's ship cheats;
    # profile: the set-up form and the cheats write the profile through its stores, and the save
    # editor writes its grants through the encoded store into the cloud-save document; backend: the
    # test requests carry the backend session's token; competitions: the ranking test scene makes
    # random board users; pvp: a ship changed by the overlay in a match is told to the other players.
    "tools": {"backend", "bosses", "competitions", "enemies", "framework", "player", "profile", "pvp", "round"},
}
# Folders every game folder may include.
BASE = {"engine", "backend/messages"}
# Folders that may include nothing but their ALLOWED entries (no BASE either).
CLOSED = {"engine", "platform", "server", "backend/messages"}
# Folders below the top level that count as folders of their own.
SUBFOLDERS = ("backend/messages",)


def folder_of(rel):
    """The folder a path relative to src/ belongs to (a SUBFOLDERS entry or its first part)."""
    parts = rel.replace(os.sep, "/")
    for sub in SUBFOLDERS:
        if parts.startswith(sub + "/"):
            return sub
    return parts.split("/")[0]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def target_folder(src_dir, own_file, spelled, quoted):
    """The src/ folder a spelled include lands in, or None for a header outside src/."""
    if quoted:
        beside = os.path.normpath(os.path.join(os.path.dirname(own_file), spelled))
        if os.path.isfile(beside):
            rel = os.path.relpath(beside, src_dir)
            return None if rel.startswith("..") else folder_of(rel)
    if "/" in spelled and os.path.isfile(os.path.join(src_dir, spelled)):
        return folder_of(spelled)
    return None


def problems(src_dir):
    found = []
    for root, _, files in os.walk(src_dir):
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src_dir)
            folder = folder_of(rel)
            if folder == rel:
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    spelled = m.group(2)
                    target = target_folder(src_dir, path, spelled, m.group(1) == '"')
                    if target is None or target == folder:
                        continue
                    where = f"src/{rel}:{number}: {spelled}"
                    if folder == "engine":
                        found.append(f"{where}: the engine includes a header of the game ({target})")
                    elif folder not in ALLOWED:
                        found.append(f"{where}: folder {folder} has no entry in the allow-list")
                    elif target not in ALLOWED[folder] and (folder in CLOSED or target not in BASE):
                        found.append(f"{where}: {folder} -> {target} is not an allowed include edge")
    return found


def used_edges(src_dir):
    edges = set()
    for root, _, files in os.walk(src_dir):
        for name in files:
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(root, name)
            folder = folder_of(os.path.relpath(path, src_dir))
            with open(path, encoding="utf-8", errors="replace") as f:
                for line in f:
                    m = INCLUDE.match(line)
                    if m:
                        t = target_folder(src_dir, path, m.group(2), m.group(1) == '"')
                        if t and t != folder:
                            edges.add((folder, t))
    return edges


def check(src_dir):
    found = problems(src_dir)
    for p in found:
        print(p)
    # An allowed edge nobody uses any more should leave the list, so the list stays what the
    # code needs; this is reported, not failed, so a cut elsewhere never breaks the suite.
    used = used_edges(src_dir)
    for folder, targets in sorted(ALLOWED.items()):
        for t in sorted(targets):
            if (folder, t) not in used:
                print(f"note: allowed edge {folder} -> {t} is no longer used; drop it from the list")
    return 1 if found else 0


def self_test():
    def tree(files):
        d = tempfile.mkdtemp(prefix="include_edges.")
        for rel, text in files.items():
            p = os.path.join(d, rel)
            os.makedirs(os.path.dirname(p), exist_ok=True)
            with open(p, "w") as f:
                f.write(text)
        return d

    base = {
        "engine/Math.h": "#pragma once\n#include <cmath>\n",
        "engine/Object.h": '#include "engine/Math.h"\n#include "Math.h"\n',
        "profile/Gold.h": '#include "engine/Object.h"\n',
        "round/Round.h": '#include "profile/Gold.h"\n#include "engine/Math.h"\n',
        "platform/Store.h": '#include "engine/Math.h"\n',
        "backend/messages/Base.h": "#pragma once\n#include <msgpack.hpp>\n",
    }
    cases = [
        ("clean tree", {}, []),
        ("engine includes the game", {"engine/Bad.cpp": '#include "round/Round.h"\n'},
         ["src/engine/Bad.cpp:1: round/Round.h: the engine"]),
        ("engine includes the game by angle brackets",
         {"engine/Bad.cpp": "#include <profile/Gold.h>\n"}, ["src/engine/Bad.cpp:1"]),
        ("engine reaches out by a relative path",
         {"engine/Bad.cpp": '#include "../profile/Gold.h"\n'}, ["src/engine/Bad.cpp:1"]),
        ("edge not on the list", {"profile/Bad.cpp": '#include "round/Round.h"\n'},
         ["src/profile/Bad.cpp:1: round/Round.h: profile -> round"]),
        ("platform uses a game folder", {"platform/Bad.cpp": '#include "profile/Gold.h"\n'},
         ["src/platform/Bad.cpp:1"]),
        ("server uses the engine", {"server/Bad.cpp": '#include "engine/Math.h"\n'},
         ["src/server/Bad.cpp:1: engine/Math.h: server -> engine"]),
        ("server uses a game folder", {"server/Bad.cpp": '#include "profile/Gold.h"\n'},
         ["src/server/Bad.cpp:1"]),
        ("server uses the shared wire records", {"server/Ok.cpp": '#include "backend/messages/Base.h"\n'}, []),
        ("a game folder uses the shared wire records",
         {"round/Ok.cpp": '#include "backend/messages/Base.h"\n'}, []),
        ("server uses the game's backend beside the records",
         {"backend/Client.h": "#pragma once\n", "server/Bad.cpp": '#include "backend/Client.h"\n'},
         ["src/server/Bad.cpp:1: backend/Client.h: server -> backend"]),
        ("the wire records use the engine", {"backend/messages/Bad.h": '#include "engine/Math.h"\n'},
         ["src/backend/messages/Bad.h:1: engine/Math.h: backend/messages -> engine"]),
        ("the wire records use the game", {"backend/messages/Bad.h": '#include "profile/Gold.h"\n'},
         ["src/backend/messages/Bad.h:1"]),
        ("folder without an entry", {"newthing/A.cpp": '#include "profile/Gold.h"\n'},
         ["folder newthing has no entry"]),
        ("headers outside src are not edges",
         {"profile/Json.cpp": "#include <nlohmann/json.hpp>\n#include <vector>\n"}, []),
    ]
    failed = 0
    for name, extra, expected in cases:
        d = tree({**base, **extra})
        got = problems(d)
        ok = len(got) == len(expected) and all(any(e in g for g in got) for e in expected)
        if not ok:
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
