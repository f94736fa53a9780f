#pragma once
// Golden MessagePack bodies. One line registers a message's golden file:
//
//     VOIDRUSH_GOLDEN(CheckVersionRequest, "check_version_request",
//                     "type:int appVersion:int platform:int", m.appVersion = 17);
//
// names the record, the file stem under tests/backend/golden/, the keys in wire order with the
// kind of each value (int, float (32-bit), double, bool, str, nil, array, map, bin), and the
// statements that fill the sample `m`. The layout is written by hand from the message's
// description, never derived from the encoder: GoldenFiles.* checks that the game's encoder
// writes exactly the file's bytes, that the server's decoder reads them and its encoder writes
// them back, and that the game's decoder does the same; golden_msgpack_peer has Debian's
// python3-msgpack read every file against its sidecar (<stem>.keys.json, the layout above).
//
// A new or changed message: run the backend tests once with VOIDRUSH_WRITE_GOLDEN=1 to write the
// file and its sidecar, look at them, and commit both.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/net/MsgPack.h"
#include "server/backend/WireCodec.h"

namespace golden {

struct Case {
    std::string type;    // the record's name, for messages
    std::string stem;    // file name without extension
    std::string layout;  // "key:kind key:kind ..."
    std::string where;   // registering file and line
    std::function<std::vector<uint8_t>()> encodeByGame;
    // Decodes the bytes with one end's decoder and encodes the result with the same end's
    // encoder; the error text is set when the decoder refused them.
    std::function<std::vector<uint8_t>(const std::vector<uint8_t>&, std::string&)> roundTripServer;
    std::function<std::vector<uint8_t>(const std::vector<uint8_t>&, std::string&)> roundTripGame;
};

std::vector<Case>& Cases();

template <class T, class Fill>
bool Register(std::string type, std::string stem, std::string layout, std::string where, Fill fill) {
    Case c;
    c.type = std::move(type);
    c.stem = std::move(stem);
    c.layout = std::move(layout);
    c.where = std::move(where);
    c.encodeByGame = [fill] {
        T m;
        fill(m);
        return engine::net::Pack(m);
    };
    c.roundTripServer = [](const std::vector<uint8_t>& bytes, std::string& error) -> std::vector<uint8_t> {
        auto body = server::backend::ParseBody(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        if (!body) {
            error = body.error;
            return {};
        }
        T m;
        if (!server::backend::Read(body.root(), m, error)) return {};
        const std::string out = server::backend::Write(m);
        return std::vector<uint8_t>(out.begin(), out.end());
    };
    c.roundTripGame = [](const std::vector<uint8_t>& bytes, std::string& error) -> std::vector<uint8_t> {
        auto decoded = engine::net::TryUnpack<T>(bytes);
        if (!decoded) {
            error = decoded.error;
            return {};
        }
        return engine::net::Pack(*decoded);
    };
    Cases().push_back(std::move(c));
    return true;
}

}  // namespace golden

#define VOIDRUSH_GOLDEN_CAT2(a, b) a##b
#define VOIDRUSH_GOLDEN_CAT(a, b) VOIDRUSH_GOLDEN_CAT2(a, b)
#define VOIDRUSH_GOLDEN(Type, stem, layout, ...)                                                            \
    static const bool VOIDRUSH_GOLDEN_CAT(golden_case_, __LINE__) = ::golden::Register<Type>(                \
        #Type, stem, layout, std::string(__FILE__) + ":" + std::to_string(__LINE__), [](Type & m) {          \
            (void)m;                                                                                         \
            __VA_ARGS__;                                                                                     \
        })
