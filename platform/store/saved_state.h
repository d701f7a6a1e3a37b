#pragma once
// The saved-state store: everything the game remembers between runs, as typed values under string
// keys, kept in one SQLite table and mirrored in memory so that reads cost a hash lookup.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace hs {

class SavedState {
  public:
    /// Opens (or creates, with its folders) the store at `path`; never fails. A damaged or
    /// unusable regular file is renamed to `<path>.damaged-<unix seconds>` with one warning in the
    /// log and the store starts empty; a path that is no regular file (a folder, a device, a pipe,
    /// a link to nothing) is left untouched, and then, as when renaming is impossible, the store
    /// lives in memory for this run, with one warning. ":memory:" gives an in-memory store.
    static std::unique_ptr<SavedState> open(const std::string& path);
    /// `saved_state.sqlite` in the user's data folder (userFolders::data(): XDG, else under
    /// `$HOME/.local/share`, else the platform's folder), else under the account's home.
    static std::string defaultPath();

    ~SavedState();
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

    /// The stored integer, or `def` when the key is missing or holds another type.
    int getInt(std::string_view key, int def = 0) const;
    /// The stored float, bit-exact as written, or `def` when missing or of another type.
    float getFloat(std::string_view key, float def = 0.0f) const;
    /// The stored string, or `def` when missing or of another type.
    std::string getString(std::string_view key, std::string_view def = "") const;
    /// One stored value: type 'i' (in i), 'f' (in f) or 's' (in s).
    struct Item {
        std::string key;
        char type = 'i';
        int32_t i = 0;
        float f = 0.0f;
        std::string s;
    };
    /// Everything stored, sorted by key (what a recording keeps as the store's starting contents).
    std::vector<Item> items() const;

    /// Whether the key holds a value of any type.
    bool hasKey(std::string_view key) const;

    /// Visible to reads at once and committed before it returns; a key that held another type
    /// takes the new one.
    void setInt(std::string_view key, int value);
    /// As setInt; the float reads back bit-exact (NaN and -0 included).
    void setFloat(std::string_view key, float value);
    /// As setInt.
    void setString(std::string_view key, std::string_view value);
    /// Removes every key, in memory and on disk.
    void deleteAll();
    /// Retries any write that failed and moves every committed write into the database file itself,
    /// so that it survives a power loss too.
    void flush();

    /// The file behind the store; empty for an in-memory one.
    const std::string& path() const { return path_; }

  private:
    using Value = std::variant<int32_t, float, std::string>;
    struct Entry {
        Value value;
        // False after a failed write, so that writing the same value again retries it.
        bool stored = false;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>{}(s);
        }
    };
    // Transparent lookups: reading a key never builds a std::string.
    using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

    SavedState() = default;
    static std::unique_ptr<SavedState> tryOpen(const std::string& path, std::string& problem,
                                               bool& busy);
    static std::unique_ptr<SavedState> openInMemory();
    bool setUp(std::string& problem, bool& busy);
    bool loadRows(std::string& problem);
    void write(std::string_view key, int type, int64_t number, std::string_view text);
    bool storeRow(std::string_view key, int type, int64_t number, std::string_view text);
    bool storeEntry(const std::string& key, const Entry& entry);
    void noteWrite(bool ok);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    std::string path_;
    Map values_;
    bool failing_ = false;
};

/// The store game code reads and writes: the one set last, else a lazily made in-memory store.
SavedState& prefs();
/// Makes `store` the current one (not owned); nullptr goes back to the in-memory fallback.
void setCurrentPrefs(SavedState* store);

}  // namespace hs
