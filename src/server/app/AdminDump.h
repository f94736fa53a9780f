#pragma once
// `voidrush-server admin --db FILE dump TABLE` (or --store postgresql://...): every row of one of
// the store's tables, one JSON object a line, for a developer, an operator or a test to look at
// what the server kept.
#include <cstdio>
#include <string>

namespace server {

class Store;

// Writes the rows of `table` to `out`; false with `error` set when the store has no such table.
// Binary columns (hashed secrets and tokens among them) show only their length.
bool DumpTable(Store& store, const std::string& table, std::FILE* out, std::string& error);

}  // namespace server
