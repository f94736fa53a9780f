/*
 * Turns a received request into a path, parameters and uploaded parts, then picks the handler that
 * answers it. CompleteRequest has to run before Router::Serve, because routes are matched against
 * the decoded path it fills in. Serve tries exact routes, then patterns, and turns a missing route
 * or an exception into an error answer. The after-hook runs last on all of these outcomes.
 */
#include "server/http/Http.h"

#include <algorithm>
#include <exception>
#include <strings.h>

namespace server::web {

namespace {

// Returns -1 for anything but a hex digit, which DecodeUrl uses to recognise a broken escape.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A single regex character makes a route a pattern: "/status" is literal, while "/file.txt" is
// compiled as a regex in which the dot is a wildcard.
bool IsLiteral(const std::string& pattern) { return pattern.find_first_of("\\^$.|?*+()[]{}") == std::string::npos; }

// Changes ASCII letters only, so the result does not depend on the locale and other bytes stay as
// they are.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

// The result points into the caller's text and is valid only as long as that text is.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The value of `key=value` (quoted or not) among the "; "-separated fields of a header.
std::string HeaderField(std::string_view header, std::string_view key) {
    size_t at = 0;
    while (at < header.size()) {
        size_t end = header.find(';', at);
        if (end == std::string_view::npos) end = header.size();
        std::string_view field = Trim(header.substr(at, end - at));
        const size_t eq = field.find('=');
        // The whole key is compared, so looking for "name" in `form-data; name="a";
        // filename="b.txt"` yields a and does not stop at "filename". A field without '=', such as
        // "form-data", is passed over, and the first match wins.
        if (eq != std::string_view::npos && Lower(Trim(field.substr(0, eq))) == Lower(key)) {
            std::string_view value = Trim(field.substr(eq + 1));
            // The length test keeps a lone quote, which is first and last character at once, from
            // being stripped.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
            return std::string(value);
        }
        at = end + 1;
    }
    return {};
}

// Lives as long as the program, so get_file_value can return a reference to it when no part has
// the name.
const FormPart kNoPart{};

}  // namespace

// Names that differ only in case are equivalent under this order, so a container using it finds
// "content-type" under "Content-Type".
bool Caseless::operator()(const std::string& a, const std::string& b) const { return ::strcasecmp(a.c_str(), b.c_str()) < 0; }

std::string Request::get_header_value(const std::string& name) const {
    const auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}

// A missing parameter and one sent with no value both read as empty text.
std::string Request::get_param_value(const std::string& name) const {
    const auto it = params.find(name);
    return it == params.end() ? std::string() : it->second;
}

const FormPart& Request::get_file_value(const std::string& name) const {
    const auto it = files.find(name);
    return it == files.end() ? kNoPart : it->second;
}

// A refused header is dropped silently; the caller gets no sign of it.
void Response::set_header(const std::string& name, const std::string& value) {
    // A value never carries a line break into the answer's head.
    if (name.find_first_of("\r\n:") != std::string::npos || value.find_first_of("\r\n") != std::string::npos) return;
    headers.emplace(name, value);
}

void Response::set_content(std::string content, const std::string& contentType) {
    body = std::move(content);
    // Needed because emplace never overwrites an existing entry, so the old type would otherwise
    // stay.
    headers.erase("Content-Type");
    set_header("Content-Type", contentType);
}

// Decodes in one pass, so "%2541" becomes "%41" and is not decoded again. Broken or cut-off
// escapes such as "%zz" or a final "%4" are kept as they stand.
std::string DecodeUrl(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Both digits must lie inside the text: "%41" has size 3, and 0 + 2 < 3 holds.
        if (c == '%' && i + 2 < text.size()) {
            const int hi = HexValue(text[i + 1]);
            const int lo = HexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        // Only a literal '+' becomes a space; one written as "%2B" was already added above and
        // stays a plus.
        out.push_back(plusIsSpace && c == '+' ? ' ' : c);
    }
    return out;
}

// Adds to `params` without clearing it, so CompleteRequest can call it for the query and again for
// a form body. "a=1&&b" gives a = "1" and an empty b.
void ParseQuery(std::string_view query, Params& params) {
    size_t at = 0;
    while (at <= query.size()) {
        size_t end = query.find('&', at);
        if (end == std::string_view::npos) end = query.size();
        const std::string_view field = query.substr(at, end - at);
        if (!field.empty()) {
            const size_t eq = field.find('=');
            if (eq == std::string_view::npos) {
                params.emplace(DecodeUrl(field, true), std::string());
            } else {
                // Split at the first '=' before decoding: "k=a=b" gives "a=b", and an encoded
                // "%26" or "%3D" stays part of the data.
                params.emplace(DecodeUrl(field.substr(0, eq), true), DecodeUrl(field.substr(eq + 1), true));
            }
        }
        at = end + 1;
    }
}

// On false, parts read before the fault remain in `parts`, so the caller must not take them for a
// complete form.
bool ParseMultipart(const std::string& contentType, const std::string& body, std::multimap<std::string, FormPart>& parts) {
    const std::string boundary = HeaderField(contentType, "boundary");
    if (boundary.empty() || boundary.size() > 200) return false;
    const std::string dash = "--" + boundary;
    // Text ahead of the first boundary is skipped.
    size_t at = body.find(dash);
    if (at == std::string::npos) return false;
    while (true) {
        // At the top of each round `at` stands on the dashes of a boundary. After this step it may
        // equal the body's size, where compare sees an empty text and the round ends in false.
        at += dash.size();
        if (body.compare(at, 2, "--") == 0) return true;  // the closing boundary
        if (body.compare(at, 2, "\r\n") != 0) return false;
        at += 2;
        const size_t headEnd = body.find("\r\n\r\n", at);
        if (headEnd == std::string::npos) return false;
        FormPart part;
        size_t line = at;
        while (line < headEnd) {
            size_t lineEnd = body.find("\r\n", line);
            if (lineEnd == std::string::npos || lineEnd > headEnd) lineEnd = headEnd;
            const std::string_view text(body.data() + line, lineEnd - line);
            const size_t colon = text.find(':');
            if (colon != std::string_view::npos) {
                const std::string key = Lower(Trim(text.substr(0, colon)));
                const std::string_view value = Trim(text.substr(colon + 1));
                if (key == "content-disposition") {
                    part.name = HeaderField(value, "name");
                    part.filename = HeaderField(value, "filename");
                } else if (key == "content-type") {
                    part.content_type = std::string(value);
                }
            }
            line = lineEnd + 2;
        }
        const size_t contentStart = headEnd + 4;
        // The line break before the next boundary belongs to the boundary, so the content ends
        // ahead of it; a line break of the content's own is kept.
        const size_t next = body.find("\r\n" + dash, contentStart);
        if (next == std::string::npos) return false;
        part.content = body.substr(contentStart, next - contentStart);
        // A copy serves as the key, so the stored part keeps its own name.
        std::string name = part.name;
        parts.emplace(std::move(name), std::move(part));
        // Steps over the line break only, leaving `at` on the dashes as the loop expects.
        at = next + 2;
    }
}

bool CompleteRequest(Request& request) {
    const std::string_view target = request.target;
    if (target.empty() || target.front() != '/') return false;
    const size_t q = target.find('?');
    // The query is cut off before decoding, so "%3F" stays in the path as a question mark; a '+'
    // in a path is kept.
    request.path = DecodeUrl(target.substr(0, q), false);
    if (q != std::string_view::npos) ParseQuery(target.substr(q + 1), request.params);
    const std::string type = Lower(request.get_header_value("Content-Type"));
    // A prefix test, so parameters such as "; charset=utf-8" may follow the type.
    if (type.rfind("application/x-www-form-urlencoded", 0) == 0) {
        ParseQuery(request.body, request.params);
    } else if (type.rfind("multipart/form-data", 0) == 0) {
        // Passes the header as it was received, not the lowered copy, because the boundary must
        // match the body's case exactly.
        return ParseMultipart(request.get_header_value("Content-Type"), request.body, request.files);
    }
    return true;
}

// A malformed pattern throws std::regex_error here, at registration, not while a request is
// served.
void Router::Add(const std::string& method, const std::string& pattern, Handler handler) {
    if (IsLiteral(pattern)) {
        exact_.emplace(method + " " + pattern, std::move(handler));
    } else {
        patterns_.push_back({method, std::regex(pattern), std::move(handler)});
    }
}

// The pointer refers to a handler stored in the router, and a later Add can invalidate it.
const Handler* Router::Find(const std::string& method, Request& request) const {
    // Exact routes win over patterns regardless of the order in which they were added.
    if (const auto it = exact_.find(method + " " + request.path); it != exact_.end()) {
        request.matches = std::smatch();
        return &it->second;
    }
    for (const Pattern& route : patterns_) {
        // The pattern must cover the whole path, and the first one added that does is taken. The
        // matches point into request.path, so the path must stay unchanged while a handler reads
        // them.
        if (route.method == method && std::regex_match(request.path, request.matches, route.expression)) return &route.handler;
    }
    return nullptr;
}

void Router::Serve(Request& request, Response& response) const {
    const bool head = request.method == "HEAD";
    // HEAD is served by the GET handler; request.method still says HEAD, and the body the handler
    // sets is not removed here.
    const Handler* handler = Find(head ? std::string("GET") : request.method, request);
    if (!handler) {
        response.status = 404;
        response.set_content("not found\n", "text/plain");
    } else {
        try {
            (*handler)(request, response);
        } catch (const Unavailable& e) {
            // Starts from a fresh response so that nothing the handler set before it threw gets
            // into the error answer.
            response = Response{};
            response.status = 503;
            response.set_header("Retry-After", "1");
            response.set_content(std::string(e.what()) + "; try again\n", "text/plain");
        } catch (...) {
            response = Response{};
            response.status = 500;
            response.set_content("the server could not answer this request\n", "text/plain");
        }
    }
    Finish(request, response);
}

// An exception from the hook is swallowed, and the response keeps whatever the hook had changed by
// then.
void Router::Finish(const Request& request, Response& response) const {
    if (!after_) return;
    try {
        after_(request, response);
    } catch (...) {
    }
}

}  // namespace server::web
