/*
 * Registers a GET route that checks the requested name, reads the whole file into memory and
 * derives its ETag from those bytes. Nothing is kept between requests, so a file changed on disk
 * shows on the next one, and a 304 costs the same read as a full answer.
 */
#include "server/cdn/StaticFiles.h"

#include "server/http/Http.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "server/rtdb/RealtimeTree.h"

namespace server::cdn {

namespace {

std::string ContentType(const std::string& name) {
    const auto dot = name.rfind('.');
    // Only the last extension counts, case-sensitively: "a.json.png" is image/png, "a.PNG" falls
    // through to octet-stream.
    const std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (ext == "png") return "image/png";
    if (ext == "jpg" || ext == "jpeg") return "image/jpeg";
    if (ext == "json") return "application/json";
    if (ext == "txt") return "text/plain";
    return "application/octet-stream";
}

}  // namespace

bool IsFileName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    // Unsigned, because isalnum is undefined for negative char values.
    for (unsigned char c : name) {
        if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.')) return false;
    }
    return true;
}

void AddRoutes(web::Router& http, std::string folder) {
    http.Get(R"(/cdn/(.+))", [folder = std::move(folder)](const web::Request& req, web::Response& res) {
        const std::string name = req.matches[1].str();
        std::error_code ec;
        const std::filesystem::path file = std::filesystem::path(folder) / name;
        // The name check must precede the disk lookup. With ec, a filesystem error reads as not
        // found instead of throwing.
        if (folder.empty() || !IsFileName(name) || !std::filesystem::is_regular_file(file, ec)) {
            res.status = 404;
            res.set_content("no such file\n", "text/plain");
            return;
        }
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string body = bytes.str();
        const std::string tag = "\"" + rtdb::TagOfBytes(body) + "\"";
        // Set before the comparison so the 304 carries both headers too.
        res.set_header("ETag", tag);
        res.set_header("Cache-Control", "public, max-age=" + std::to_string(kMaxAgeSeconds));
        if (req.get_header_value("If-None-Match") == tag) {
            res.status = 304;
            return;
        }
        res.set_content(body, ContentType(name));
    });
}

}  // namespace server::cdn
