/*
 * Keeps a first-in, first-out queue of receipts in one Prefs string and empties it from the front.
 * Keep appends, SendNext posts the first entry and remembers it in inFlight_, and Process or
 * OnError clears that mark. A final answer removes the entry and calls SendNext again, so one call
 * can work through the whole queue. The queue is read from Prefs again for each operation; only
 * inFlight_ is held in memory.
 */
#include "liveops/StoreReceipts.h"

#include <algorithm>
#include <utility>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "framework/StoredKeys.h"

using engine::Log;
using engine::Prefs;
using namespace VaskClientLib::Message;
using namespace VaskClientLib::Message::Impl;

namespace {

// Receipts hold no ';'.
constexpr char kSeparator = ';';
// The store delivers one purchase at a time; a few dozen cover a long time away from the server.
constexpr size_t kKeep = 64;

void Store(const std::vector<std::string>& receipts) {
    std::string text;
    for (const std::string& r : receipts) text += (text.empty() ? "" : std::string(1, kSeparator)) + r;
    Prefs::SetString(stored_keys::STORE_UNVERIFIED_RECEIPTS, text);
}

// Removes by value and not by position, because Keep may have added to the queue or trimmed it
// while the request was under way.
void Drop(const std::string& receipt) {
    std::vector<std::string> waiting = VerifyStoreReceipt::Waiting();
    std::erase(waiting, receipt);
    Store(waiting);
}

}  // namespace

std::vector<std::string> VerifyStoreReceipt::Waiting() {
    std::vector<std::string> out;
    const std::string text = Prefs::GetString(stored_keys::STORE_UNVERIFIED_RECEIPTS);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(kSeparator, start);
        if (end == std::string::npos) end = text.size();
        // Empty pieces are skipped, so "a;;b" gives a and b, and an empty string gives an empty
        // list.
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

void VerifyStoreReceipt::Keep(const std::string& receipt) {
    // A receipt with the separator in it would come back from Waiting as two broken ones.
    if (receipt.empty() || receipt.find(kSeparator) != std::string::npos) {
        Log::Error("a store receipt the server cannot be sent is not kept (" + std::to_string(receipt.size()) + " bytes)");
        return;
    }
    std::vector<std::string> waiting = Waiting();
    if (std::find(waiting.begin(), waiting.end(), receipt) != waiting.end()) return;
    waiting.push_back(receipt);
    if (waiting.size() > kKeep) {
        Log::Warning("the oldest store receipt the server never answered for is dropped");
        // Trims from the front: with 65 waiting, end - 64 is the second entry, so just the oldest
        // goes.
        waiting.erase(waiting.begin(), waiting.end() - kKeep);
    }
    Store(waiting);
}

void VerifyStoreReceipt::SendNext() {
    if (!inFlight_.empty() || !BackendIdentity::Configured()) return;
    const std::vector<std::string> waiting = Waiting();
    if (waiting.empty()) return;
    // Marked before posting, so that Process can tell which receipt an answer belongs to, however
    // soon it comes.
    inFlight_ = waiting.front();
    VerifyStoreReceiptRequest sent;
    sent.receipt = inFlight_;
    PostRequest(std::move(sent));
}

void VerifyStoreReceipt::Process(const VerifyStoreReceiptResponse* data) {
    // Cleared before anything else, since the SendNext at the end returns at once while a receipt
    // is marked as under way.
    const std::string receipt = std::exchange(inFlight_, {});
    if (!data) {
        Log::Error("the server answered nothing for a store receipt; it is sent again later");
        return;
    }
    const std::string txn = data->transactionId.value_or("?");
    switch (data->status) {
        case 0:
            Log::Info("the server counted purchase " + txn + ": " + std::to_string(data->vipPoints) + " VIP points");
            serverVipPoints = data->totalVipPoints;
            break;
        case kReceiptCountedBefore:
            Log::Info("the server had counted purchase " + txn + " before");
            serverVipPoints = data->totalVipPoints;
            break;
        case kReceiptRefused:
            Log::Error("the server refused a store receipt: it counts nothing for it");
            break;
        default:
            // The server cannot check receipts now (no store key, its store failed): kept for later.
            Log::Warning("the server did not check a store receipt (status " + std::to_string(data->status) +
                         "); it is sent again later");
            // The receipt stays at the front and SendNext is not called: it would post the same
            // one again at once, in a loop for as long as the server cannot check.
            return;
    }
    // A refused receipt is dropped as well, or it would stay at the front and block those behind
    // it.
    Drop(receipt);
    SendNext();
}

void VerifyStoreReceipt::OnError(const std::string& error) {
    inFlight_.clear();
    Log::Warning("a store receipt did not reach the server (" + error + "); it is sent again later");
}
