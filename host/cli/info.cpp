// host/cli/info.cpp: `zohost info` lists the descriptor.
#include <iostream>

#include "host/cli/command.h"
#include "host/vm/client/listing.h"

namespace zo::host {
namespace {

// Prints the descriptor of a newly made Library to standard output, after operands(0), called only
// for its check, has refused any word that follows the command's name.
void runInfo(CommandLine& line) {
    line.operands(0);
    listDescriptor(Library(), std::cout);
}

}  // namespace

const Command kInfoCommand{
    .name = "info",
    .summary = "lists the library's types and functions",
    .usage = "usage: zohost info\n\nLists every type with its members, and every function with its overloads.\n",
    .run = runInfo,
};

}  // namespace zo::host
