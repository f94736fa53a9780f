#include "framework/SceneComponents.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "framework/utils/PoolUtils.h"

void EffectRelease::OnEnable() { StartCoroutine(Release()); }

engine::Routine EffectRelease::Release() {
    co_await engine::WaitForSeconds{wait_};
    PoolUtils::Despawn(transform(), false);
}
