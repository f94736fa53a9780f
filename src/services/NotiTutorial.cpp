/*
 * Ties a half-second polling coroutine to the time the component is enabled, each pass setting
 * both marker objects from one stored preference.
 */
#include "services/NotiTutorial.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"

void NotiTutorial::OnEnable() {
    CheckNoti();
    if (running_) StopCoroutine(checking_);
    checking_ = StartCoroutine(CheckLater());
    running_ = true;
}

void NotiTutorial::OnDisable() {
    if (running_) StopCoroutine(checking_);
    running_ = false;
}

void NotiTutorial::CheckNoti() {
    // An empty key counts as unseen, so its marker stays shown.
    const bool unseen = keyCheckActive.empty() || engine::Prefs::GetInt(keyCheckActive, 0) == 0;
    if (engine::GameObject* a = arrow.get()) a->SetActive(unseen);
    if (engine::GameObject* l = ojLight.get()) l->SetActive(unseen);
}

engine::Routine NotiTutorial::CheckLater() {
    for (;;) {
        co_await engine::WaitForSeconds{kCheckSeconds};
        CheckNoti();
    }
}
