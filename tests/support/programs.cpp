// tests/support/programs.cpp: spawning a program, with its output in files.
#include "tests/support/programs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "tests/support/temporary_folder.h"

namespace zo::test {

// Spawns the program with its two outputs sent to files in a temporary folder, waits for its end,
// then reads the files back, so no pipe can fill up and block it. `words` must not be empty: its
// first entry names the program.
Outcome runProgram(const std::vector<std::string>& words) {
    const TemporaryFolder folder;
    const std::string out = folder.path() / "out", err = folder.path() / "err";
    std::vector<char*> argv;
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT, 0600);
    pid_t child;
    const int failure = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The spawn call returns its error number and does not set errno.
    if (failure) throw std::system_error(failure, std::generic_category(), words[0]);

    int status = 0;
    waitpid(child, &status, 0);
    // The files are read before `folder` goes out of scope.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(out), readFile(err)};
}

}  // namespace zo::test
