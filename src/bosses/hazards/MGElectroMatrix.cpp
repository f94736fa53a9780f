/*
 * Places nodes at waypoints and links them one after another with beams and box colliders, then
 * clears the links and repeats with another layout. Play picks the layout and positions the nodes;
 * node 0 begins the chain, each Link starts that of the next node, and the last one reports to
 * OnLinkComplete. From there DelaySwap either calls Play again or, once curLoops is 0, has the
 * nodes shrink away and the object disabled. Nodes are created once and reused for later layouts.
 */
#include "bosses/hazards/MGElectroMatrix.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweening.h"
#include "framework/sound/SoundManager.h"
#include "framework/utils/MGUtils.h"

namespace tw = engine::tween;
using engine::Vector3;

// ---------------------------------------------------------------- beam

void LineBeamAnimator::Awake() {
    if (!line) line = GetComponent<engine::LineRenderer>();
    // With a copy of its own, a beam's texture repeat and scroll leave sharedMaterial untouched.
    // The flag makes sure the copy is taken once.
    if (useMatInstance && !hasMatInstance) {
        matInstance = sharedMaterial;
        hasMatInstance = true;
    }
}

void LineBeamAnimator::OnEnable() {
    for (auto& n : chainNodes) {
        if (n) n->gameObject()->SetActive(true);
    }
    UpdateBeam();
}

void LineBeamAnimator::OnDisable() {
    for (auto& n : chainNodes) {
        if (n) n->gameObject()->SetActive(false);
    }
}

void LineBeamAnimator::UpdateBeam() {
    if (startObj) transform()->SetPosition(startObj->position());
    if (updateStartPos) startPos = transform()->position();
    if (updateEndPos && endObj) endPos = endObj->position();
    // Maps widthMult from 1..maxMult onto minWidth..maxWidth: with widths 0.2 to 1 and maxMult 5
    // the slope is 0.2, so a widthMult of 3 gives 0.6. A maxMult of 1 or less would divide by zero
    // or turn the slope round, so the width then stays at minWidth.
    const float slope = maxMult > 1.0f ? (maxWidth - minWidth) / (maxMult - 1.0f) : 0.0f;
    if (line && updateSize) {
        const float w = minWidth + slope * (widthMult - 1.0f);
        line->SetWidth(w, w);
    }
    const int n = static_cast<int>(chainNodes.size());
    if (n > 1) {
        if (line && line->positionCount() != n) line->SetPositionCount(n);
        length_ = 0.0f;
        // Whole degrees: five nodes stand 45 apart and end at 180, while eight get 180 / 7 = 25
        // and end at 175.
        const int step = 180 / (n - 1);
        Vector3 prev{};
        for (int i = 0; i < n; ++i) {
            engine::Transform* node = chainNodes[static_cast<size_t>(i)].get();
            // A missing node leaves its point on the line as it was and adds nothing to the
            // length.
            if (!node) continue;
            if (autoArc) {
                const Vector3 p = MGUtils::PointOnArc(2.0f, static_cast<float>(i * step));
                node->SetLocalPosition({0.5f * p.x, p.y, 0.0f});
            }
            const Vector3 at = node->position();
            if (line) line->SetPosition(i, at);
            if (i > 0) length_ += Vector3::Distance(prev, at);
            prev = at;
        }
    } else {
        if (line) {
            if (line->positionCount() != 2) line->SetPositionCount(2);
            line->SetPosition(0, startPos);
            line->SetPosition(1, endPos);
        }
        length_ = Vector3::Distance(startPos, endPos);
    }
    if (impact) impact->SetPosition(endPos);
    BeamMaterial& mat = hasMatInstance ? matInstance : sharedMaterial;
    // Tying the repeat to the length keeps the texture from stretching: 6 units at a scale of 2
    // repeat it three times.
    if (textureLengthScale > 0.0f) mat.mainTextureScale = {length_ / textureLengthScale, 1.0f};
    if (textureScrollSpeed != 0.0f) mat.mainTextureOffset.x -= engine::Time::deltaTime() * textureScrollSpeed;
}

// ---------------------------------------------------------------- box along a line

void MGBoxCol2DLine::Awake() {
    if (!box) box = GetComponent<engine::BoxCollider2D>();
}

void MGBoxCol2DLine::UpdateLine() {
    if (!box || !target) return;
    const Vector3 from = box->transform()->position();
    const Vector3 d = target->position() - from;
    // Measured in the plane, ignoring z. A target 3 right and 4 up gives a length of 5 and an
    // angle of about 53 degrees.
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    const float angle = std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg;
    box->transform()->SetEulerAngles({0.0f, 0.0f, angle});
    box->SetSize({len, width});
    // A box is centred on its offset, so half the length moves it forward until it starts at its
    // own transform and ends at the target.
    box->SetOffset({len * 0.5f, 0.0f});
}

// ---------------------------------------------------------------- node

void MGElectroMatrix_Node::OnEnable() {
    ClearLink();
    if (twn.IsActive()) twn.Kill();
    if (container) {
        container->SetLocalScale({0.01f, 0.01f, 0.01f});
        container->gameObject()->SetActive(false);
    }
    if (twnFloat.IsActive()) twnFloat.Kill();
    DoFloat();
    StartCoroutine(DelayAppear());
}

void MGElectroMatrix_Node::Update() {
    const Vector3 here = transform()->position();
    if (here != targetPos) {
        // Covers a fraction of the remaining way each frame, so the node slows as it nears its
        // target.
        transform()->SetPosition(Vector3::Lerp(here, targetPos, engine::Time::deltaTime() * moveSpeed));
    }
}

engine::Routine MGElectroMatrix_Node::DelayAppear() {
    co_await engine::WaitForSeconds{0.3f};
    if (!container) {
        // Only node 0 starts a chain by itself; the others are linked by the node before them.
        if (index == 0) StartCoroutine(Link());
        co_return;
    }
    container->gameObject()->SetActive(true);
    engine::Ref<MGElectroMatrix_Node> self = this;
    twn = tw::DOScale(container.get(), 1.0f, 0.4f).SetEase(tw::Ease::OutElastic).OnComplete([self] {
        if (self && self->index == 0) self->StartCoroutine(self->Link());
    });
}

// Picks a new random offset each time the last move ends, so the drift goes on until the tween is
// killed. Offsets are measured from the local origin and so cannot wander past floatRange.
void MGElectroMatrix_Node::DoFloat() {
    if (!floatContainer) return;
    const Vector3 to{engine::Random::Range(-floatRange, floatRange), engine::Random::Range(-floatRange, floatRange),
                     0.0f};
    engine::Ref<MGElectroMatrix_Node> self = this;
    twnFloat = tw::DOLocalMove(floatContainer.get(), to, floatDur).SetEase(tw::Ease::InOutQuad).OnComplete([self] {
        if (self) self->DoFloat();
    });
}

// Links this node to the next, then passes the chain on. Four nodes make three links, each after a
// wait of linkNextDelay, and the fourth call finds no next node and reports completion.
engine::Routine MGElectroMatrix_Node::Link() {
    MGElectroMatrix_Node* next = nextNode.get();
    // A node past the end of the drawn layout ends the chain as the last node does.
    if (!next || !next->gameObject()->activeSelf()) {
        if (owner) owner->OnLinkComplete();
        co_return;
    }
    next->PlayPrepAnim();
    co_await engine::WaitForSeconds{linkNextDelay};
    // Read again, since the node may have been destroyed during the wait.
    next = nextNode.get();
    if (!next || !owner) co_return;
    if (lbaLink) {
        lbaLink->endObj = next->lbaLink ? next->lbaLink->transform() : next->transform();
        lbaLink->UpdateBeam();
    }
    if (lineBox) {
        if (lineBox->box) lineBox->box->SetEnabled(true);
        lineBox->target = next->transform();
        lineBox->UpdateLine();
    }
    next->PlayAnimLinked();
    // Run on the owner, so that its StopAllCoroutines in OnDisable ends the rest of the chain.
    owner->StartCoroutine(next->Link());
    // No earlier node links to node 0, so it plays its own effect.
    if (index == 0) PlayAnimLinked();
}

// Judged by the collider of the outgoing link, so the last node of a chain reports false.
bool MGElectroMatrix_Node::IsLinked() const {
    return lineBox && lineBox->box && lineBox->box->enabled() && gameObject()->activeInHierarchy();
}

void MGElectroMatrix_Node::ClearLink() {
    if (lbaLink) {
        // Start and end coincide, so the next beam update draws a line without length.
        lbaLink->endObj = lbaLink->startObj;
        lbaLink->startPos = lbaLink->endPos = Vector3{};
    }
    if (lineBox && lineBox->box) lineBox->box->SetEnabled(false);
    if (psLinked) psLinked->Stop(true);
}

void MGElectroMatrix_Node::Disappear() {
    ClearLink();
    if (twn.IsActive()) twn.Kill();
    engine::Ref<MGElectroMatrix_Node> self = this;
    if (!container) {
        gameObject()->SetActive(false);
        return;
    }
    twn = tw::DOScale(container.get(), 0.01f, 0.3f).OnComplete([self] {
        if (self) self->gameObject()->SetActive(false);
    });
}

void MGElectroMatrix_Node::PlayPrepAnim() {
    if (psPrepLink) psPrepLink->Play(true);
}

void MGElectroMatrix_Node::PlayAnimLinked() {
    if (psLinked) psLinked->Play(true);
    if (acLinked && SoundManager::instance) SoundManager::instance->PlaySoundFx(acLinked);
}

// ---------------------------------------------------------------- controller

void MGElectroMatrix::Awake() {
    RegisterHandler("Play", [this] { Play(); });
    RegisterHandler("OnLinkComplete", [this] { OnLinkComplete(); });
    InitNodes();
}

void MGElectroMatrix::InitNodes() {
    if (isInited) return;
    // Set before the template is loaded, so a failed load is not tried again.
    isInited = true;
    size_t count = 0;
    // Enough nodes for the longest layout: lists of 4 and 6 waypoints need 6 nodes, and the
    // shorter one leaves two inactive.
    for (const MGWaypointList& l : waypointLists) count = std::max(count, l.waypoints.size());
    const engine::Template* tpl = engine::Resources::Load(prefabNode);
    if (!tpl) return;
    engine::Transform* parent = nodeContainer ? nodeContainer.get() : transform();
    MGElectroMatrix_Node* prev = nullptr;
    for (size_t i = 0; i < count; ++i) {
        engine::GameObject* g = engine::Instantiate(*tpl, parent, true);
        auto* node = g->GetComponent<MGElectroMatrix_Node>();
        if (!node) {
            engine::Destroy(g);
            continue;
        }
        // Taken from the list size and not from i, so numbering stays unbroken when an instance
        // without the component is dropped.
        node->index = static_cast<int>(nodes.size());
        node->owner = this;
        if (prev) prev->nextNode = node;
        g->SetActive(false);
        nodes.emplace_back(node);
        prev = node;
    }
}

void MGElectroMatrix::OnEnable() {
    isFirstTime = true;
    if (playOnEnable) Play();
}

void MGElectroMatrix::OnDisable() {
    isPlaying = false;
    StopAllCoroutines();
}

// Draws layouts without repeats until each has been used, then refills. The entries point into
// waypointLists, which must not be resized while they are in use.
void MGElectroMatrix::SwapWaypoints() {
    if (curWPLists.empty()) {
        for (const MGWaypointList& l : waypointLists) curWPLists.push_back(&l);
    }
    if (curWPLists.empty()) {
        curList = nullptr;
        return;
    }
    // The upper bound has to be exclusive, as the result is used directly as an index.
    const int i = engine::Random::Range(0, static_cast<int>(curWPLists.size()));
    curList = curWPLists[static_cast<size_t>(i)];
    curWPLists.erase(curWPLists.begin() + i);
}

void MGElectroMatrix::Play() {
    if (isPlaying) return;
    isPlaying = true;
    SwapWaypoints();
    const size_t count = curList ? curList->waypoints.size() : 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        MGElectroMatrix_Node* n = nodes[i].get();
        if (!n) continue;
        const bool on = i < count;
        // A node already on glides from its old place to the new target in Update; a null waypoint
        // leaves its target unchanged.
        if (on && curList->waypoints[i]) n->targetPos = curList->waypoints[i]->position();
        n->gameObject()->SetActive(on);
    }
    // The first layout does not count as a loop, so loops = 2 shows three layouts and 0 shows one.
    // A negative value does not count down to 0, so the layouts go on until the object is
    // disabled.
    if (isFirstTime) {
        curLoops = loops;
    } else {
        --curLoops;
        // Node 0 is normally still active from the last layout, so its OnEnable does not run and
        // the chain has to be started from here.
        StartCoroutine(DelayLinkNext());
    }
    isFirstTime = false;
}

engine::Routine MGElectroMatrix::DelayLinkNext() {
    // Matches the 0.3 second wait and 0.4 second growth of a node that has just been switched on.
    co_await engine::WaitForSeconds{0.7f};
    if (!nodes.empty() && nodes[0] && nodes[0]->gameObject()->activeInHierarchy()) {
        nodes[0]->StartCoroutine(nodes[0]->Link());
    }
}

void MGElectroMatrix::OnLinkComplete() { StartCoroutine(DelaySwap()); }

engine::Routine MGElectroMatrix::DelaySwap() {
    if (curLoops == 0) {
        StartCoroutine(DelayDisable());
        co_return;
    }
    co_await engine::WaitForSeconds{lingerDelay};
    for (auto& n : nodes) {
        if (n && n->gameObject()->activeSelf()) n->ClearLink();
    }
    co_await engine::WaitForSeconds{swapDelay};
    // Play returns at once while this is set.
    isPlaying = false;
    Play();
}

engine::Routine MGElectroMatrix::DelayDisable() {
    co_await engine::WaitForSeconds{disableDelay};
    for (auto& n : nodes) {
        // Play activates nodes from the front of the list, so the first inactive one marks the end
        // of the layout.
        if (!n || !n->gameObject()->activeSelf()) break;
        n->Disappear();
    }
    // Leaves time for the 0.3 second shrink in Disappear. Disabling the object then runs
    // OnDisable, which clears isPlaying for the next use.
    co_await engine::WaitForSeconds{0.5f};
    gameObject()->SetActive(false);
}
