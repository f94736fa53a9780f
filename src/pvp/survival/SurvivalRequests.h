#pragma once
// The survival arena's six requests, one component each. Each call keeps its own callbacks (a
// second Send before the first answer leaves each answer to its own caller); a caller hears the whole accepted answer, or
// a text: "Error" for a refusal or an empty answer, the transport's text for a failed send. The
// range and the arena's hours go to the general API, the room's exchange to the clan endpoint.
#include <functional>
#include <string>

#include "backend/RequestBehaviour.h"
#include "backend/messages/SurvivalMessages.h"
#include "clans/ClanRequestBehaviour.h"
#include "engine/Log.h"

namespace survival {

// The time-out the request table of its endpoint gives a request's code, as for every other
// request of that endpoint.
inline int TableTimeout(VaskClientLib::Message::VaskRequestType code) {
    return VaskClientLib::Message::RequestType(code).timeoutSeconds;
}
inline int TableTimeout(Clan::ClanRequestType code) { return Clan::ClanRequestRow(code).timeoutSeconds; }

template <class Transport, class TResponse>
class SurvivalRequest : public Transport {
public:
    using Callback = std::function<void(const TResponse&)>;
    using ErrorCallback = std::function<void(const std::string&)>;
    Callback callback;
    ErrorCallback callbackErr;

    void Process(const TResponse* data) override {
        if (!data || data->status != 0) {
            if (callbackErr) callbackErr("Error");
            return;
        }
        if (callback) callback(*data);
    }
    void OnError(const std::string& error) override {
        Transport::OnError(error);
        if (callbackErr) callbackErr(error);
    }

protected:
    // Posts with the time-out and attempts of the request table.
    template <class TRequest>
    void Post(TRequest sent, Callback done, ErrorCallback failed) {
        callback = std::move(done);
        callbackErr = std::move(failed);
        this->PostRequestKeeping(std::move(sent), callback, callbackErr);
    }
    // The table's time-out with the caller's own attempts (the death report's second try).
    template <class TRequest>
    void Post(TRequest sent, Callback done, ErrorCallback failed, int attempts) {
        callback = std::move(done);
        callbackErr = std::move(failed);
        const int timeout = TableTimeout(sent.type);
        this->PostRequestKeeping(std::move(sent), timeout, attempts, callback, callbackErr);
    }
};

template <class Req, class Resp>
using GeneralSurvivalRequest = SurvivalRequest<RequestBehaviour<Req, Resp>, Resp>;
template <class Req, class Resp>
using ClanSurvivalRequest = SurvivalRequest<Clan::ClanRequestBehaviour<Req, Resp>, Resp>;

class PvPSurvivalTrafficBehaviour : public GeneralSurvivalRequest<Clan::PvPSurvivalTrafficRequest, Clan::PvPSurvivalTrafficResponse> {
public:
    void Send(const std::string& id, int point, Callback done, ErrorCallback failed) {
        Clan::PvPSurvivalTrafficRequest sent;
        sent.id = id;
        sent.point = point;
        Post(std::move(sent), std::move(done), std::move(failed));
    }
};

class ReadPvPSurvivalInfoBehaviour : public GeneralSurvivalRequest<Clan::ReadPvPSurvivalInfoRequest, Clan::ReadPvPSurvivalInfoResponse> {
public:
    void Send(const std::string& id, Callback done, ErrorCallback failed) {
        Clan::ReadPvPSurvivalInfoRequest sent;
        sent.id = id;
        Post(std::move(sent), std::move(done), std::move(failed));
    }
};

class JoinPvPSurvivalBehaviour : public ClanSurvivalRequest<Clan::JoinPvPSurvivalRequest, Clan::JoinPvPSurvivalResponse> {
public:
    void Send(const std::string& id, const std::string& name, int rangeId, const std::string& dataLevel, Callback done,
              ErrorCallback failed) {
        Clan::JoinPvPSurvivalRequest sent;
        sent.id = id;
        sent.name = name;
        sent.rangeId = rangeId;
        sent.dataLevel = dataLevel;
        Post(std::move(sent), std::move(done), std::move(failed));
    }
};

// `tryRequest`: 1 for a report, 2 for the death report; the time-out is the table's.
class PushDataPvPSurvivalBehaviour : public ClanSurvivalRequest<Clan::PushDataPvPSurvivalRequest, Clan::PushDataPvPSurvivalResponse> {
public:
    void Send(const Clan::PvPSurvivalUser& data, const std::string& roomId, Callback done, ErrorCallback failed, int tries) {
        Clan::PushDataPvPSurvivalRequest sent;
        sent.data = data;
        sent.roomId = roomId;
        Post(std::move(sent), std::move(done), std::move(failed), tries);
    }
};

class TrapPvPSurvivalBehaviour : public ClanSurvivalRequest<Clan::TrapPvPSurvivalRequest, Clan::TrapPvPSurvivalResponse> {
public:
    void Send(const Clan::PvPSurvivalTrap& trap, const std::string& roomId, Callback done, ErrorCallback failed) {
        Clan::TrapPvPSurvivalRequest sent;
        sent.trap = trap;
        sent.roomId = roomId;
        Post(std::move(sent), std::move(done), std::move(failed));
    }
};

class LeavePvPSurvivalBehaviour : public ClanSurvivalRequest<Clan::LeavePvPSurvivalRequest, Clan::LeavePvPSurvivalResponse> {
public:
    void Send(const std::string& id, const std::string& roomId, Callback done, ErrorCallback failed) {
        Clan::LeavePvPSurvivalRequest sent;
        sent.id = id;
        sent.roomId = roomId;
        Post(std::move(sent), std::move(done), std::move(failed));
    }
};

}  // namespace survival
