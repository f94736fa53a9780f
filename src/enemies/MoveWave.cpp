/*
 * Drives a wave object with tweens, and runs a separate figure-eight motion by setting a position
 * each frame. MoveWave stays listed in the GameManager's activeMoveWaves while enabled, waits for
 * its spawner, then goes through Move and SecondStage and, with both axes on, Hop, which keeps
 * restarting itself. New tweens are given the stored multiplier, because SetMoveSpeedMult reaches
 * only the tweens held at that moment.
 */
#include "enemies/MoveWave.h"

#include <algorithm>
#include <cmath>

#include "enemies/SpawnEnemy.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/tween/Shortcuts.h"
#include "round/GameManager.h"

namespace tw = engine::tween;

void MoveWave::Awake() { mTransform = transform(); }

void MoveWave::OnEnable() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    auto& list = gm->activeMoveWaves;
    if (std::none_of(list.begin(), list.end(), [this](const engine::Ref<MoveWave>& m) { return m.get() == this; })) {
        list.emplace_back(this);
    }
}

void MoveWave::OnDisable() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    auto& list = gm->activeMoveWaves;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const engine::Ref<MoveWave>& m) { return !m || m.get() == this; }),
               list.end());
}

void MoveWave::Start() { spe = GetComponent<SpawnEnemy>(); }

void MoveWave::SetMoveSpeedMult(float value) {
    moveSpeedMult_ = value;
    twnMove1.SetTimeScale(value);
    twnMove2.SetTimeScale(value);
}

void MoveWave::Update() {
    if (checkMove) return;
    // Without a spawner on the object there is nothing to wait for.
    if (spe && !spe->startCheckEnd) return;
    checkMove = true;
    Invoke("Move", delayTime, [this] { Move(); });
}

void MoveWave::Move() {
    // Both first legs end together; the first to end starts the second stage.
    if (moveX) {
        twnMove1 = tw::DOLocalMoveX(mTransform.get(), min, speed).SetEase(tw::Ease::Linear);
        twnMove1.SetTimeScale(moveSpeedMult_).OnComplete([this] { SecondStage(); });
    }
    if (moveY) {
        twnMove2 = tw::DOLocalMoveY(mTransform.get(), min, speed).SetEase(tw::Ease::Linear);
        twnMove2.SetTimeScale(moveSpeedMult_).OnComplete([this] { SecondStage(); });
    }
}

void MoveWave::SecondStage() {
    // With both axes on, each first leg calls this; without the flag a second Hop chain would
    // start beside the first.
    if (secondStage_) return;
    secondStage_ = true;
    if (moveX && moveY) {
        Hop();
        return;
    }
    if (moveX) {
        // speed is passed as the tween's duration, so a larger value moves slower: 3 gives a first
        // leg of 3 and swings of 6.
        twnMove1 = tw::DOLocalMoveX(mTransform.get(), max, 2.0f * speed).SetEase(tw::Ease::Linear);
        twnMove1.SetLoops(1000, tw::LoopType::Yoyo).SetTimeScale(moveSpeedMult_);
    } else if (moveY) {
        twnMove2 = tw::DOLocalMoveY(mTransform.get(), max, 2.0f * speed).SetEase(tw::Ease::Linear);
        twnMove2.SetLoops(1000, tw::LoopType::Yoyo).SetTimeScale(moveSpeedMult_);
    }
}

void MoveWave::Hop() {
    const float x = engine::Random::Range(0, 2) == 0 ? max : min;
    const float y = engine::Random::Range(0, 2) == 0 ? max : min;
    twnMove1 = tw::DOLocalMoveX(mTransform.get(), x, 2.0f * speed).SetEase(tw::Ease::Linear);
    // Only the X leg starts the next hop; the Y leg has the same duration and time scale, so it
    // ends with it.
    twnMove1.SetTimeScale(moveSpeedMult_).OnComplete([this] { Hop(); });
    twnMove2 = tw::DOLocalMoveY(mTransform.get(), y, 2.0f * speed).SetEase(tw::Ease::Linear);
    twnMove2.SetTimeScale(moveSpeedMult_);
}

void MoveFigure8::OnEnable() { m_Pivot = transform()->localPosition(); }

void MoveFigure8::Update() {
    m_PivotOffset = {0.0f, 2.0f * m_YScale, 0.0f};
    m_Phase += m_Speed * engine::Time::deltaTime();
    // The loops swap at phase 0, where both give the same height: pivot + m_YScale for the lower,
    // pivot + 2 x m_YScale - m_YScale for the upper. Swapping elsewhere would make the object
    // jump.
    if (m_Phase > m_2PI) {
        m_Invert = !m_Invert;
        m_Phase -= m_2PI;
    }
    if (m_Phase < 0.0f) m_Phase += m_2PI;
    const engine::Vector3 c = m_Invert ? m_Pivot + m_PivotOffset : m_Pivot;
    transform()->SetLocalPosition(
        {c.x + std::sin(m_Phase) * m_XScale, c.y + std::cos(m_Phase) * m_YScale * (m_Invert ? -1.0f : 1.0f), 0.0f});
}
