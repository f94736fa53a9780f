#pragma once
// The voidrush-server command line: serve until SIGTERM or SIGINT, or run one offline admin
// command against a database file. Answers the process's exit status.
namespace server {

int RunCommandLine(int argc, char** argv);

}  // namespace server
