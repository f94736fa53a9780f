#pragma once
// What a completed store purchase reports once it is granted: when it moved the player's VIP
// level, the attribution event of the new level (levels 2 to 4 have one) and the "Vip" user
// property; then the purchase's attribution event "af_purchase" and its value report to the
// in-house analytics endpoint. A purchase whose product the store does not list reports its
// attribution with a zero price and sends no value report (there is no price to report).
struct StorePurchase;

namespace purchase_reports {

// `vipBefore` is the VIP level read before the purchase's points were added.
void Completed(const StorePurchase& purchase, int vipBefore);

}  // namespace purchase_reports
