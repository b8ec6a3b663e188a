// tests/support/temporary_folder.h: a folder for one test's files.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

namespace zo::test {

/// A new, empty folder that is removed with its content at the end of the scope.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string name = std::filesystem::temp_directory_path() / "zo-test-XXXXXX";
        path_ = mkdtemp(name.data());
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() { std::filesystem::remove_all(path_); }

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

/// A new, empty folder that the system gives as its temporary one for the scope, as TMPDIR names it: what is left
/// there, such as the pictures of a page exported to memory, is for the test to see. The previous setting comes back
/// at the end.
class SystemTemporaryFolder {
public:
    SystemTemporaryFolder() {
        if (const char* current = getenv("TMPDIR")) previous_ = current;
        setenv("TMPDIR", folder_.path().c_str(), 1);
    }
    SystemTemporaryFolder(const SystemTemporaryFolder&) = delete;
    SystemTemporaryFolder& operator=(const SystemTemporaryFolder&) = delete;
    ~SystemTemporaryFolder() { previous_ ? setenv("TMPDIR", previous_->c_str(), 1) : unsetenv("TMPDIR"); }

    const std::filesystem::path& path() const { return folder_.path(); }
    /// What it holds, without the names of its files and folders, which are made of GUIDs: a line for each, and for a
    /// folder the names that it holds.
    std::string contents() const {
        std::multiset<std::string> lines;
        for (const auto& entry : std::filesystem::directory_iterator(path())) {
            if (!entry.is_directory()) {
                lines.insert("a file");
                continue;
            }
            std::set<std::string> names;
            for (const auto& inside : std::filesystem::directory_iterator(entry.path()))
                names.insert(inside.path().filename().string());
            std::string line = "a folder of";
            for (const std::string& name : names) line += ' ' + name;
            lines.insert(line);
        }
        std::string listed;
        for (const std::string& line : lines) listed += line + '\n';
        return listed;
    }
    void empty() const {
        for (const auto& entry : std::filesystem::directory_iterator(path())) std::filesystem::remove_all(entry.path());
    }

private:
    TemporaryFolder folder_;
    std::optional<std::string> previous_;
};

inline void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

}  // namespace zo::test
