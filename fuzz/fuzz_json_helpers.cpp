// Any bytes as JSON read through the game's helpers: the strict typed reads, the loose readers
// of texts and numbers, and the record reader.
#include <map>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/Json.h"
#include "framework/utils/BPJsonUtil.h"
#include "framework/utils/MGExtensionMethods.h"
#include "framework/utils/Util.h"

// The same bytes are parsed separately for each group of helpers: strict conversion into fixed
// types, keyed reads of "a", then the loose readers on the whole value. Results are discarded, so
// an input fails only by crashing or letting an exception escape.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    const std::string_view text = fuzzsupport::Text(data, size);
    (void)VASKPlugins::BPJsonUtil::JsonToObject<std::map<std::string, int>>(text);
    (void)VASKPlugins::BPJsonUtil::JsonToObject<std::vector<std::string>>(text);
    engine::JsonResult doc = engine::TryParseJson(text);
    // Text refused here never reaches the loose readers below.
    if (!doc) return 0;
    // A reference into doc, which must stay in scope for the keyed reads.
    const nlohmann::json& v = *doc.value;
    (void)engine::JsonGet<int>(v, "a", 0);
    (void)engine::JsonGet<unsigned>(v, "a", 0u);
    (void)engine::JsonGet<int64_t>(v, "a", 0);
    (void)engine::JsonGet<float>(v, "a", 0.0f);
    (void)engine::JsonGet<bool>(v, "a", false);
    (void)engine::JsonGet(v, "a", "");
    (void)engine::JsonGet<std::vector<int>>(v, "a", {});
    (void)Util::TryGetDictString(v, "a");
    (void)Util::TryGetDictInt(v, "a");
    (void)Util::TryGetDictFloat(v, "a");
    // The false turns parse exceptions off, so bad syntax yields a discarded value, tested next.
    const JsonData loose = JsonData::parse(text, nullptr, false);
    if (loose.is_discarded()) return 0;
    (void)MGExtensionMethods::TextOf(loose);
    (void)MGExtensionMethods::ToInt(loose);
    (void)MGExtensionMethods::ToLong(loose);
    (void)MGExtensionMethods::ToFloat(loose);
    (void)MGExtensionMethods::ToBool(loose);
    (void)MGExtensionMethods::ToDicFloat(loose);
    (void)MGExtensionMethods::ToDicLong(loose);
    (void)MGExtensionMethods::ToArrayString(loose);
    // Tries -1, 0, 1 and 2; for {"a":1} only 0 names an entry, so both out-of-range sides are
    // exercised.
    for (int i = -1; i < 3; ++i) (void)MGExtensionMethods::GetKeyByIndex(loose, i);
    return 0;
}
