// Any bytes as an ID token handed to the account link (POST /auth/v1/link) and as the JSON body
// of the sign-in routes: a token verifies only when the server signed it, anything else is
// refused with a reason; a body is read with bounded nesting or refused; never a crash.
#include <string>

#include "FuzzSupport.h"
#include "server/backend/Nesting.h"
#include "server/social/SocialTokens.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    const std::string_view text = fuzzsupport::Text(data, size);
    static const server::social::TokenSigner signer(std::string(32, 'k'), "voidrush-game");
    const auto verified = signer.Verify(text, 1000);
    if (!verified.claims && verified.error.empty()) __builtin_trap();
    const nlohmann::json body = server::backend::ParseJson(text);
    if (!body.is_discarded()) (void)body.dump();
    return 0;
}
