/*
 * Draws bytes from OpenSSL and spells each as two hex digits, so Hex(16) gives 32 characters.
 */
#include "backend/RandomIds.h"

#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace random_ids {

std::string Hex(std::size_t bytes) {
    std::vector<unsigned char> drawn(bytes);
    if (RAND_bytes(drawn.data(), static_cast<int>(drawn.size())) != 1) throw std::runtime_error("no random id can be drawn");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    id.reserve(2 * bytes);
    for (unsigned char b : drawn) {
        // High four bits first: the byte 0x3f becomes "3f", 0x05 becomes "05".
        id += kHex[b >> 4];
        id += kHex[b & 15];
    }
    return id;
}

}  // namespace random_ids
