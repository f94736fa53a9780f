#pragma once
// The currency a reward pays in, shared by the arena's and the tournament's rewards.
enum class BonusType : int { Gold = 0, Crystal = 1 };
