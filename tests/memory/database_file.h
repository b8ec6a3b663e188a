// tests/memory/database_file.h: an SQLite file that a test writes before the library reads it.
#pragma once

#include <sqlite3.h>

#include <filesystem>

namespace zo::test {

/// Runs `sql` into a new SQLite file at `path`; answers whether every statement ran.
inline bool writeDatabase(const std::filesystem::path& path, const char* sql) {
    sqlite3* writer = nullptr;
    const bool written = sqlite3_open(path.c_str(), &writer) == SQLITE_OK &&
                         sqlite3_exec(writer, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(writer);
    return written;
}

}  // namespace zo::test
