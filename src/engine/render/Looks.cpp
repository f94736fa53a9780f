/*
 * Keeps the named drawings in one process-wide state and paints them into a grid atlas on demand.
 * A drawing's id is its position in the entry list, and that id also fixes its cell. Define marks
 * the atlas dirty, and the next Atlas call paints from the first unpainted entry onward. The
 * lookups by name ask a game rule once and remember the answer until a drawing or that rule
 * changes.
 */
#include "engine/render/Looks.h"

#include <algorithm>
#include <unordered_map>


namespace engine {
namespace {

struct Entry {
    std::string key;
    Drawing drawing;
};

// Together with std::equal_to<>, this lets the maps be searched by string_view without building a
// std::string for each question.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct State {
    std::vector<Entry> entries;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> byKey;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> bySprite;  // answers remembered
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> byPicture;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> byPanel;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> byControl;
    Looks::SpriteRule spriteRule;
    Looks::SpriteRule pictureRule;
    Looks::ObjectRule objectRule;
    Looks::SpriteRule panelRule;
    Looks::SpriteRule controlRule;
    AtlasImage atlas;
    // Entries below this index have current pixels; Atlas starts painting here.
    int painted = 0;  // drawings already in the atlas
    bool dirty = true;
    uint64_t version = 0;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

int Looks::Define(std::string key, Drawing drawing) {
    State& s = S();
    // The same drawing again (the looks installed once more, by a second run in one process)
    // keeps its painted cell: painting the whole atlas again costs seconds.
    if (auto it = s.byKey.find(key); it != s.byKey.end() && s.entries[static_cast<size_t>(it->second)].drawing == drawing)
        return it->second;
    s.dirty = true;
    // A new key can change what a rule answers, a remembered -1 included, so all four memories are
    // emptied.
    s.bySprite.clear();
    s.byPicture.clear();
    s.byPanel.clear();
    s.byControl.clear();
    if (auto it = s.byKey.find(key); it != s.byKey.end()) {
        s.entries[static_cast<size_t>(it->second)].drawing = std::move(drawing);
        // With 10 drawings painted, replacing id 3 lowers this to 3, and the next Atlas call
        // repaints ids 3 to 9 as well as newer ones.
        s.painted = std::min(s.painted, it->second);  // painted again from there
        return it->second;
    }
    // Entries are never removed one by one, so an id stays valid until Clear.
    const int id = static_cast<int>(s.entries.size());
    // The map takes its copy of the key first, because the next line moves the key away.
    s.byKey.emplace(key, id);
    s.entries.push_back({std::move(key), std::move(drawing)});
    return id;
}

int Looks::Find(std::string_view key) {
    const State& s = S();
    auto it = s.byKey.find(key);
    return it == s.byKey.end() ? -1 : it->second;
}

int Looks::count() { return static_cast<int>(S().entries.size()); }

const std::string& Looks::KeyOf(int id) {
    static const std::string none;
    const State& s = S();
    return id >= 0 && id < count() ? s.entries[static_cast<size_t>(id)].key : none;
}

const Drawing* Looks::Get(int id) {
    const State& s = S();
    // The pointer leads into the entry vector, so use it before the next Define or Clear, which
    // may move or drop the entry.
    return id >= 0 && id < count() ? &s.entries[static_cast<size_t>(id)].drawing : nullptr;
}

void Looks::SetRules(SpriteRule world, SpriteRule interface, ObjectRule object) {
    State& s = S();
    s.spriteRule = std::move(world);
    s.pictureRule = std::move(interface);
    s.objectRule = std::move(object);
    s.bySprite.clear();
    s.byPicture.clear();
}

namespace {

// Without a rule the answer is -1 and nothing is stored. Otherwise the rule runs once per name,
// and its answer is kept even when it is -1.
template <class Map>
int Remembered(Map& map, const Looks::SpriteRule& rule, std::string_view name) {
    if (!rule) return -1;
    if (auto it = map.find(name); it != map.end()) return it->second;
    // The search is finished before the rule runs, so no iterator is held if the rule calls
    // Define, which empties this map.
    int id = rule(name);
    if (id >= Looks::count()) id = -1;
    map.emplace(std::string(name), id);
    return id;
}

}  // namespace

int Looks::ForSprite(std::string_view spriteName) { return Remembered(S().bySprite, S().spriteRule, spriteName); }

int Looks::ForInterface(std::string_view spriteName) { return Remembered(S().byPicture, S().pictureRule, spriteName); }

void Looks::SetPanelIconRule(SpriteRule rule) {
    State& s = S();
    s.panelRule = std::move(rule);
    s.byPanel.clear();
}

int Looks::ForPanelIcon(std::string_view objectName) { return Remembered(S().byPanel, S().panelRule, objectName); }

void Looks::SetControlIconRule(SpriteRule rule) {
    State& s = S();
    s.controlRule = std::move(rule);
    s.byControl.clear();
}

int Looks::ForControlIcon(std::string_view objectName) { return Remembered(S().byControl, S().controlRule, objectName); }

int Looks::ForObject(const GameObject& object) {
    State& s = S();
    if (!s.objectRule) return -1;
    // Asked afresh on every call: unlike the lookups by name, an object's answer is not
    // remembered.
    const int id = s.objectRule(object);
    return id < count() ? id : -1;
}

const AtlasImage& Looks::Atlas() {
    State& s = S();
    if (!s.dirty) return s.atlas;
    s.dirty = false;
    const int n = count();
    // Rounds up to whole rows: 17 drawings in 16 columns give (17 + 15) / 16 = 2. With no drawings
    // there is still one empty row.
    const int rows = std::max((n + kColumns - 1) / kColumns, 1);
    AtlasImage& a = s.atlas;
    // Drawings defined later (a template's first copy) are painted into new cells; the cells
    // already painted keep their pixels.
    const int width = kColumns * kStride, height = rows * kStride;
    // The width is constant once set, so growing only appends zeroed rows and the bytes of painted
    // cells keep their offsets.
    if (a.width != width || a.height < height) {
        a.width = width;
        a.height = height;
        a.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    }
    for (int id = std::max(s.painted, 0); id < n; ++id) {
        const Rect r = CellRect(id);
        uint8_t* at = a.rgba.data() + (static_cast<size_t>(r.y) * static_cast<size_t>(a.width) + static_cast<size_t>(r.x)) * 4;
        // Blanks the whole cell, padding included, so a replaced drawing leaves no old pixels
        // behind.
        for (int y = 0; y < kStride; ++y) std::fill_n(at + static_cast<ptrdiff_t>(y) * a.width * 4, kStride * 4, uint8_t{0});
        RasterizeDrawing(s.entries[static_cast<size_t>(id)].drawing, kCell, kPad, at, a.width * 4);
    }
    s.painted = n;
    a.version = ++s.version;
    return a;
}

// Cells fill row by row. Id 17 is column 1 of row 1, and with a stride of 120 its corner is at
// (120, 120).
Rect Looks::CellRect(int id) {
    return {static_cast<float>((id % kColumns) * kStride), static_cast<float>((id / kColumns) * kStride),
            static_cast<float>(kStride), static_cast<float>(kStride)};
}

// Leaves only the version counter alone, so the next atlas built gets a number no earlier one had.
void Looks::Clear() {
    State& s = S();
    s.entries.clear();
    s.byKey.clear();
    s.bySprite.clear();
    s.byPicture.clear();
    s.spriteRule = nullptr;
    s.pictureRule = nullptr;
    s.objectRule = nullptr;
    s.panelRule = nullptr;
    s.byPanel.clear();
    s.controlRule = nullptr;
    s.byControl.clear();
    s.atlas = AtlasImage{};
    s.painted = 0;
    s.dirty = true;
}

}  // namespace engine
