#include "backend/PeyroRequestBehaviour.h"

#include <cstdint>

#include "framework/time/TimeFromToGoogle.h"

void PeyroRequestBehaviour::Start() { mCheckVersionUpdate = gameObject()->AddComponent<CheckVersionUpdate>(); }

int64_t PeyroRequestBehaviour::SumLongArray(const std::vector<int64_t>& array) {
    // Saturates at the 64-bit ends instead of overflowing on damage values a peer made up.
    int64_t sum = 0;
    for (int64_t v : array) {
        if (__builtin_add_overflow(sum, v, &sum)) sum = v > 0 ? INT64_MAX : INT64_MIN;
    }
    return sum;
}

void PeyroRequestBehaviour::WriteTimestamp(std::string_view key, const DateTime& time) {
    TimeFromToGoogle::WriteTimeStamp(key, time);
}

DateTime PeyroRequestBehaviour::ReadTimestamp(std::string_view key, const DateTime& defaultValue) {
    return TimeFromToGoogle::ReadTimeStamp(key, defaultValue);
}
