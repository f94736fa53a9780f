#pragma once
// Random identifiers and digit strings (survival, chat and board ids, nicknames, room codes).
// Not for anything secret: the generator is an ordinary seeded stream.
#include <string>

class StringUtils {
public:
    static constexpr const char* kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTabcdefghijklmnopqrst";
    static constexpr const char* kDigits = "0123456789";

    static std::string RandomString(int length);
    static std::string RandomStringNumber(int length);
    // Reseeds the shared generator (tests; the default seed comes from the clock).
    static void Seed(unsigned seed);
};
