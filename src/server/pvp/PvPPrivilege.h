#pragma once
// The gate before a PvP match (code 70): whether this device may play now. This server keeps no
// list of barred devices, so every signed-in device may.
namespace server::backend {
class DispatchTable;
}

namespace server::pvp {

void RegisterPvPPrivilegeHandlers(backend::DispatchTable& table);

}  // namespace server::pvp
