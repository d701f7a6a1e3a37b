/*
 * Keeps typed values in a hash map that answers reads, with a SQLite table behind it that receives
 * each changed value. Opening tries the file, sets it aside if it is damaged and tries again, and
 * falls back to a database in memory when the file cannot be used. Setup checks whose file it is
 * before changing it, then loads the rows into the map. A write goes to the table first and then
 * to the map, and a value that failed to reach the table is marked so that a later write or flush
 * tries it again. One flag shared by writes and deletion keeps repeated failures from filling the
 * log.
 */
#include "platform/store/saved_state.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/core/assert.h"
#include "platform/services/log.h"
#include "platform/services/user_folders.h"

namespace hs {
namespace fs = std::filesystem;

// setInt takes an int and the map holds an int32_t, so a wider int would lose its high bits on the
// way in.
static_assert(sizeof(int) == sizeof(int32_t), "saved integers are 32-bit");

namespace {

// Marks the file as ours, so that another program's database is recognised and set aside.
constexpr int kApplicationId = 0x48537376;

// Type codes of the table. Floats are stored as their 32-bit pattern in an INTEGER: a REAL would
// keep every finite float exactly, but SQLite turns NaN into NULL.
enum TypeCode : int { kInt = 1, kFloat = 2, kString = 3 };

// The value column has no declared type, so SQLite applies no conversion: the string "42" stays
// text and an integer stays an integer. loadRows relies on this when it compares the storage class
// with the type code.
constexpr const char* kCreateTable =
    "CREATE TABLE saved_values ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL CHECK (type IN (1, 2, 3)),"
    " value NOT NULL"
    ") WITHOUT ROWID";

// Extended result codes carry the primary code in their low byte, for example SQLITE_BUSY_SNAPSHOT
// is 517 and 517 & 0xff is 5, SQLITE_BUSY. Without the mask such a code would pass for damage and
// open() would rename a file that is in use.
bool isBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Runs a statement that yields at most one interesting row and hands over its first column.
bool queryOne(sqlite3* db, const char* sql, int64_t* number, std::string* text) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return false;
    const int rc = sqlite3_step(stmt);
    // With no row the outputs keep the values the caller gave them, and the call still succeeds.
    // setUp depends on that: a missing saved_values table leaves its kind string empty, which then
    // fails the comparison with "table".
    if (rc == SQLITE_ROW) {
        if (number) *number = sqlite3_column_int64(stmt, 0);
        if (text) {
            // A NULL column gives a null pointer and zero bytes, which becomes an empty string.
            // The text is fetched before its byte count, because fetching it may convert the value
            // and change its length.
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            text->assign(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Compares in the form the table stores, so the type must agree as well as the value: integer 1
// does not match float 1.0, whose number here is its bit pattern 1065353216.
bool matches(const std::variant<int32_t, float, std::string>& v, int type, int64_t number,
             std::string_view text) {
    switch (type) {
        case kInt:
            return v.index() == 0 && std::get<0>(v) == number;
        // Bits, not ==: -0 and 0 differ, and NaN must not be rewritten on every call.
        case kFloat:
            return v.index() == 1 && std::bit_cast<uint32_t>(std::get<1>(v)) == number;
        default:
            return v.index() == 2 && std::get<2>(v) == text;
    }
}

// The reverse of the encoding done by the setters. The number must already fit the type, since the
// casts do not check it; loadRows tests the range before it calls this.
void assign(std::variant<int32_t, float, std::string>& v, int type, int64_t number,
            std::string_view text) {
    switch (type) {
        case kInt:
            v.emplace<0>(static_cast<int32_t>(number));
            break;
        case kFloat:
            v.emplace<1>(std::bit_cast<float>(static_cast<uint32_t>(number)));
            break;
        default:
            if (v.index() == 2)
                std::get<2>(v).assign(text);  // keeps the string's buffer
            else
                v.emplace<2>(text);
    }
}

// What a store path is when a store cannot live there; empty for a regular file (or a link to
// one) and for a missing path, which is created. Anything else (a device, a pipe, a folder, a link
// to nothing) is never opened, written or renamed: the game would destroy something not its own.
std::string unusableKind(const std::string& path, bool followLink) {
    std::error_code ec;
    const fs::file_status own = fs::symlink_status(path, ec);
    // A status of none means the path could not be examined. It is let through so that the attempt
    // to open it reports the actual reason.
    if (own.type() == fs::file_type::not_found || own.type() == fs::file_type::none) return {};
    fs::file_status target = own;
    if (own.type() == fs::file_type::symlink) {
        // The store itself may be a link to a regular file, but the side files may not be links at
        // all.
        if (!followLink) return "a link";
        target = fs::status(path, ec);
        if (target.type() == fs::file_type::not_found) return "a link to nothing";
    }
    switch (target.type()) {
        case fs::file_type::regular: return {};
        case fs::file_type::directory: return "a folder";
        case fs::file_type::character: return "a character device";
        case fs::file_type::block: return "a block device";
        case fs::file_type::fifo: return "a named pipe";
        case fs::file_type::socket: return "a socket";
        default: return ec ? std::string() : "not a regular file";  // unreadable: opening says why
    }
}

// The write-ahead log and its index sit beside the store and are opened and renamed with it.
constexpr const char* kSideFiles[] = {"-wal", "-shm"};

// Renames the damaged file (and its write-ahead log, which belongs to it and must not be replayed
// into the fresh store) to the first free `<path>.damaged-<seconds>[-n]`. Only regular files move.
bool moveAside(const std::string& path, std::string& target, std::string& problem) {
    std::error_code ec;
    // The link itself is examined here, not what it points to. A store reached through a link to a
    // regular file can therefore be opened, but when damaged it stays where it is and open() turns
    // to memory.
    if (!fs::is_regular_file(fs::symlink_status(path, ec))) {
        problem = "it is not a regular file";
        return false;
    }
    const std::string base = path + ".damaged-" + std::to_string(std::time(nullptr));
    target = base;
    // For a path "s" at second 1000 the names tried are "s.damaged-1000", "s.damaged-1000-1",
    // "s.damaged-1000-2" and so on. A link to nothing also counts as taken, because a rename would
    // replace it.
    for (int n = 1; fs::exists(fs::symlink_status(target, ec)); ++n)
        target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) {
        problem = ec.message();
        return false;
    }
    for (const char* suffix : kSideFiles) {
        // The suffix goes after the new name, as in "s.damaged-1000-wal", so that SQLite still
        // finds the log beside the renamed database.
        const std::string side = path + suffix;
        if (fs::is_regular_file(fs::symlink_status(side, ec))) fs::rename(side, target + suffix, ec);
    }
    return true;
}

// Not owned. While it is null, prefs() answers with its own in-memory store.
SavedState* g_current = nullptr;

}  // namespace

std::unique_ptr<SavedState> SavedState::open(const std::string& path) {
    // This must come before the path checks, which would take the name for a file in the working
    // directory.
    if (path == ":memory:") return openInMemory();

    std::error_code ec;
    const fs::path file(path);
    // A bare file name has no parent, so there is no folder to make. A folder that already exists
    // is not an error.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        log::warn("saved state {}: cannot create its folder ({}); keeping it in memory this run",
                  path, ec.message());
        return openInMemory();
    }

    if (std::string kind = unusableKind(path, true); !kind.empty()) {
        log::warn("saved state {} is {}, not a file; keeping the store in memory this run", path,
                  kind);
        return openInMemory();
    }
    // SQLite would open these by name together with the store, so they are checked before the
    // first attempt to open it.
    for (const char* suffix : kSideFiles) {
        const std::string side = path + suffix;
        if (std::string kind = unusableKind(side, false); !kind.empty()) {
            log::warn("saved state {}: {} is {}, not a file; keeping the store in memory this run",
                      path, side, kind);
            return openInMemory();
        }
    }

    std::string problem;
    bool busy = false;
    if (auto store = tryOpen(path, problem, busy)) return store;
    // A locked file may be perfectly sound and in use by another process, so it must not be
    // renamed. This test has to stay ahead of moveAside.
    if (busy) {
        log::warn("saved state {} is in use ({}); keeping it in memory this run", path, problem);
        return openInMemory();
    }
    // With no file at the path there is nothing to set aside; the open failed because it could not
    // be made, for instance in a folder without write permission.
    if (!fs::exists(fs::symlink_status(file, ec))) {
        log::warn("saved state {} cannot be created ({}); keeping it in memory this run", path,
                  problem);
        return openInMemory();
    }

    std::string target, moveProblem;
    if (!moveAside(path, target, moveProblem)) {
        log::warn(
            "saved state {} is unusable ({}) and cannot be moved aside ({}); keeping it in memory "
            "this run",
            path, problem, moveProblem);
        return openInMemory();
    }
    std::string again;
    // The path is free now, so this attempt creates a new store. The first attempt's connection
    // was already closed when tryOpen returned null, so it does not hold the renamed file.
    if (auto store = tryOpen(path, again, busy)) {
        log::warn("saved state {} was unusable ({}); moved it to {} and starting from defaults",
                  path, problem, target);
        return store;
    }
    log::warn(
        "saved state {} was unusable ({}); moved it to {}, but a new one cannot be made there "
        "({}); keeping it in memory this run",
        path, problem, target, again);
    return openInMemory();
}

std::unique_ptr<SavedState> SavedState::openInMemory() {
    std::string problem;
    bool busy = false;
    auto store = tryOpen(":memory:", problem, busy);
    HS_ASSERT(store, "an in-memory SQLite database always opens");
    // An empty path is what marks a store as living in memory: flush() uses it to skip the
    // checkpoint.
    store->path_.clear();
    return store;
}

std::unique_ptr<SavedState> SavedState::tryOpen(const std::string& path, std::string& problem,
                                                bool& busy) {
    // The object owns the connection from the start, so each early return below closes it, along
    // with the statements prepared so far, through the destructor.
    std::unique_ptr<SavedState> store(new SavedState);
    store->path_ = path;
    const int rc = sqlite3_open_v2(path.c_str(), &store->db_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails, and that connection
        // holds the more exact message. It is null when there was no memory for one, which leaves
        // just the text for the code.
        problem = store->db_ ? sqlite3_errmsg(store->db_) : sqlite3_errstr(rc);
        busy = isBusy(rc);
        return nullptr;
    }
    if (!store->setUp(problem, busy)) return nullptr;
    return store;
}

bool SavedState::setUp(std::string& problem, bool& busy) {
    sqlite3_extended_result_codes(db_, 1);
    // A locked database is retried for up to two seconds before a call gives up as busy, so
    // opening or writing can block the caller that long.
    sqlite3_busy_timeout(db_, 2000);
    // Call this straight after the failing step: SQLite keeps the error of the latest call on the
    // connection, and another call would replace it.
    auto failed = [&] {
        problem = sqlite3_errmsg(db_);
        busy = isBusy(sqlite3_errcode(db_));
        return false;
    };

    // Look before changing anything, so that a file that is not ours is set aside untouched.
    int64_t objects = 0, appId = 0;
    if (!queryOne(db_, "SELECT count(*) FROM sqlite_master", &objects, nullptr)) return failed();
    if (!queryOne(db_, "PRAGMA application_id", &appId, nullptr)) return failed();

    // A new or empty file has no objects and an application id of 0. No objects but a foreign id,
    // or an id of 0 with tables present, goes to the other branch and is refused.
    if (objects == 0 && (appId == 0 || appId == kApplicationId)) {
        // The journal mode cannot be switched to WAL inside a transaction, so this runs before the
        // BEGIN below.
        if (!exec(db_, "PRAGMA journal_mode=WAL")) return failed();
        // One transaction, so that a kill leaves either a fresh file or a complete empty store.
        const std::string create =
            "BEGIN; PRAGMA application_id=" + std::to_string(kApplicationId) + "; " + kCreateTable +
            "; COMMIT;";
        // If a statement fails after BEGIN, the transaction stays open until tryOpen drops the
        // store; closing the connection then rolls it back.
        if (!exec(db_, create.c_str())) return failed();
    } else {
        if (appId != kApplicationId) {
            problem = "not a saved-state database: it holds another program's tables";
            return false;
        }
        std::string kind;
        if (!queryOne(db_, "SELECT type FROM sqlite_master WHERE name = 'saved_values'", nullptr,
                      &kind))
            return failed();
        std::string columns;
        // The names are joined in column order, so the same columns in another order are refused
        // too. A missing table gives NULL, read as an empty string.
        if (!queryOne(db_,
                      "SELECT group_concat(name, ',') FROM "
                      "(SELECT name FROM pragma_table_info('saved_values') ORDER BY cid)",
                      nullptr, &columns))
            return failed();
        if (kind != "table" || columns != "key,type,value") {
            problem = "wrong schema: no table saved_values(key, type, value)";
            return false;
        }
        std::string check;
        // The check reads through the database and stops at the first problem. Its single row is
        // "ok" for a sound file, otherwise the text that goes into the warning.
        if (!queryOne(db_, "PRAGMA integrity_check(1)", nullptr, &check)) return failed();
        if (check != "ok") {
            problem = "failed integrity check: " + check;
            return false;
        }
        // Switching the mode can write to the file, so it waits until the owner, the schema and
        // the integrity have been checked.
        if (!exec(db_, "PRAGMA journal_mode=WAL")) return failed();
    }
    // With WAL, NORMAL makes every commit safe from a killed process; flush() covers power loss.
    if (!exec(db_, "PRAGMA synchronous=NORMAL")) return failed();

    // Both statements live as long as the store and are reset after each run, hence the persistent
    // hint. They name saved_values, so they can be prepared only once the table exists.
    if (sqlite3_prepare_v3(db_,
                           "INSERT OR REPLACE INTO saved_values (key, type, value) "
                           "VALUES (?1, ?2, ?3)",
                           -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, "DELETE FROM saved_values", -1, SQLITE_PREPARE_PERSISTENT, &clear_,
                           nullptr) != SQLITE_OK)
        return failed();
    return loadRows(problem);
}

// Fills the map from the table. A single row whose value does not fit its type code fails the
// whole load, and open() then sets the file aside instead of dropping that key.
bool SavedState::loadRows(std::string& problem) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM saved_values", -1, &stmt, nullptr) !=
        SQLITE_OK) {
        problem = sqlite3_errmsg(db_);
        return false;
    }
    int rc = SQLITE_DONE;
    bool good = true;
    while (good && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        const int type = sqlite3_column_int(stmt, 1);
        // The storage class is read before the value, because fetching a value as another type may
        // convert it, after which SQLite no longer defines this answer.
        const int storage = sqlite3_column_type(stmt, 2);
        const int64_t number = sqlite3_column_int64(stmt, 2);
        // Marked as stored because it came from the table, so writing the same value again costs
        // no transaction.
        Entry entry{Value{}, true};
        // The table's own check covers the type code but not the range. A row of type 1 holding
        // 2147483648 is one above the largest int32_t and is rejected here rather than cut down by
        // the cast in assign.
        if (type == kInt && storage == SQLITE_INTEGER && number >= INT32_MIN &&
            number <= INT32_MAX) {
            // Float patterns are unsigned: -0.0f is 0x80000000, or 2147483648, which is valid here
            // though it would be too large for an integer row.
            assign(entry.value, kInt, number, {});
        } else if (type == kFloat && storage == SQLITE_INTEGER && number >= 0 &&
                   number <= UINT32_MAX) {
            assign(entry.value, kFloat, number, {});
        } else if (type == kString && storage == SQLITE_TEXT) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
            assign(
                entry.value, kString, 0,
                std::string_view(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 2))));
        } else {
            problem = "the value of key '" + key + "' does not match its type";
            good = false;
            break;
        }
        values_.insert_or_assign(std::move(key), std::move(entry));
    }
    // The loop also ends when a step fails, so anything but SQLITE_DONE means that rows may be
    // missing. The message is taken before the statement is finalized.
    if (good && rc != SQLITE_DONE) {
        problem = sqlite3_errmsg(db_);
        good = false;
    }
    sqlite3_finalize(stmt);
    return good;
}

// Statements go before the connection, since sqlite3_close refuses to close while one is left.
// Finalizing null does nothing, which covers a store whose setup stopped early.
SavedState::~SavedState() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(clear_);
    // The last connection to close checkpoints the write-ahead log into the file.
    if (db_) sqlite3_close(db_);
}

// The variant index stands for the type: 0 integer, 1 float, 2 string. A float 3.0 under the key
// gives `def`, not 3.
int SavedState::getInt(std::string_view key, int def) const {
    const auto it = values_.find(key);
    if (it == values_.end() || it->second.value.index() != 0) return def;
    return std::get<0>(it->second.value);
}

float SavedState::getFloat(std::string_view key, float def) const {
    const auto it = values_.find(key);
    if (it == values_.end() || it->second.value.index() != 1) return def;
    return std::get<1>(it->second.value);
}

// Returns a copy, so the result stays valid when the key is later overwritten or deleted.
std::string SavedState::getString(std::string_view key, std::string_view def) const {
    const auto it = values_.find(key);
    if (it == values_.end() || it->second.value.index() != 2) return std::string(def);
    return std::get<2>(it->second.value);
}

std::vector<SavedState::Item> SavedState::items() const {
    std::vector<Item> out;
    out.reserve(values_.size());
    for (const auto& [key, entry] : values_) {
        Item it;
        it.key = key;
        // Item starts out as type 'i', so the integer case sets the number alone.
        if (const auto* i = std::get_if<int32_t>(&entry.value)) it.i = *i;
        else if (const auto* f = std::get_if<float>(&entry.value)) it.type = 'f', it.f = *f;
        else it.type = 's', it.s = std::get<std::string>(entry.value);
        out.push_back(std::move(it));
    }
    // The hash map has no defined order; sorting gives the same list for the same contents.
    std::sort(out.begin(), out.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
    return out;
}

bool SavedState::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void SavedState::setInt(std::string_view key, int value) {
    write(key, kInt, value, {});
}

void SavedState::setFloat(std::string_view key, float value) {
    // The pattern is widened from unsigned, so it stays between 0 and 4294967295, the range
    // loadRows accepts.
    write(key, kFloat, std::bit_cast<uint32_t>(value), {});
}

void SavedState::setString(std::string_view key, std::string_view value) {
    write(key, kString, 0, value);
}

void SavedState::write(std::string_view key, int type, int64_t number, std::string_view text) {
    auto it = values_.find(key);
    // The shop rewrites every skin on each save; unchanged values need no transaction.
    if (it != values_.end() && it->second.stored && matches(it->second.value, type, number, text))
        return;
    // storeRow does not touch the map, so the iterator found above is still good afterwards.
    const bool ok = storeRow(key, type, number, text);
    if (it == values_.end()) it = values_.try_emplace(std::string(key)).first;
    assign(it->second.value, type, number, text);
    // After a failure the new value is still what reads return; the false mark gets it past the
    // shortcut above next time and lets flush() find it.
    it->second.stored = ok;
}

bool SavedState::storeRow(std::string_view key, int type, int64_t number, std::string_view text) {
    // Autocommit: each write is its own transaction, in the log before this returns.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, type);
    if (type == kString)
        sqlite3_bind_text(upsert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    else
        sqlite3_bind_int64(upsert_, 3, number);
    // The key and text are bound without a copy and must stay alive through this step. The error
    // text is read before the reset, and clearing the bindings then drops the pointers into the
    // caller's memory.
    const bool ok = sqlite3_step(upsert_) == SQLITE_DONE;
    if (!ok && !failing_)
        log::error("saved state {}: cannot write key '{}' ({})", path_, key, sqlite3_errmsg(db_));
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    noteWrite(ok);
    return ok;
}

// Turns a value from the map back into the type code and number that the setters pass, so that
// flush() can repeat a failed write.
bool SavedState::storeEntry(const std::string& key, const Entry& entry) {
    const Value& v = entry.value;
    switch (v.index()) {
        case 0:
            return storeRow(key, kInt, std::get<0>(v), {});
        case 1:
            return storeRow(key, kFloat, std::bit_cast<uint32_t>(std::get<1>(v)), {});
        default:
            return storeRow(key, kString, 0, std::get<2>(v));
    }
}

void SavedState::noteWrite(bool ok) {
    // One line when writing starts failing and one when it recovers, not one per write.
    if (ok && failing_) log::info("saved state {}: writing works again", path_);
    // Callers log a failure while this flag is still false, so they must call noteWrite after
    // that. For the results fail, fail, ok, the log gets one error at the first and one recovery
    // line at the last.
    failing_ = !ok;
}

// The map is emptied first, so reads give their defaults from then on. Deletion shares the failure
// flag with storeRow.
void SavedState::deleteAll() {
    values_.clear();
    const bool ok = sqlite3_step(clear_) == SQLITE_DONE;
    if (!ok && !failing_)
        log::error("saved state {}: cannot delete the keys ({})", path_, sqlite3_errmsg(db_));
    sqlite3_reset(clear_);
    noteWrite(ok);
}

void SavedState::flush() {
    // Failed writes are retried before the checkpoint, so that those which now succeed are moved
    // into the file with the rest.
    for (auto& [key, entry] : values_)
        if (!entry.stored) entry.stored = storeEntry(key, entry);
    // A store in memory has no file to move the log into, but its failed writes have been retried
    // by now.
    if (path_.empty()) return;
    const int rc =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK)
        log::error("saved state {}: cannot write the log into the file ({})", path_,
                   sqlite3_errmsg(db_));
}

std::string SavedState::defaultPath() {
    std::string base = userFolders::data();
    if (base.empty()) {
        // No XDG folder, no home and no folder from the platform: the account's home, else here.
        const passwd* pw = getpwuid(getuid());
        // If the account has no entry either, the path starts with "." and so depends on the
        // working directory.
        base = std::string(pw && pw->pw_dir ? pw->pw_dir : ".") + "/.local/share/homestead";
    }
    return base + "/saved_state.sqlite";
}

SavedState& prefs() {
    if (g_current) return *g_current;
    // Made at the first call that finds no current store and kept until the program ends. Values
    // written to it are still there when the current store is later set back to null, but they do
    // not outlive the run.
    static const std::unique_ptr<SavedState> fallback = SavedState::open(":memory:");
    return *fallback;
}

// The pointer is kept as it is, so the caller must set another store or nullptr before destroying
// this one.
void setCurrentPrefs(SavedState* store) {
    g_current = store;
}

}  // namespace hs
