#include "backend/RequestBehaviour.h"

#include "services/AnalysticManager.h"

namespace backend_transport {

void ReportSuccess(const std::string& url) { AnalysticManager::Instance()->PercentDropHttpReq("HttpReqSuccess", url); }

}  // namespace backend_transport
