#pragma once
// Ids no other install draws: a claim's, a run's, a sandbox transaction's.
#include <cstddef>
#include <string>

namespace random_ids {

// `bytes` bytes from the system's secure generator, as lower-case hex; throws std::runtime_error
// when the generator cannot give them.
std::string Hex(std::size_t bytes);

}  // namespace random_ids
