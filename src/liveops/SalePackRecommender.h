#pragma once
// Recommends a sale pack (completed with the shop).
#include "framework/Singleton.h"
#include "profile/ProfileTypes.h"

class SalePackRecommender : public Singleton<SalePackRecommender> {
public:
    SalePackType GetRecommendSalePack() { return SalePackType::GunPack; }
};
