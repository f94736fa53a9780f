#pragma once
// How often the profile is saved to the cloud in a batch, unless the stored setting says
// otherwise; the profile reads it at start-up and the cloud-save coordinator saves by it.
struct SGConst {
    static constexpr int ONLINE_SYNC_DURATION_IN_SECONDS = 1800;
};
