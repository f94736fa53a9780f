/*
 * Turns loose installation facts into typed reports and reduces each outcome to one integer. A
 * sender's Send fills the four shared fields through report_detail::Install, adds fields of its
 * own where it has them, and passes the report to Post, which stores the callback and starts the
 * request. The outcome comes back through the virtual Process or OnError, and both read the same
 * `callback` member. Two overlapping reports of one kind that need separate results therefore need
 * two sender objects.
 */
#pragma once
// One sender per installation report. Each Send builds its report from the arguments and posts
// it once with a 10 s time-out; the callback, when given, hears 0 for an accepted report and
// -1 for anything else (a refusal, an empty answer, a failed send). A second Send before the
// first has answered replaces the callback: both answers go to the latest one.
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "backend/reports/ARRequestBehaviour.h"

template <typename TRequest, typename TResponse>
class ARReportBehaviour : public ARRequestBehaviour<TRequest, TResponse> {
public:
    using Callback = std::function<void(int)>;
    // Stays set after an answer until the next Post overwrites it; when empty, the outcome is
    // dropped silently.
    Callback callback;

    // The base handling runs first, then the callback hears -1; the error text is not passed on to
    // it.
    void OnError(const std::string& error) override {
        ARRequestBehaviour<TRequest, TResponse>::OnError(error);
        if (callback) callback(-1);
    }
    // The null test comes before `status` is read, so an empty answer gives -1. A status of 0
    // gives 0, while 404, for example, gives -1 just as a failed send does: the callback cannot
    // tell the two apart.
    void Process(const TResponse* data) override {
        if (callback) callback(data && data->status == 0 ? 0 : -1);
    }

protected:
    void Post(TRequest report, Callback onResult) {
        // Stored before the request starts, so its outcome finds the new callback in place. An
        // empty `onResult` overwrites too, which silences a report still under way.
        callback = std::move(onResult);
        // `this->` is required: PostRequest comes from a base that depends on the template
        // parameters, where unqualified lookup does not search.
        this->PostRequest(std::move(report), 10, 1);
    }
};

namespace report_detail {
// Fits any default-constructible TRequest with these four members. A nullopt is handed on as it
// is, not turned into an empty text, and other fields keep the request's own initial values until
// the sender sets them.
template <typename TRequest>
TRequest Install(std::optional<std::string> id, std::optional<std::string> os, std::optional<std::string> country,
                 std::optional<std::string> campaign) {
    TRequest report;
    report.id = std::move(id);
    report.os = std::move(os);
    report.country = std::move(country);
    report.campaign = std::move(campaign);
    return report;
}
}  // namespace report_detail

class SessionStartBehaviour : public ARReportBehaviour<VaskClientLib::Message::SessionStartRequest,
                                                       VaskClientLib::Message::SessionStartResponse> {
public:
    void Send(std::optional<std::string> id, std::optional<std::string> os, std::optional<std::string> country,
              std::optional<std::string> campaign = std::nullopt, Callback onResult = nullptr) {
        // The request type is spelled out because Install uses it only as its return type, where
        // it cannot be deduced from the arguments.
        Post(report_detail::Install<VaskClientLib::Message::SessionStartRequest>(std::move(id), std::move(os),
                                                                                std::move(country), std::move(campaign)),
             std::move(onResult));
    }
};

class FirstOpenBehaviour
    : public ARReportBehaviour<VaskClientLib::Message::FirstOpenRequest, VaskClientLib::Message::FirstOpenResponse> {
public:
    void Send(std::optional<std::string> id, std::optional<std::string> os, std::optional<std::string> country,
              std::optional<std::string> campaign = std::nullopt, Callback onResult = nullptr) {
        Post(report_detail::Install<VaskClientLib::Message::FirstOpenRequest>(std::move(id), std::move(os),
                                                                             std::move(country), std::move(campaign)),
             std::move(onResult));
    }
};

class UserRetentionBehaviour : public ARReportBehaviour<VaskClientLib::Message::UserRetentionRequest,
                                                        VaskClientLib::Message::UserRetentionResponse> {
public:
    void Send(std::optional<std::string> id, std::optional<std::string> os, std::optional<std::string> country,
              std::optional<std::string> campaign = std::nullopt, Callback onResult = nullptr) {
        Post(report_detail::Install<VaskClientLib::Message::UserRetentionRequest>(
                 std::move(id), std::move(os), std::move(country), std::move(campaign)),
             std::move(onResult));
    }
};

class UserEngagementBehaviour : public ARReportBehaviour<VaskClientLib::Message::UserEngagementRequest,
                                                         VaskClientLib::Message::UserEngagementResponse> {
public:
    // `campaign` has no default here because the required `engageId` follows it; pass nullopt when
    // there is none.
    void Send(std::optional<std::string> id, std::optional<std::string> os, std::optional<std::string> country,
              std::optional<std::string> campaign, int engageId, Callback onResult = nullptr) {
        auto report = report_detail::Install<VaskClientLib::Message::UserEngagementRequest>(
            std::move(id), std::move(os), std::move(country), std::move(campaign));
        report.engageId = engageId;
        Post(std::move(report), std::move(onResult));
    }
};

class UserActivityBehaviour : public ARReportBehaviour<VaskClientLib::Message::UserActivityRequest,
                                                       VaskClientLib::Message::UserActivityResponse> {
public:
    // To give a callback without a currency, pass nullopt for `currency`, since arguments are
    // matched by position.
    void Send(std::optional<std::string> id, std::optional<std::string> os, std::optional<std::string> country,
              std::optional<std::string> campaign, std::optional<std::string> network, int custom,
              ActivityType actType, float amount, std::optional<std::string> currency = std::nullopt,
              Callback onResult = nullptr) {
        auto report = report_detail::Install<VaskClientLib::Message::UserActivityRequest>(
            std::move(id), std::move(os), std::move(country), std::move(campaign));
        report.network = std::move(network);
        report.custom = custom;
        report.actType = actType;
        report.amount = amount;
        report.currency = std::move(currency);
        // The report is moved away here, so its fields must be set before this line.
        Post(std::move(report), std::move(onResult));
    }
};
