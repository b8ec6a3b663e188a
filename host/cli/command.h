// host/cli/command.h: what a command of zohost is, and how it reads its arguments.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zo::host {

/// Ends zohost with status 2 and the command's usage.
struct UsageError : std::runtime_error {
    using runtime_error::runtime_error;
};

/// The words after the command's name. A command takes its options out first, then its operands.
class CommandLine {
public:
    explicit CommandLine(std::vector<std::string> words) : words_(std::move(words)) {}

    bool flag(std::string_view name) { return option(name, 0).has_value(); }
    std::optional<std::string> option(std::string_view name);
    /// The values of the first remaining use of an option; call it again for an option that may be repeated.
    std::optional<std::vector<std::string>> option(std::string_view name, size_t count);
    /// All that is left, which must be `count` words and no option.
    std::vector<std::string> operands(size_t count);

private:
    std::vector<std::string> words_;
};

struct Command {
    std::string_view name;
    std::string_view summary;  ///< One line, for the list of commands.
    std::string_view usage;    ///< What `--help` prints.
    /// Any exception but a `UsageError` ends zohost with status 1 and one line.
    void (*run)(CommandLine&);
};

extern const Command kDiagramCommand;
extern const Command kDocCommand;
extern const Command kIcalCommand;
extern const Command kInfoCommand;
extern const Command kPivotCommand;

}  // namespace zo::host
