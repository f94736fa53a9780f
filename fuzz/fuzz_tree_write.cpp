// Any bytes as a write to the realtime tree (PUT /rtdb/v1/<path>.json): the first line is the
// path, the rest the body. The body is read as the route reads it (bounded nesting), the path
// checked against the rules, a board entry validated, and what is written read back and queried;
// never a crash.
#include <memory>
#include <string>

#include "FuzzStore.h"
#include "FuzzSupport.h"
#include "server/backend/Nesting.h"
#include "server/rtdb/RealtimeTree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    const std::string_view text = fuzzsupport::Text(data, size);
    const size_t newline = text.find('\n');
    const std::string_view pathText = text.substr(0, newline);
    const std::string_view body = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
    using namespace server::rtdb;
    const Path path = ParsePath(pathText);
    if (!path.error.empty() || path.parts.empty()) return 0;
    const nlohmann::json value = server::backend::ParseJson(body);
    if (value.is_discarded()) return 0;
    const std::string player = "PLAYERAAAA";
    std::string why;
    RealtimeTree tree(fuzzsupport::SharedServerStore());
    if (Allowed(path, Access::Write, player, why)) {
        if (path.parts.size() == 3 && CheckBoardEntry(value, player).empty()) {
            nlohmann::json merged = nlohmann::json::object();
            merged[player] = value;
            (void)tree.PutBoard(Path{{path.parts[0], path.parts[1]}, {}}, merged, player, std::nullopt);
        }
    } else {
        (void)tree.Put(path, value);
    }
    auto [stored, tag] = tree.Get(path);
    Query query;
    query.orderBy = "pvpPoint";
    query.limitToLast = 3;
    (void)ApplyQuery(stored, query).dump();
    (void)tree.Put(Path{{path.parts[0]}, {}}, nullptr);
    return 0;
}
