/*
 * Wraps SQLite in a connection, a command and a record set. Connection::Open gets a handle on
 * which Prepare compiles statements; a Command binds values and then either runs to the end with
 * Run or hands its statement to a RecordSet through Execute, which steps row by row. Command and
 * RecordSet share one Statement by shared_ptr, so it is finalised when the last of them goes, and
 * they share its position and last error too. Failures come back as false, an empty Command or a
 * RecordSet without a row, with the text kept as the last error.
 */
#include "platform/db/Database.h"

#include <sqlite3.h>
#include <strings.h>

namespace plat::db {
namespace detail {

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    std::string lastError;
    ~Statement() { sqlite3_finalize(stmt); }

    // Copies the text at once, as SQLite may overwrite its own buffer at a later call. Needs a
    // non-null stmt, which Prepare ensures.
    void NoteError() { lastError = sqlite3_errmsg(sqlite3_db_handle(stmt)); }
};

} // namespace detail

namespace {

const std::string kNoError;

} // namespace

// Command

void Command::Rewind() {
    // Parameters can only be bound to a statement that is not part-way through its rows.
    if (statement_) sqlite3_reset(statement_->stmt);
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may end after this call. A view whose
// data pointer is null binds as null, not as empty text.
Command& Command::BindText(int index, std::string_view value) {
    Rewind();
    if (statement_ &&
        sqlite3_bind_text(statement_->stmt, index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
        statement_->NoteError();
    return *this;
}

Command& Command::BindInt(int index, std::int64_t value) {
    Rewind();
    if (statement_ && sqlite3_bind_int64(statement_->stmt, index, value) != SQLITE_OK) statement_->NoteError();
    return *this;
}

Command& Command::BindDouble(int index, double value) {
    Rewind();
    // A NaN binds as null, so a comparison with it matches no row.
    if (statement_ && sqlite3_bind_double(statement_->stmt, index, value) != SQLITE_OK) statement_->NoteError();
    return *this;
}

Command& Command::BindNull(int index) {
    Rewind();
    if (statement_ && sqlite3_bind_null(statement_->stmt, index) != SQLITE_OK) statement_->NoteError();
    return *this;
}

RecordSet Command::Execute() {
    if (!statement_) return RecordSet();
    // Bindings are kept here, unlike after Run. The statement has one cursor, so executing or
    // binding again moves it under a RecordSet still in use: finish with that one first.
    sqlite3_reset(statement_->stmt);
    return RecordSet(statement_);
}

bool Command::Run() {
    if (!statement_) return false;
    sqlite3_reset(statement_->stmt);
    int rc;
    while ((rc = sqlite3_step(statement_->stmt)) == SQLITE_ROW) {
    }
    const bool ok = rc == SQLITE_DONE;
    if (!ok) statement_->NoteError();
    sqlite3_reset(statement_->stmt);
    // After Run the parameters are null again, so the next use has to bind them all anew.
    sqlite3_clear_bindings(statement_->stmt);
    return ok;
}

const std::string& Command::LastError() const { return statement_ ? statement_->lastError : kNoError; }

// RecordSet

RecordSet::RecordSet(std::shared_ptr<detail::Statement> statement)
    : statement_(std::move(statement)), columns_(statement_ ? sqlite3_column_count(statement_->stmt) : 0) {
    // The first row is fetched here, so a caller can read it before its first MoveNext.
    Step();
}

void RecordSet::Step() {
    hasRow_ = false;
    if (!statement_ || failed_) return;
    const int rc = sqlite3_step(statement_->stmt);
    if (rc == SQLITE_ROW) {
        hasRow_ = true;
    } else if (rc != SQLITE_DONE) {
        failed_ = true;
        statement_->NoteError();
    }
}

void RecordSet::MoveNext() {
    // Stepping a finished statement would make SQLite start the query over, so nothing happens
    // once there is no row.
    if (hasRow_) Step();
}

int RecordSet::FieldCount() const { return columns_; }

int RecordSet::FieldIndex(std::string_view name) const {
    const int count = FieldCount();
    for (int i = 0; i < count; ++i) {
        const char* column = sqlite3_column_name(statement_->stmt, i);
        // The column name ends in a zero and the view need not, so the lengths are compared first.
        // With duplicate names the first column wins; the -1 for no match makes the readers return
        // their empty values.
        if (column && std::string_view(column).size() == name.size() &&
            strncasecmp(column, name.data(), name.size()) == 0)
            return i;
    }
    return -1;
}

bool RecordSet::HasField(int field) const { return hasRow_ && field >= 0 && field < FieldCount(); }

// A missing field or no current row counts as null. Ask before reading the value as another type,
// because SQLite leaves the column type undefined after a conversion.
bool RecordSet::IsNull(int field) const {
    return !HasField(field) || sqlite3_column_type(statement_->stmt, field) == SQLITE_NULL;
}

std::string RecordSet::Text(int field) const { return std::string(TextView(field)); }

// SQLite reads a null as 0 or no text: only a missing field needs a test of its own.
std::string_view RecordSet::TextView(int field) const {
    if (!HasField(field)) return {};
    // Text first, then the size: the first call may convert the value, and the size must be that
    // of the converted text. The view lasts until the next step, reset or conversion of the
    // column.
    const auto* text = sqlite3_column_text(statement_->stmt, field);
    const int size = sqlite3_column_bytes(statement_->stmt, field);
    return text ? std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
                : std::string_view();
}

std::wstring RecordSet::WideText(int field) const {
    const std::string_view narrow = TextView(field);
    std::wstring wide;
    wide.reserve(narrow.size());
    // Each byte becomes one character: 0xE9 turns into 0x00E9. Without the unsigned step a signed
    // char would extend its sign.
    for (char c : narrow) wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return wide;
}

std::int32_t RecordSet::Int(int field) const { return static_cast<std::int32_t>(Int64(field)); }

std::int64_t RecordSet::Int64(int field) const {
    return HasField(field) ? sqlite3_column_int64(statement_->stmt, field) : 0;
}

double RecordSet::Double(int field) const { return HasField(field) ? sqlite3_column_double(statement_->stmt, field) : 0.0; }

// Connection

Connection::~Connection() { Close(); }

Connection::Connection(Connection&& other) noexcept : db_(other.db_), lastError_(std::move(other.lastError_)) {
    other.db_ = nullptr;
}

Connection& Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        Close();
        db_ = other.db_;
        lastError_ = std::move(other.lastError_);
        other.db_ = nullptr;
    }
    return *this;
}

bool Connection::Open(const std::filesystem::path& file, OpenMode mode) {
    Close();
    lastError_.clear();
    const int flags = SQLITE_OPEN_NOMUTEX | (mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY
                                                                         : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        lastError_ = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close_v2(db);
        return false;
    }
    // The file header is only read at the first statement: read the schema now so that a file that is
    // not a database fails here rather than at some later selection.
    sqlite3_stmt* probe = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &probe, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(probe);
    // The count gives one row even for an empty database, so any other result means the file could
    // not be read.
    if (rc != SQLITE_ROW) {
        lastError_ = sqlite3_errmsg(db);
        sqlite3_finalize(probe);
        sqlite3_close_v2(db);
        return false;
    }
    sqlite3_finalize(probe);
    // A read-only file is mapped rather than read: the area selections touch many pages at each
    // load, and copying them through the library's own page cache cost a third of a load.
    if (mode == OpenMode::ReadOnly) sqlite3_exec(db, "PRAGMA mmap_size = 268435456", nullptr, nullptr, nullptr);
    db_ = db;
    return true;
}

void Connection::Close() {
    // close_v2 defers the close until record sets still held by callers are gone.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

Command Connection::Prepare(std::string_view sql) {
    if (!db_) {
        lastError_ = "database not open";
        return Command();
    }
    sqlite3_stmt* stmt = nullptr;
    // Text with no statement in it compiles without an error but yields a null stmt, which is
    // refused here.
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK || !stmt) {
        lastError_ = sqlite3_errmsg(db_);
        sqlite3_finalize(stmt);
        return Command();
    }
    auto statement = std::make_shared<detail::Statement>();
    statement->stmt = stmt;
    return Command(std::move(statement));
}

std::int64_t Connection::LastInsertId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

bool Connection::ExecuteScript(const std::string& sql) {
    if (!db_) {
        lastError_ = "database not open";
        return false;
    }
    char* message = nullptr;
    // Runs the statements in turn and stops at the first failure; those before it stay done unless
    // a transaction is open.
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        lastError_ = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        return false;
    }
    return true;
}

} // namespace plat::db
