// host/cli/main.cpp: zohost, the stand-in VM as a program: it picks a command and reports how it ended.
#include <algorithm>
#include <iomanip>
#include <iostream>

#include "host/cli/command.h"
#include "host/vm/client/value.h"
#include "host/vm/machine.h"

namespace zo::host {
namespace {

// Picks a command by the first word, runs it on the remaining words and turns the outcome into the
// exit status. main looks the name up in this table and passes the command to run, where the
// exceptions of a command are caught and reported. The table's order is also that of the printed
// list.
const Command* const kCommands[] = {
    &kInfoCommand, &kDocCommand, &kDiagramCommand, &kIcalCommand, &kPivotCommand,
};

constexpr int kSuccess = 0, kRefused = 1, kWrongUsage = 2;

void listCommands(std::ostream& out) {
    out << "usage: zohost COMMAND [ARGUMENTS]\n\n";
    for (const Command* command : kCommands)
        out << "  " << std::left << std::setw(10) << command->name << command->summary << '\n';
    out << "\nEvery command has --help.\n";
}

int refuse(std::string message) {
    // Carriage returns go before line feeds become spaces, so "a\r\nb" is reported as "a b" on one
    // line.
    std::erase(message, '\r');
    std::ranges::replace(message, '\n', ' ');
    std::cerr << "zohost: " << message << '\n';
    return kRefused;
}

int run(const Command& command, CommandLine line) {
    try {
        // Tested before the command sees its words, so --help works beside arguments that the
        // command would refuse.
        if (line.flag("--help"))
            std::cout << command.usage;
        else
            command.run(line);
        // Flushing here lets a write that fails late, as on a full disk, still change the status
        // from 0 to 1.
        return std::cout.flush() ? kSuccess : refuse("cannot write to standard output");
    } catch (const UsageError& error) {
        // This handler must stay ahead of the one for std::exception, a base of UsageError, which
        // would end with status 1 and no usage.
        std::cerr << "zohost " << command.name << ": " << error.what() << '\n' << command.usage;
        return kWrongUsage;
    } catch (const Error& error) {
        return refuse("error " + std::to_string(error.code()) + ": " + error.what());
    } catch (const std::exception& error) {
        return refuse(error.what());
    }
}

}  // namespace
}  // namespace zo::host

int main(int argc, char** argv) {
    using namespace zo::host;
    machine();
    const std::string_view name = argc > 1 ? argv[1] : "";
    for (const Command* command : kCommands) {
        // A match means that argc is at least 2, as no command has an empty name, so argv + 2 is
        // at most the end of the words.
        if (command->name == name) return run(*command, CommandLine({argv + 2, argv + argc}));
    }
    listCommands(name == "--help" ? std::cout : std::cerr);
    return name == "--help" ? kSuccess : kWrongUsage;
}
