#include "enemies/bundles/MGLoadBundle.h"

#include "engine/Log.h"

MGLoadBundle& MGLoadBundle::instance() {
    static MGLoadBundle loader;
    return loader;
}

void MGLoadBundle::GetPrefab(const std::string& bundleId, const std::string& id, const Callback& callback,
                             bool isLocal) {
    ++requests;
    lastBundleId = bundleId;
    lastId = id;
    lastIsLocal = isLocal;
    engine::Log::Error("Failed to load Remote AssetBundle! " + bundleId + " (" + id + ")");
    if (callback) callback(nullptr);
}
