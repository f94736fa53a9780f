/*
 * Builds random texts character by character from a given alphabet. Both public draws share one
 * generator, created on first use, so Seed makes the sequence of later calls repeatable.
 */
#include "framework/utils/StringUtils.h"

#include <chrono>
#include <cstring>
#include <random>

namespace {
std::mt19937& Gen() {
    static std::mt19937 gen(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return gen;
}

std::string Draw(int length, const char* alphabet) {
    if (length <= 0) return {};
    // The distribution includes its upper bound, hence the minus one.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::strlen(alphabet)) - 1);
    std::string out(static_cast<size_t>(length), '0');
    for (char& c : out) c = alphabet[pick(Gen())];
    return out;
}
}  // namespace

std::string StringUtils::RandomString(int length) { return Draw(length, kAlphabet); }
std::string StringUtils::RandomStringNumber(int length) { return Draw(length, kDigits); }
void StringUtils::Seed(unsigned seed) { Gen().seed(seed); }
