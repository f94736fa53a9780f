// voidrush-server: the game's own server, answering on this machine only.
#include "server/app/CommandLine.h"

int main(int argc, char** argv) { return server::RunCommandLine(argc, argv); }
