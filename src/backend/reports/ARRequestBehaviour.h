#pragma once
// The sender of one kind of installation report to the analytics-report endpoint: the backend's
// one transport (RequestBehaviour) on the reports' own route. A report is one HTTP POST of the
// report's MessagePack map under "Content-Type: application/json" and carries no identity; the
// answer is a bare status map. Sends never block a frame; destroying the component ends them
// without a callback.
#include "backend/RequestBehaviour.h"

template <typename TRequest, typename TResponse>
class ARRequestBehaviour : public RequestBehaviour<TRequest, TResponse> {
protected:
    const backend_transport::Route& Route() const override { return backend_transport::Reports(); }
};
