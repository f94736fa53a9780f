#pragma once
// Code 90: the receipt of a completed store purchase, sent so the server counts what the purchase
// earns (VIP points, a subscription) only once it has checked the store's signature, and only
// once per transaction.
//
// A receipt is "productId.transactionId.issuedSeconds.signature": the signature is the hex
// HMAC-SHA256 of everything before its dot under the store's key. Product and transaction ids
// hold no dot.
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdint>
#include <optional>
#include <string>

#include "backend/messages/BaseMessages.h"

namespace store_receipt {

struct Parsed {
    std::string productId;
    std::string transactionId;
    int64_t issuedSeconds = 0;
    std::string signedPart;  // what the signature covers
    std::string signature;
};

// The hex HMAC-SHA256 of `text` under `key`.
inline std::string Sign(const std::string& text, const std::string& key) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
         text.size(), mac, &len);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(len * 2);
    for (unsigned int i = 0; i < len; ++i) {
        hex += kHex[mac[i] >> 4];
        hex += kHex[mac[i] & 15];
    }
    return hex;
}

// The receipt's four parts, or nothing when it does not have that shape.
inline std::optional<Parsed> Parse(const std::string& receipt) {
    if (receipt.empty() || receipt.size() > 512) return std::nullopt;
    const size_t d3 = receipt.rfind('.');
    if (d3 == std::string::npos || d3 == 0) return std::nullopt;
    const size_t d2 = receipt.rfind('.', d3 - 1);
    if (d2 == std::string::npos || d2 == 0) return std::nullopt;
    const size_t d1 = receipt.rfind('.', d2 - 1);
    if (d1 == std::string::npos || d1 == 0) return std::nullopt;
    Parsed p;
    p.productId = receipt.substr(0, d1);
    p.transactionId = receipt.substr(d1 + 1, d2 - d1 - 1);
    const std::string issued = receipt.substr(d2 + 1, d3 - d2 - 1);
    p.signedPart = receipt.substr(0, d3);
    p.signature = receipt.substr(d3 + 1);
    if (p.productId.find('.') != std::string::npos || p.transactionId.empty() || issued.empty() ||
        issued.size() > 18 || issued.find_first_not_of("0123456789") != std::string::npos || p.signature.empty()) {
        return std::nullopt;
    }
    p.issuedSeconds = std::stoll(issued);
    return p;
}

// The receipt has the shape above and its signature is the one `key` gives its contents. The
// signatures are compared in constant time.
inline bool Verify(const std::string& receipt, const std::string& key) {
    if (key.empty()) return false;
    const std::optional<Parsed> p = Parse(receipt);
    if (!p) return false;
    const std::string expected = Sign(p->signedPart, key);
    return p->signature.size() == expected.size() &&
           CRYPTO_memcmp(p->signature.data(), expected.data(), expected.size()) == 0;
}

}  // namespace store_receipt

namespace VaskClientLib::Message::Impl {

struct VerifyStoreReceiptRequest : BaseRequest {
    Nullable<std::string> receipt;

    VerifyStoreReceiptRequest() : BaseRequest(VaskRequestType::VERIFY_STORE_RECEIPT) {}
    MSGPACK_DEFINE_MAP(type, receipt);
};

// The statuses besides 0 (counted now).
inline constexpr int32_t kReceiptCountedBefore = 120;  // the transaction was counted already
inline constexpr int32_t kReceiptRefused = 400;        // unreadable, not signed by the store, or an unknown product

struct VerifyStoreReceiptResponse : BaseResponse {
    Nullable<std::string> transactionId;
    int32_t vipPoints = 0;       // what this receipt earned (0 unless counted now)
    int32_t totalVipPoints = 0;  // every verified purchase of the player

    MSGPACK_DEFINE_MAP(status, transactionId, vipPoints, totalVipPoints);
};

}  // namespace VaskClientLib::Message::Impl
