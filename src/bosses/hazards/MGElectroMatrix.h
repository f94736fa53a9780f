#pragma once
// The electro matrix: floating nodes that appear on one of several layouts and join, one after
// the other, into a chain of electric beams, each carrying a damaging box; the chain stays lit,
// goes out, the nodes glide to a new layout and it builds again, for a number of cycles or for
// ever. Also the two helpers other hazards use: a beam drawn between objects (LineBeamAnimator)
// and a box collider stretched from its object to a target (MGBoxCol2DLine).
#include <string>
#include <vector>

#include "bosses/MGBossMove.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/audio/AudioClip.h"
#include "engine/tween/Tween.h"

namespace engine {
class BoxCollider2D;
class LineRenderer;
class ParticleSystem;
class Transform;
}  // namespace engine

// A beam's material parameters: the texture's repeat and scroll.
struct BeamMaterial {
    engine::Vector2 mainTextureScale{1.0f, 1.0f};
    engine::Vector2 mainTextureOffset{};
};

class LineBeamAnimator : public engine::Component {
public:
    bool useMatInstance = false;
    bool updateStartPos = true;
    bool updateEndPos = true;
    bool updateSize = true;
    std::vector<engine::Ref<engine::Transform>> chainNodes;
    bool autoArc = false;
    engine::Ref<engine::Transform> impact;
    float textureScrollSpeed = 8.0f;
    float textureLengthScale = 3.0f;
    engine::Vector3 startPos{}, endPos{};
    engine::Ref<engine::Transform> startObj, endObj;
    float widthMult = 1.0f;
    float maxMult = 3.0f;
    float minWidth = 1.5f;
    float maxWidth = 3.0f;
    engine::Ref<engine::LineRenderer> line;
    // The own copy of the material when `useMatInstance`; else beams share one (and scroll together).
    bool hasMatInstance = false;
    BeamMaterial matInstance;
    static inline BeamMaterial sharedMaterial;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { UpdateBeam(); }
    void UpdateBeam();
    float length() const { return length_; }
    const BeamMaterial& material() const { return hasMatInstance ? matInstance : sharedMaterial; }

private:
    float length_ = 0.0f;
};

class MGBoxCol2DLine : public engine::Component {
public:
    engine::Ref<engine::BoxCollider2D> box;
    engine::Ref<engine::Transform> target;
    float width = 0.5f;

    void Awake() override;
    void Update() override { UpdateLine(); }
    void UpdateLine();
};

class MGElectroMatrix;

class MGElectroMatrix_Node : public engine::Component {
public:
    engine::AudioClipRef acLinked;
    engine::Ref<MGElectroMatrix> owner;
    int index = -1;
    engine::Ref<MGElectroMatrix_Node> nextNode;
    engine::Ref<LineBeamAnimator> lbaLink;
    engine::Ref<engine::ParticleSystem> psPrepLink;
    engine::Ref<engine::ParticleSystem> psLinked;
    float linkNextDelay = 1.0f;
    engine::Ref<engine::Transform> container;
    engine::Ref<MGBoxCol2DLine> lineBox;
    engine::tween::Tween twn;
    engine::Vector3 targetPos{};
    float moveSpeed = 1.5f;
    engine::Ref<engine::Transform> floatContainer;
    float floatRange = 0.25f;
    float floatDur = 1.0f;
    engine::tween::Tween twnFloat;

    void OnEnable() override;
    void Update() override;

    engine::Routine Link();
    void ClearLink();
    void Disappear();
    void PlayPrepAnim();
    void PlayAnimLinked();
    void DoFloat();
    engine::Routine DelayAppear();
    // Whether this node's beam box hurts now.
    bool IsLinked() const;
};

class MGElectroMatrix : public engine::Component {
public:
    int loops = -1;
    int curLoops = -1;
    float disableDelay = 6.0f;
    float lingerDelay = 4.0f;
    float swapDelay = 3.0f;
    engine::Ref<engine::Transform> nodeContainer;
    std::vector<MGWaypointList> waypointLists;
    std::vector<const MGWaypointList*> curWPLists;
    const MGWaypointList* curList = nullptr;
    std::vector<engine::Ref<MGElectroMatrix_Node>> nodes;
    bool isInited = false;
    std::string prefabNode;
    bool playOnEnable = true;
    bool isFirstTime = true;
    bool isPlaying = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Play();
    void OnLinkComplete();
    void SwapWaypoints();
    void InitNodes();
    engine::Routine DelayLinkNext();
    engine::Routine DelaySwap();
    engine::Routine DelayDisable();
};
