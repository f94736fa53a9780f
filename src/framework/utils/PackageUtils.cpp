/*
 * Treats a package as installed when the current activity reports a launch intent for it.
 */
#include "framework/utils/PackageUtils.h"

#include "framework/android/QueltAPI.h"

bool PackageUtils::CheckInstalled(std::string_view package) {
    return QueltAPI::CurrentActivity().HasLaunchIntentForPackage(package);
}
