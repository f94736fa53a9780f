// Any bytes as a request body reaching voidrush-server's backend endpoints, and as the answer the
// game decodes: parsed, its type read, converted into the messages with texts, enums and flags,
// and checked for ids naming someone else; refused with a reason or read, never a crash.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "backend/messages/ClanMessages.h"
#include "backend/messages/MailMessages.h"
#include "backend/messages/PingMessages.h"
#include "backend/messages/VersionMessages.h"
#include "engine/net/MsgPack.h"
#include "server/backend/WireCodec.h"

namespace {
using namespace VaskClientLib::Message::Impl;

template <class T>
void Read(const msgpack::object& root) {
    T message;
    std::string error;
    (void)server::backend::Read(root, message, error);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    const auto body = server::backend::ParseBody(fuzzsupport::Text(data, size));
    if (body) {
        (void)server::backend::IntMember(body.root(), "type");
        Read<PingRequest>(body.root());
        Read<CheckVersionRequest>(body.root());
        Read<LinkDeviceToSocialRequest>(body.root());
        // The clan endpoint's messages with nested records and lists.
        Read<Clan::CreateClanRequest>(body.root());
        Read<Clan::ContributeClanPointRequest>(body.root());
        Read<SendInboxRequest>(body.root());
    }
    (void)engine::net::TryUnpack<Clan::ReadFullClanInfoResponse>(data, size);
    (void)engine::net::TryUnpack<FetchInboxResponse>(data, size);
    (void)engine::net::TryUnpack<CheckVersionResponse>(data, size);
    (void)engine::net::TryUnpack<LinkDeviceToSocialResponse>(data, size);
    return 0;
}
