#pragma once
// The heat state that travels from the player's bullets and lasers to enemies.
enum class TemperatureState : int { normal = 0, burned = 1, chilled = 2, frozen = 3 };
