#pragma once
// Families of hit effects whose live count the effect manager caps.
enum class ImpactType : int { BulletImpact = 0, DeadExplosion = 1 };
