/*
 * Turns the bytes of an analytics report into a StoredReport row and hands it to the store.
 * DecodeReport reads the type member first, since that number decides which message the same body
 * is then read as, and ReadInto fills the members shared by the kinds. Handle adds the arrival
 * time, keeps the row and maps each outcome to an HTTP status.
 */
#include "server/reports/ReportSink.h"

#include <cmath>

#include "backend/messages/ReportMessages.h"
#include "server/backend/WireCodec.h"
#include "server/store/Store.h"

namespace server::reports {

namespace {

using namespace VaskClientLib::Message;

// Reads the body as message type T and copies the members common to the report kinds. A failed
// read returns before the row is touched; the caller copies the members special to its kind.
template <class T>
bool ReadInto(const msgpack::object& root, StoredReport& row, std::string& error, T& message) {
    if (!backend::Read(root, message, error)) return false;
    row.deviceId = message.id;
    row.os = message.os;
    row.country = message.country;
    row.campaign = message.campaign;
    row.delayMs = message.delayMs;
    return true;
}

}  // namespace

Decoded DecodeReport(std::string_view bytes) {
    Decoded out;
    const backend::ParsedBody body = backend::ParseBody(bytes);
    if (!body) {
        out.error = body.error;
        return out;
    }
    const std::optional<int64_t> type = backend::IntMember(body.root(), "type");
    if (!type) {
        out.error = "the report has no integer type";
        return out;
    }
    StoredReport row;
    row.type = static_cast<int32_t>(*type);
    std::string error;
    bool ok = false;
    switch (static_cast<ARRequestType>(*type)) {
        case ARRequestType::FIRST_OPEN: {
            FirstOpenRequest m;
            ok = ReadInto(body.root(), row, error, m);
            break;
        }
        case ARRequestType::SESSION_START: {
            SessionStartRequest m;
            ok = ReadInto(body.root(), row, error, m);
            break;
        }
        case ARRequestType::USER_RETENTION: {
            UserRetentionRequest m;
            ok = ReadInto(body.root(), row, error, m);
            break;
        }
        // Members are copied here even after a failed read, which has no effect: the row leaves
        // this function only when ok is true.
        case ARRequestType::USER_ENGAGEMENT: {
            UserEngagementRequest m;
            ok = ReadInto(body.root(), row, error, m);
            row.engageId = m.engageId;
            break;
        }
        case ARRequestType::USER_ACTIVITY: {
            UserActivityRequest m;
            ok = ReadInto(body.root(), row, error, m);
            row.network = m.network;
            row.custom = m.custom;
            row.actType = static_cast<int32_t>(m.actType);
            row.amount = m.amount;
            // A kept amount is a number: NaN or an infinity would poison every sum over it.
            if (ok && !std::isfinite(m.amount)) {
                ok = false;
                error = "the amount is not a finite number";
            }
            row.currency = m.currency;
            break;
        }
        default:
            error = "no report has type " + std::to_string(*type);
    }
    // The row's type was already narrowed to 32 bits, so the range is tested on the original
    // 64-bit number: 4294967297 would narrow to 1 and could otherwise be kept as a report of type
    // 1. An empty error at this point is reported as this range failure.
    if (ok && *type >= INT32_MIN && *type <= INT32_MAX) out.report = std::move(row);
    else out.error = error.empty() ? "the report type is out of range" : error;
    return out;
}

// A body that cannot be decoded answers 400 and a store that cannot keep the row answers 500, so
// the status tells a bad report from a failed write. The time is set here because decoding knows
// no clock.
Answer Handle(Store& store, std::string_view body, int64_t nowUnixSeconds) {
    Decoded decoded = DecodeReport(body);
    if (!decoded.report) return Answer{400, decoded.error};
    decoded.report->receivedAt = nowUnixSeconds;
    ARBaseResponse response;
    std::string error;
    if (!store.AddReport(*decoded.report, error)) return Answer{500, "the report was not kept: " + error};
    return Answer{200, backend::Write(response)};
}

}  // namespace server::reports
