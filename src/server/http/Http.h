#pragma once
// The server's own HTTP request, answer and router. The route modules see only these (no network
// library): the front (HttpFront) parses the bytes, fills a Request, asks the Router and writes
// the Response. Handlers may run on any of the front's threads at once.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace server::web {

// Thrown by a handler that cannot answer because what it stands on (the store) cannot be reached
// right now: the router answers 503 with Retry-After, never a refusal the client would take as
// its own fault (a 401 makes it throw its token away).
struct Unavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Header names compare without regard to case.
struct Caseless {
    bool operator()(const std::string& a, const std::string& b) const;
};
using Headers = std::multimap<std::string, std::string, Caseless>;
using Params = std::multimap<std::string, std::string>;

// One part of a multipart/form-data body.
struct FormPart {
    std::string name;
    std::string filename;
    std::string content_type;
    std::string content;
};

struct Request {
    std::string method;
    std::string target;  // as sent: path and query
    std::string path;    // percent-decoded, without the query
    Headers headers;
    Params params;  // the query's and a url-encoded form body's fields, decoded
    std::multimap<std::string, FormPart> files;  // a multipart/form-data body's parts
    std::string body;
    std::string remote_addr;
    // The route's groups over `path` (set by the router; the request stays where it is while a
    // handler runs, so these keep pointing into `path`).
    std::smatch matches;

    bool has_header(const std::string& name) const { return headers.find(name) != headers.end(); }
    // The first value, or "" when the header is absent.
    std::string get_header_value(const std::string& name) const;
    bool has_param(const std::string& name) const { return params.find(name) != params.end(); }
    std::string get_param_value(const std::string& name) const;
    bool has_file(const std::string& name) const { return files.find(name) != files.end(); }
    // The part named `name`; an empty part when there is none.
    const FormPart& get_file_value(const std::string& name) const;
};

struct Response {
    int status = 200;
    Headers headers;
    std::string body;

    void set_header(const std::string& name, const std::string& value);
    void set_content(std::string content, const std::string& contentType);
};

using Handler = std::function<void(const Request&, Response&)>;

// Routes by method and path. A pattern is a regular expression over the whole decoded path;
// patterns without one are looked up directly. Routes are added before the front starts and only
// read afterwards.
class Router {
public:
    void Get(const std::string& pattern, Handler handler) { Add("GET", pattern, std::move(handler)); }
    void Post(const std::string& pattern, Handler handler) { Add("POST", pattern, std::move(handler)); }
    void Put(const std::string& pattern, Handler handler) { Add("PUT", pattern, std::move(handler)); }
    void Delete(const std::string& pattern, Handler handler) { Add("DELETE", pattern, std::move(handler)); }
    void Add(const std::string& method, const std::string& pattern, Handler handler);
    // Runs after every answer is made, errors included (the server stamps its Date here).
    void SetAfter(std::function<void(const Request&, Response&)> after) { after_ = std::move(after); }
    // The largest body any route takes; the front refuses a longer one with 413 before reading
    // it. 0: the front's own cap.
    void set_payload_max_length(std::size_t bytes) { maxBody_ = bytes; }
    std::size_t MaxBodyBytes() const { return maxBody_; }

    // Answers `request`: the route's handler, 404 when no route matches, 500 when the handler
    // throws. A HEAD is answered as its GET without the body.
    void Serve(Request& request, Response& response) const;
    // Stamps an answer the front makes itself (400, 413, 503) as the routes' answers are.
    void Finish(const Request& request, Response& response) const;

private:
    struct Pattern {
        std::string method;
        std::regex expression;
        Handler handler;
    };
    const Handler* Find(const std::string& method, Request& request) const;
    std::unordered_map<std::string, Handler> exact_;  // "METHOD path"
    std::vector<Pattern> patterns_;
    std::function<void(const Request&, Response&)> after_;
    std::size_t maxBody_ = 0;
};

// Percent-decoding; `plusIsSpace` for query and form fields.
std::string DecodeUrl(std::string_view text, bool plusIsSpace);
// Adds the fields of "a=1&b=2" to `params`.
void ParseQuery(std::string_view query, Params& params);
// Splits a multipart/form-data body by the boundary its Content-Type names; false when the body
// does not hold to the form.
bool ParseMultipart(const std::string& contentType, const std::string& body, std::multimap<std::string, FormPart>& parts);
// Fills path, params and files from target, the headers and the body (after they are read).
// False when the target or the form does not read.
bool CompleteRequest(Request& request);

}  // namespace server::web
