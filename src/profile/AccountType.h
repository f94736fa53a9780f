#pragma once
// The sign-in services. A member's name prefixes the preference keys name + "id" and
// name + "login".
#include <string>

enum class AccountType : int { None = 0, Facebook = 1, Google = 2, GameCenter = 3 };

inline std::string AccountTypeName(AccountType t) {
    switch (t) {
        case AccountType::None: return "None";
        case AccountType::Facebook: return "Facebook";
        case AccountType::Google: return "Google";
        case AccountType::GameCenter: return "GameCenter";
    }
    return "None";
}
