#pragma once
// Whether another app is installed on the device (cross-promotion skips installed games).
#include <string_view>

class PackageUtils {
public:
    // Asks the activity's package manager for a launch intent of the package.
    static bool CheckInstalled(std::string_view package);
};
