#pragma once
// Typed records to and from JSON text, through each record's JSON reader and writer (records
// declare them with NLOHMANN_DEFINE_TYPE_* over their public members).
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace VASKPlugins {

class BPJsonUtil {
public:
    template <class T>
    static std::string ObjectToJson(const T& inputDataObj) {
        return nlohmann::json(inputDataObj).dump();
    }

    // Nothing (logged) for text that is not JSON or does not read as a T, and for text holding a
    // fractional number too large for an integer (a record's integer member could not take it).
    template <class T>
    static std::optional<T> JsonToObject(std::string_view json) {
        try {
            const nlohmann::json parsed = nlohmann::json::parse(json);
            if (!engine::FloatsFitIntegers(parsed)) {
                engine::Log::Warning("BPJsonUtil: cannot read record: a number is out of range");
                return std::nullopt;
            }
            return parsed.get<T>();
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("BPJsonUtil: cannot read record: ") + e.what());
            return std::nullopt;
        }
    }

    // The record in the resource folder's text file of that name; nothing when missing or bad.
    template <class T>
    static std::optional<T> ReadJsonFromResources(std::string_view from_file_txt) {
        auto text = engine::Resources::LoadText(from_file_txt);
        if (!text) return std::nullopt;
        return JsonToObject<T>(*text);
    }

    // Authoring only: writes the record into the export folder (the resource folder unless set)
    // under `fileName`, replacing an existing file. A name with a path separator, "..", or one
    // that would land outside the folder is refused (logged, false).
    template <class T>
    static bool ExportTemplateJson(const std::string& to_fileName_dot_json, const T& inputDataObj) {
        auto target = ExportPath(to_fileName_dot_json);
        if (!target) return false;
        std::error_code ec;
        std::filesystem::remove(*target, ec);
        std::ofstream out(*target, std::ios::binary | std::ios::trunc);
        out << ObjectToJson(inputDataObj);
        if (!out) {
            engine::Log::Error("BPJsonUtil: cannot write " + target->string());
            return false;
        }
        return true;
    }

    // The checked path of a file name inside the export folder.
    static std::optional<std::filesystem::path> ExportPath(std::string_view fileName);
    static std::filesystem::path ExportFolder();
    // Empty: back to the resource folder.
    static void SetExportFolder(std::filesystem::path folder);
};

}  // namespace VASKPlugins
