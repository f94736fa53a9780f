#pragma once
// The ad manager; asking for its instance creates it, which would start the ad SDK.
#include "framework/Singleton.h"

class IronSourceManager : public Singleton<IronSourceManager> {
public:
    void Awake() override { ++created_; }
    static int created() { return created_; }
    static void ResetStatics() { created_ = {}; }

private:
    static inline int created_ = 0;
};
