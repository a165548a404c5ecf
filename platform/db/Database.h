// Database access in the role of a connection, a command and a record set. Values reach a selection
// only as bound parameters: there is no call that formats a value into SQL text. Errors come back as
// status (false, an empty record set, LastError), never as exceptions.
//
// One connection serves one thread at a time. Two threads that both read use a connection each; the
// library under this layer is built thread-safe, so separate connections need no further locking, and a
// connection takes no lock of its own on every call.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace plat::db {

enum class OpenMode {
    ReadOnly,  // the file must exist and be a database
    ReadWrite, // the file is created when missing
};

class RecordSet;

namespace detail {
struct Statement;
}

// A prepared selection or change. Parameters are numbered from 1 in the order of their '?' markers.
class Command {
public:
    Command() = default;

    bool IsValid() const { return statement_ != nullptr; }
    // True while a record set of this command (or a copy of the command) is still held, so that a
    // caller keeping prepared commands for reuse can tell whether running it again would cut one off.
    bool IsShared() const { return statement_ && statement_.use_count() > 1; }

    Command& BindText(int index, std::string_view value);
    Command& BindInt(int index, std::int64_t value);
    Command& BindDouble(int index, double value);
    Command& BindNull(int index);

    // Runs the command and returns its rows; an invalid command gives an empty record set. Running the
    // command again restarts it, so keep one record set of a command at a time.
    RecordSet Execute();

    // Runs a command that returns no rows (an insert) to its end and keeps the command ready for the
    // next set of parameters. False when it failed.
    bool Run();

    // The message of the last failure of this command, empty when there was none.
    const std::string& LastError() const;

private:
    friend class Connection;
    explicit Command(std::shared_ptr<detail::Statement> statement) : statement_(std::move(statement)) {}
    void Rewind();
    std::shared_ptr<detail::Statement> statement_;
};

// The rows of one run of a command, read forward. Fields are read from the current row by index or by
// column name (names compare case-insensitively, as SQL names do). A field that is missing reads as
// null: empty text, 0.
class RecordSet {
public:
    RecordSet() = default;

    // True when there is no current row: after the last row, or when the selection failed.
    bool AtEnd() const { return !hasRow_; }
    void MoveNext();
    // True when the selection could not be run or its rows could not be read.
    bool Failed() const { return failed_; }

    int FieldCount() const;
    // The index of the named column, or -1.
    int FieldIndex(std::string_view name) const;

    bool IsNull(int field) const;
    std::string Text(int field) const;
    // The text without a copy, valid until the next MoveNext.
    std::string_view TextView(int field) const;
    // The text widened byte for byte (Latin-1), so 0xB0 stays the degree sign.
    std::wstring WideText(int field) const;
    std::int32_t Int(int field) const;
    std::int64_t Int64(int field) const;
    double Double(int field) const;

    bool IsNull(std::string_view name) const { return IsNull(FieldIndex(name)); }
    std::string Text(std::string_view name) const { return Text(FieldIndex(name)); }
    std::wstring WideText(std::string_view name) const { return WideText(FieldIndex(name)); }
    std::int32_t Int(std::string_view name) const { return Int(FieldIndex(name)); }
    double Double(std::string_view name) const { return Double(FieldIndex(name)); }

private:
    friend class Command;
    explicit RecordSet(std::shared_ptr<detail::Statement> statement);
    void Step();
    bool HasField(int field) const;

    std::shared_ptr<detail::Statement> statement_;
    int columns_ = 0;
    bool hasRow_ = false;
    bool failed_ = false;
};

class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the file; false with LastError when it is missing (read-only), unreadable or not a database.
    bool Open(const std::filesystem::path& file, OpenMode mode);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    // Prepares one statement of fixed text; values go in through the command's Bind calls. An invalid
    // command (see LastError) when the text does not prepare, for instance a missing table or column.
    Command Prepare(std::string_view sql);

    // Runs a script of fixed statements (a schema, a test fixture) that carries no outside values.
    bool ExecuteScript(const std::string& sql);

    // The row id that the last successful insert on this connection gave its row.
    std::int64_t LastInsertId() const;

    const std::string& LastError() const { return lastError_; }

private:
    sqlite3* db_ = nullptr;
    std::string lastError_;
};

} // namespace plat::db
