#pragma once
// The sprite board of the older board scene "LeaderBroad": global, friends and local tabs over
// one scrolled list of up to 40 rows (leaderboad) that the list holder (demo) fills from the
// lists the board reads left in the run state; the list is as long as the rows it shows, so a
// drag ends at its last player. Each row loads its player's picture from the social graph.
// The close button and the back key lead home.
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "framework/Singleton.h"
#include "profile/LeaderboardUser.h"

class EventClickButton;
class Registrar;
namespace engine {
class GameObject;
class ScrollRect;
class SpriteRenderer;
class Text;
}  // namespace engine

class leaderboad : public engine::Component {
public:
    std::string username;
    int sumstart = 0, highwave = 0, level = 0, spaceship = 0;
    std::string id, limit, power, powercombat;
    int score = 0;
    std::optional<User> profile = User{};
    engine::Ref<engine::Text> name, star, Endlesss, Level;
    engine::Ref<engine::SpriteRenderer> avatar;
    engine::SpriteRef ava;

    void show();
    void show2();
    void Setimagewithid(const std::string& facebookId);
    static std::string Getpicture(const std::string& facebookID, std::optional<int> width, std::optional<int> height,
                                  const std::string& type, bool onlyURL);

private:
    void ShowTexts();
};

class demo : public engine::Component {
public:
    static constexpr int kRows = 40;
    static constexpr float kRowPitch = 180.0f;
    std::vector<engine::Ref<leaderboad>> listLD;
    engine::Ref<leaderboad> uesr;
    // Once taken, these are the run state's own lists: the friend sort reorders them in place.
    std::vector<User>* listAll = nullptr;
    std::vector<User>* listFriend = nullptr;
    bool check = false;
    bool succsess = false;

    void Start() override;
    void loadlistall();
    void loadlistfre();
    void loadfrface() {}

private:
    void Fill(const std::vector<User>& list);
};

class LeaderBoardManager : public Singleton<LeaderBoardManager> {
public:
    engine::Ref<demo> a;
    engine::Ref<EventClickButton> friends, global, local;
    engine::Ref<engine::GameObject> spriteFriends, spriteGlobal, spriteLocal;
    engine::Ref<engine::ScrollRect> scrollrect;
    engine::Vector2 startpoint, cu;
    bool frend = false;
    bool enable = false;
    int countfr = 0;
    int clampy = 0;

    void Start() override;
    void Update() override;
    void ClickFriends();
    void ClickGlobal();
    void ClickLocal();
    void DeactiveAll();
    // The friends tab scrolls only while its friends pass the view's foot, and no further than
    // its last friend standing there.
    void setpoint();
    // The list was filled again and is as tall as its rows now: its top is the new start, and
    // the friends tab's limits follow the friends it shows.
    void RowsChanged(bool friendsShown, int rows);
};

// The sprite board's login: while the player is signed out its panel (`parent`) offers the social
// login; once signed in with the database client up, the panel goes, the board (`manager`) shows
// and opens on its global tab, once.
class Loginfacebook : public engine::Component {
public:
    engine::Ref<engine::GameObject> parent, manager;
    bool checkFirst = false;
    void Update() override;
    void Press();
};

// A tab of the sprite board: reloads its list and slides the content back to the top.
class ChoseButon : public engine::Component {
public:
    engine::Ref<engine::ScrollRect> scrollrect;
    std::vector<engine::Ref<engine::SpriteRenderer>> other;
    engine::Ref<engine::SpriteRenderer> current;
    engine::Vector2 startpoint, cu;
    bool reload = false;
    bool friend_ = false;  // "friend" is a keyword here
    engine::Ref<demo> a;

    void Start() override;
    void Update() override;
    void OnClick();
    void reloadleaderboad() {}
};

void BuildSpriteBoardScene();
