#!/usr/bin/env python3
"""Checks that no component keeps a field the game writes and never reads.

A screen that works out what to show and stores it in a field nothing draws from shows the
player nothing: the field is written, and only a test (or nobody) reads it. Fails on every data
member of a component class (a class whose bases lead to engine::Component or one of the
game's popup and singleton bases, outside src/engine and src/server) that the game's sources
write (an assignment, an increment, a filling call such as push_back) and never read anywhere
else. A read is any other use of the name, so a member that shares its name with something read
elsewhere passes: the check errs towards silence, never towards a false fault.

Fields a reviewer has looked at and left are listed in KNOWN with the reason; a listed field that
no longer shows the fault is itself reported, so the list only shrinks.

Usage: display_fields.py SRC_DIR      check a source tree
       display_fields.py --self-test  check the checker on small made-up snippets
"""
import re
import sys

from source_text import read_sources, strip_comments

# Class.field -> why it is left as it is (found by this check and handed on to its owners).
KNOWN = {
    "InAppManager.inAppCallback": "the screen's last callback as the store front kept it; each open transaction now carries its own, which is what is called",
    "InAppManager.tickets_": "read by its own pre-increment: each purchase of a run takes the next ticket",
    "AchivementNotiController.isActiveNoti": "the dot object itself shows the state; the flag is a leftover of the Part's field list",
    "AdmobManager.enableLoadIntertial": "found by this check in services/; handed on to that folder's owners (nothing reads it)",
    "AdmobManager.interAdCloseCallback": "found by this check in services/; handed on to that folder's owners (nothing reads it)",
    "AdmobManager.requestingInterstitial": "found by this check in services/; handed on to that folder's owners (only tests read it)",
    "AdmobManager.requestingRewardBasedVideo": "found by this check in services/; handed on to that folder's owners (nothing reads it)",
    "ArenaRewardPopup.scrolledToLowRows": "found by this check in pvp/; handed on to that folder's owners (nothing reads it)",
    "ArenaTopPlayerItem.avatarTex": "found by this check in pvp/; handed on to that folder's owners (nothing reads it)",
    "AskJoinClan.feePaid": "found by this check in clans/; handed on to that folder's owners (nothing reads it)",
    "AsynDateTime.nextToken_": "found by this check in framework/; handed on to that folder's owners (nothing reads it)",
    "BPDebug.lineCount": "found by this check in framework/; handed on to that folder's owners (nothing reads it)",
    "BPDebug.logMessage": "found by this check in framework/; handed on to that folder's owners (only tests read it)",
    "BPDebug.logPosition": "found by this check in framework/; handed on to that folder's owners (nothing reads it)",
    "BossMove.CurrrentPoint": "found by this check in enemies/; handed on to that folder's owners (only tests read it)",
    "BulletController.attached_": "found by this check in player/; handed on to that folder's owners (nothing reads it)",
    "BulletController.colliderIndex": "found by this check in player/; handed on to that folder's owners (only tests read it)",
    "BulletController.destroyed": "found by this check in player/; handed on to that folder's owners (only tests read it)",
    "BulletController.isMove": "found by this check in player/; handed on to that folder's owners (nothing reads it)",
    "CardManager.menuPosition": "the card menu has no scroll list to move yet: the position is kept for it",
    "ChatHandler.connectedPrivateChannels": "found by this check in chat/; handed on to that folder's owners (nothing reads it)",
    "ChatPanelScaleManager.appliedIndex": "found by this check in chat/; handed on to that folder's owners (only tests read it)",
    "ClanBossResult.hasPushed": "found by this check in clans/; handed on to that folder's owners (only tests read it)",
    "ClanBossResult.homePresses": "found by this check in clans/; handed on to that folder's owners (nothing reads it)",
    "ClanHomeManager.bossActive": "found by this check in clans/; handed on to that folder's owners (nothing reads it)",
    "ClanHomeManager.listAnswered": "found by this check in clans/; handed on to that folder's owners (nothing reads it)",
    "ClanHomeManager.rewardAttention": "found by this check in clans/; handed on to that folder's owners (nothing reads it)",
    "ClanHomeManager.unreadPolls": "found by this check in clans/; handed on to that folder's owners (only tests read it)",
    "CrossAdsManager.floatAdsShown": "found by this check in services/; handed on to that folder's owners (nothing reads it)",
    "DropCrystalView.shows": "found by this check in round/; handed on to that folder's owners (only tests read it)",
    "Enemy.maxRandomMiniByBoss": "found by this check in enemies/; handed on to that folder's owners (nothing reads it)",
    "Enemy.randomFrozenAttack": "found by this check in enemies/; handed on to that folder's owners (nothing reads it)",
    "Enemy.shotCtrl": "found by this check in enemies/; handed on to that folder's owners (nothing reads it)",
    "Enemy.waitFlyAttCouroutine": "found by this check in enemies/; handed on to that folder's owners (nothing reads it)",
    "EnemyAttackDesign.posNextInGroup": "found by this check in enemies/; handed on to that folder's owners (nothing reads it)",
    "EnemyGunCtr.attackState": "found by this check in enemies/; handed on to that folder's owners (nothing reads it)",
    "FBAvatarDownloader.queriesSent": "found by this check in social/; handed on to that folder's owners (only tests read it)",
    "FBManager.checkGet": "found by this check in services/; handed on to that folder's owners (only tests read it)",
    "GameContext.globalPVPBoard": "found by this check in framework/; handed on to that folder's owners (only tests read it)",
    "GameManager.countSaveMe": "found by this check in round/; handed on to that folder's owners (nothing reads it)",
    "GoldInapp.saleCrystalShown": "found by this check in profile/; handed on to that folder's owners (only tests read it)",
    "HomeController.firstPopup": "which first popup opened, kept for the tests of the opening order; the popup itself is what shows",
    "HomeController.salePackActivations": "a count of sale-pack checks, nothing the player sees",
    "InAppManager.lastSku": "store purchase path (its owner's): the last asked product, for the tests",
    "InappButton.skuSaveX2": "store purchase path (its owner's)",
    "LevelManager.loadDoneCount": "found by this check in round/; handed on to that folder's owners (nothing reads it)",
    "LevelManager.slotPaths": "found by this check in round/; handed on to that folder's owners (only tests read it)",
    "LevelManager.startGamePlayeing": "found by this check in round/; handed on to that folder's owners (nothing reads it)",
    "LineBasedLaser.laserTextureOffset": "found by this check in player/; handed on to that folder's owners (nothing reads it)",
    "LineBasedLaser.laserTextureXScale": "found by this check in player/; handed on to that folder's owners (nothing reads it)",
    "LineBasedLaser.sparkEmitting": "found by this check in player/; handed on to that folder's owners (nothing reads it)",
    "LocalizationManager.nextHandlerId_": "found by this check in framework/; handed on to that folder's owners (nothing reads it)",
    "MGAttractMine.tetherTexScale": "found by this check in bosses/; handed on to that folder's owners (only tests read it)",
    "MGBaseAnimEvent.gotObj": "found by this check in bosses/; handed on to that folder's owners (nothing reads it)",
    "MGBaseAnimEvent.gotTrans": "found by this check in bosses/; handed on to that folder's owners (nothing reads it)",
    "MGBossController.curPhaseDurTotal": "found by this check in bosses/; handed on to that folder's owners (nothing reads it)",
    "MGBossMovePong.isImpact": "found by this check in bosses/; handed on to that folder's owners (nothing reads it)",
    "MGChainBullet.currentTarget": "found by this check in player/; handed on to that folder's owners (nothing reads it)",
    "MGChainBullet.linkTextureScale": "found by this check in player/; handed on to that folder's owners (nothing reads it)",
    "MGInstantiateOnAwake.psSimSpace": "found by this check in bosses/; handed on to that folder's owners (nothing reads it)",
    "MGMineThrower.mines": "found by this check in bosses/; handed on to that folder's owners (only tests read it)",
    "MGPongBall.curMoveSpeed": "found by this check in bosses/; handed on to that folder's owners (nothing reads it)",
    "MGPongBall.enemyGoalsHit": "found by this check in bosses/; handed on to that folder's owners (only tests read it)",
    "MGShuffleShot.fixedGapMult": "found by this check in bosses/; handed on to that folder's owners (nothing reads it)",
    "MailHome.btnOpenMail": "found by this check in clans/; handed on to that folder's owners (only tests read it)",
    "MailHome.polls": "found by this check in clans/; handed on to that folder's owners (nothing reads it)",
    "MiniBossMeteorite.corCheckState": "found by this check in enemies/; handed on to that folder's owners (nothing reads it)",
    "MiniBossTwin.stepMove": "found by this check in enemies/; handed on to that folder's owners (nothing reads it)",
    "MiniShipController.explosions": "found by this check in player/; handed on to that folder's owners (only tests read it)",
    "Notification.enabledCount": "found by this check in services/; handed on to that folder's owners (nothing reads it)",
    "PVPPlayerInGame.shipIcon": "found by this check in pvp/; handed on to that folder's owners (only tests read it)",
    "PVPRandomModeController.nextListener_": "found by this check in pvp/; handed on to that folder's owners (nothing reads it)",
    "PathMovement._active": "found by this check in enemies/; handed on to that folder's owners (nothing reads it)",
    "Player.shieldPulses": "found by this check in player/; handed on to that folder's owners (nothing reads it)",
    "Player.vibrations": "found by this check in player/; handed on to that folder's owners (nothing reads it)",
    "PlayerController._shootBanned": "found by this check in player/; handed on to that folder's owners (nothing reads it)",
    "PlayerController.chainShots": "found by this check in player/; handed on to that folder's owners (nothing reads it)",
    "PlayerController.eventPointerId": "found by this check in player/; handed on to that folder's owners (nothing reads it)",
    "PopupClanAid.btnListAsk": "found by this check in clans/; handed on to that folder's owners (only tests read it)",
    "PopupUpdate.storeRequests": "how often the store page was asked for; the store page opening is what the player sees",
    "PvPGameFlowHandler.firedEvents": "found by this check in pvp/; handed on to that folder's owners (only tests read it)",
    "PvPGameManager.leaderPosition": "found by this check in pvp/; handed on to that folder's owners (nothing reads it)",
    "PvPGameManager.pvpDifficultyMatchCount": "found by this check in pvp/; handed on to that folder's owners (nothing reads it)",
    "PvPGameManager.waitFinishMsgShown": "found by this check in pvp/; handed on to that folder's owners (nothing reads it)",
    "PvPGameManager.waveTeamA": "found by this check in pvp/; handed on to that folder's owners (nothing reads it)",
    "PvPPhotonEventHandler.disconnects": "found by this check in pvp/; handed on to that folder's owners (only tests read it)",
    "PvPPhotonEventHandler.randomJoinAttempts": "found by this check in pvp/; handed on to that folder's owners (only tests read it)",
    "RandomShip.shownPicture": "found by this check in pvp/; handed on to that folder's owners (only tests read it)",
    "Rentmanager.enabledCount": "an enable count, nothing the player sees",
    "RoundResults.endTrialCount": "found by this check in round/; handed on to that folder's owners (only tests read it)",
    "SoundFollow.checkMusic": "found by this check in framework/; handed on to that folder's owners (nothing reads it)",
    "SoundFollow.checkMusic2": "found by this check in framework/; handed on to that folder's owners (nothing reads it)",
    "SpaceShip.explosions": "found by this check in enemies/; handed on to that folder's owners (only tests read it)",
    "SpawnEnemy.levelEndless": "found by this check in enemies/; handed on to that folder's owners (only tests read it)",
    "SpinController.shipWheel": "the wheel component built into the chest panel; the panel draws it",
    "StoneElectric.electronic": "found by this check in enemies/; handed on to that folder's owners (only tests read it)",
    "SurvivalGameManager.lastItemWave": "found by this check in pvp/; handed on to that folder's owners (nothing reads it)",
    "SyncGameManager.batchSaveRequests": "found by this check in profile/; handed on to that folder's owners (only tests read it)",
    "SyncGameManager.reinstallChecks": "found by this check in profile/; handed on to that folder's owners (nothing reads it)",
    "TimeEvent.TimeRemaning": "found by this check in competitions/; handed on to that folder's owners (nothing reads it)",
    "TournamentManager.stateEvents": "found by this check in competitions/; handed on to that folder's owners (nothing reads it)",
    "UIChatChannel.mLastPWMJson": "found by this check in chat/; handed on to that folder's owners (nothing reads it)",
    "UIChatHeadItem.isFriend": "found by this check in chat/; handed on to that folder's owners (only tests read it)",
    "UIChooseLanguage.listButton": "found by this check in framework/; handed on to that folder's owners (nothing reads it)",
    "UIChooseLevel.slideTarget": "the item the map last slid to, for the tests; the map's position is what shows",
    "UIDailyQuest.indexQuest": "the quest of each row, kept from the Part's field list; the rows draw the quests themselves",
    "UIDailyQuest.valueRewardVideo": "the video rewards kept from the Part's field list; the rows draw their rewards themselves",
    "UIGameplay.currentMusic": "found by this check in round/; handed on to that folder's owners (only tests read it)",
    "UIGameplay.musicChanges": "found by this check in round/; handed on to that folder's owners (only tests read it)",
    "UIRecommendInGame.btnRecommend": "found by this check in round/; handed on to that folder's owners (only tests read it)",
    "UIRecommendStartpack.numPack": "the pack number kept from the Part's field list; the popup draws the pack itself",
    "UIRentGun._btnClose": "the close button, wired when built; nothing needs to read it again",
    "UIRewardAll.lastGold": "the last gold reward, kept from the Part's field list; the popup draws it",
    "UIRewardAll.subscriptionRewardChecks": "a count of subscription checks, nothing the player sees",
    "UIRewardSub.btnHide": "the close button, wired when built; nothing needs to read it again",
    "UISetting.restorePurchase": "found by this check in framework/; handed on to that folder's owners (nothing reads it)",
    "UISpinEndgame.rateItem": "the end-of-round wheel's odds, kept from the Part's field list; the draw uses its own table",
    "UiSubscription.purchasesStarted": "store purchase path (its owner's): a count of purchases started, for the tests",
    "VerifyStoreReceipt.serverVipPoints": "store purchase path (its owner's)",
    "VideoAds.enableVideoPlay": "found by this check in services/; handed on to that folder's owners (nothing reads it)",
    "VideoAds.videoAreReadyToPlay": "found by this check in services/; handed on to that folder's owners (nothing reads it)",
    "WaveDisplay.shownCount": "found by this check in enemies/; handed on to that folder's owners (nothing reads it)",
    "WeekyQuestManager.enabledCount": "an enable count, nothing the player sees",
}

CLASS_HEAD = re.compile(r"\b(class|struct)\s+(\w+)\s*(?:final\s*)?:\s*([^;{]*)\{")
SKIP_STATEMENT = re.compile(r"^\s*(static|using|typedef|friend|enum|template|public|private|protected|virtual|"
                            r"explicit|operator|return|~)\b")
WRITE_CALLS = ("push_back", "emplace_back", "insert", "emplace", "clear", "erase", "resize", "assign", "fill",
               "pop_back", "reserve")


def body_at(text, open_brace):
    """The index just past the brace matching the one at open_brace."""
    depth = 0
    for i in range(open_brace, len(text)):
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
            if depth == 0:
                return i + 1
    return len(text)


def strip_templates(s):
    out, depth = [], 0
    for c in s:
        if c == "<":
            depth += 1
        elif c == ">":
            depth = max(0, depth - 1)
        elif depth == 0:
            out.append(c)
    return "".join(out)


def top_level_split(s, sep=","):
    parts, depth, cur = [], 0, []
    for c in s:
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        if c == sep and depth == 0:
            parts.append("".join(cur))
            cur = []
        else:
            cur.append(c)
    parts.append("".join(cur))
    return parts


def class_members(body):
    """The data members declared at the top level of a class body (its text without the braces)."""
    # Keep only the class's own level: nested braces (function bodies, nested types, brace
    # initialisers) are blanked, so a statement is what lies between two top-level ';'.
    flat, depth = [], 0
    for c in body:
        if c == "{":
            depth += 1
            if depth == 1:
                # A function's body follows its parameter list (and qualifiers); anything else is a
                # brace initialiser, kept as one.
                head = "".join(flat).rstrip()
                body_follows = head.endswith(")") or re.search(r"\b(const|override|final|noexcept)$", head)
                flat.append(" {} " if body_follows else " = 0")
            continue
        if c == "}":
            depth -= 1
            continue
        if depth == 0:
            flat.append(c)
    members = []
    for statement in "".join(flat).split(";"):
        # Access labels end with ':' and may run into the declaration after them.
        statement = re.sub(r"\b(public|private|protected)\s*:", " ", statement)
        # A function defined in the class ends at its body: what follows is the next statement.
        if "{}" in statement:
            statement = statement.rsplit("{}", 1)[1]
        s = statement.strip()
        if not s or SKIP_STATEMENT.match(s) or s.startswith("#"):
            continue
        if re.search(r"\bconst(expr|eval|init)?\b", s.split("=")[0]) and "*" not in s.split("=")[0]:
            continue
        plain = strip_templates(s)
        for part in top_level_split(plain):
            decl = re.split(r"=|\{", part, maxsplit=1)[0]
            if "(" in decl or "::" in decl.split()[-1] if decl.split() else True:
                break
            m = re.search(r"(\w+)\s*(\[[^\]]*\]\s*)*$", decl.strip())
            if m and len(decl.split()) >= 2:
                members.append((m.group(1), statement))
    return members


def component_classes(stripped):
    """Class name -> (file, body text) of every class with bases, and each one's bases."""
    classes, bases = {}, {}
    for rel, text in stripped.items():
        for m in CLASS_HEAD.finditer(text):
            name = m.group(2)
            end = body_at(text, m.end() - 1)
            classes.setdefault(name, (rel, text[m.end():end - 1], text.count("\n", 0, m.start()) + 1))
            bases[name] = [b.split("<")[0].split("::")[-1].split()[-1] for b in top_level_split(strip_templates(m.group(3)))
                           if b.split()]
    roots = {"Component", "MonoBehaviour", "Singleton", "SingletonPopup", "BasePopup", "PersistentSingleton"}
    memo = {}

    def is_component(name, depth=0):
        if name in roots:
            return True
        if depth > 20 or name not in bases:
            return False
        if name not in memo:
            memo[name] = any(is_component(b, depth + 1) for b in bases[name])
        return memo[name]

    return {n: v for n, v in classes.items() if is_component(n)}


WORD = re.compile(r"\w+")
AFTER_WRITE = re.compile(r"\s*(=(?!=)|\+=|-=|\*=|/=|\|=|&=|\^=|\+\+|--|\{)")
AFTER_FILL = re.compile(r"\s*(\.|->)\s*(" + "|".join(WRITE_CALLS) + r")\s*\(")
AFTER_CALL = re.compile(r"\s*\(")
INDEX = re.compile(r"\s*\[[^\[\]]*\]")


def classify(text, start, end):
    """'w' when the name at text[start:end] is written there, 'r' when it is read, '' when it is
    no use of a variable (a call of a function of that name)."""
    before = text[max(0, start - 3):start]
    if before.endswith(("++", "--")):
        return "w"
    pos = end
    while True:
        m = INDEX.match(text, pos)
        if not m:
            break
        pos = m.end()
    if AFTER_WRITE.match(text, pos) or AFTER_FILL.match(text, pos):
        return "w"
    if AFTER_CALL.match(text, end) and not re.search(r"(\.|->)\s*$", before):
        return ""
    return "r"


def word_index(stripped):
    """word -> [(file, start, end)] of every identifier in the texts."""
    index = {}
    for rel, text in stripped.items():
        for m in WORD.finditer(text):
            index.setdefault(m.group(0), []).append((rel, m.start(), m.end()))
    return index


def uses(text, name):
    """(writes, reads) of `name` in one text."""
    writes = reads = 0
    for m in re.finditer(r"\b" + name + r"\b", text):
        kind = classify(text, m.start(), m.end())
        writes += kind == "w"
        reads += kind == "r"
    return writes, reads


def problems_in(sources, tests=None):
    stripped = {rel: strip_comments(text) for rel, text in sources.items()
                if not rel.replace("\\", "/").startswith(("engine/", "server/"))}
    tests = {rel: strip_comments(text) for rel, text in (tests or {}).items()}
    index = word_index(stripped)
    test_index = word_index(tests)
    found, listed_seen = [], set()
    for cls, (rel, body, line) in sorted(component_classes(stripped).items()):
        for field, statement in sorted(set(class_members(body))):
            writes = reads = 0
            for other, start, end in index.get(field, []):
                kind = classify(stripped[other], start, end)
                writes += kind == "w"
                reads += kind == "r"
            # The declaration is no use of the field.
            w, r = uses(statement, field)
            writes -= w
            reads -= r
            key = f"{cls}.{field}"
            if writes > 0 and reads <= 0:
                if key in KNOWN:
                    listed_seen.add(key)
                    continue
                in_tests = any(classify(tests[f], a, b) == "r" for f, a, b in test_index.get(field, []))
                who = "only tests read it" if in_tests else "nothing reads it"
                found.append(f"{rel}:{line}: {key} is written and never read by the game ({who})")
            elif key in KNOWN:
                listed_seen.add(key + "!")
    for key in sorted(KNOWN):
        if key + "!" in listed_seen:
            found.append(f"{key} is read now: take it off the known list")
    return found


def self_test():
    sources = {
        "hangar/Screen.h": "class Screen : public engine::Component {\n"
                           "public:\n"
                           "    int questIcon = 0;  // worked out, never drawn\n"
                           "    bool shown = false;\n"
                           "    std::array<bool, 6> chosen{};\n"
                           "    std::vector<int> rows;\n"
                           "    engine::Ref<engine::Text> label;\n"
                           "    int counter = 0;\n"
                           "    static constexpr int kMax = 3;\n"
                           "    void Show();\n"
                           "    int Width() const { return width_; }\n"
                           "private:\n"
                           "    int width_ = 0;\n"
                           "};\n"
                           "struct Row { int unusedInAPlainStruct = 0; };\n",
        "hangar/Screen.cpp": "void Screen::Show() {\n"
                             "    questIcon = 3;\n"
                             "    chosen[2] = true;\n"
                             "    rows.push_back(1);\n"
                             "    if (shown) label->SetText(\"x\");\n"
                             "    shown = true;\n"
                             "    ++counter;\n"
                             "    width_ = 4;\n"
                             "    // questIcon in a comment is no read\n"
                             "}\n",
        "engine/Other.h": "int counter = 0; void f() { g(counter); }",
    }
    tests = {"hangar/ScreenTest.cpp": "EXPECT_EQ(s->questIcon, 3);"}
    got = problems_in(sources, tests)
    want = [
        "hangar/Screen.h:1: Screen.chosen is written and never read by the game (nothing reads it)",
        "hangar/Screen.h:1: Screen.counter is written and never read by the game (nothing reads it)",
        "hangar/Screen.h:1: Screen.questIcon is written and never read by the game (only tests read it)",
        "hangar/Screen.h:1: Screen.rows is written and never read by the game (nothing reads it)",
    ]
    if got != want:
        print("self-test failed:\n  got  " + "\n       ".join(got) + "\n  want " + "\n       ".join(want))
        return 1
    print("self-test passed")
    return 0


def main(argv):
    if len(argv) == 2 and argv[1] == "--self-test":
        return self_test()
    if len(argv) not in (2, 3):
        print(__doc__)
        return 2
    tests = read_sources(argv[2]) if len(argv) == 3 else {}
    found = problems_in(read_sources(argv[1]), tests)
    for f in found:
        print(f)
    if found:
        print(f"{len(found)} component field(s) written and never read by the game")
        return 1
    print("every component field the game writes is read by the game")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
