/*
 * Checks the key and value store that keeps the player's saved state in an SQLite file. Values are
 * written, the store is closed by leaving a block, and a second store on the same path shows what
 * really reached the disk. Other tests put damaged files, devices, pipes and links at the path and
 * check that the store still works, that nothing is lost and that at most one warning is logged.
 * The file tests each use a folder of their own, which is removed afterwards.
 */
#include "platform/store/saved_state.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/services/log.h"
#include "tests/platform/services/scoped_env.h"

namespace hs {
namespace {
namespace fs = std::filesystem;

// Gives an empty string for a file that cannot be opened.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Creates the database if the path is free, which the damage cases rely on. A failed ASSERT leaves
// only this helper, not the test that called it.
void runSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Names in `dir` that start with `prefix`.
std::vector<std::string> entriesStartingWith(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        // rfind with position 0 can match only at the very start, so this means "starts with".
        if (name.rfind(prefix, 0) == 0) found.push_back(name);
    }
    return found;
}

class SavedStateFile : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "hs_store_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // Only the folder exists at this point; each test decides what the path holds.
        path_ = dir_ + "/saved_state.sqlite";
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string dir_;
    std::string path_;
};

TEST(SavedState, each_type_reads_back_and_a_missing_key_or_another_type_gives_the_default) {
    // SQLite's name for a database in memory, so no file is involved.
    auto store = SavedState::open(":memory:");
    store->setInt("sl", 3);
    store->setFloat("sens0", 0.083333336f);
    store->setString("Language", "Russian");

    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
        bool exists;
    };
    // Each row expects the stored value for its own type and the caller's default for the other
    // two: "sl" holds the int 3, so as a float it gives -1.5 and as a string "none". hasKey
    // ignores the type.
    const Case cases[] = {
        {"sl", 3, -1.5f, "none", true},          {"sens0", 7, 0.083333336f, "none", true},
        {"Language", 7, -1.5f, "Russian", true}, {"money", 7, -1.5f, "none", false},
        {"SL", 7, -1.5f, "none", false},  // keys are compared exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store->getInt(c.key, 7), c.asInt);
        EXPECT_EQ(store->getFloat(c.key, -1.5f), c.asFloat);
        EXPECT_EQ(store->getString(c.key, "none"), c.asString);
        EXPECT_EQ(store->hasKey(c.key), c.exists);
    }
    // Without a default the answers are 0, 0.0 and the empty string.
    EXPECT_EQ(store->getInt("money"), 0);
    EXPECT_EQ(store->getFloat("zhazhda"), 0.0f);
    EXPECT_EQ(store->getString("Language2"), "");
}

TEST_F(SavedStateFile, a_key_written_with_another_type_takes_the_new_type_for_good) {
    {
        auto store = SavedState::open(path_);
        store->setInt("quality", 2);
        // A key holds one value of one type, so this write removes the int and the next getInt
        // falls back to its default.
        store->setString("quality", "high");
        EXPECT_EQ(store->getInt("quality", -1), -1);
        EXPECT_EQ(store->getString("quality"), "high");
        store->setFloat("quality", 0.5f);
        EXPECT_EQ(store->getString("quality", "gone"), "gone");
    }
    // The first store was closed with its block, so these answers come from the file. Only the
    // last of the three writes, the float, may have survived.
    auto store = SavedState::open(path_);
    EXPECT_EQ(store->getInt("quality", -1), -1);
    EXPECT_EQ(store->getString("quality", "gone"), "gone");
    EXPECT_EQ(store->getFloat("quality"), 0.5f);
}

TEST_F(SavedStateFile, values_come_back_bit_exact_after_closing_and_reopening) {
    // Values that a careless conversion would change: negative zero, the smallest denormal, the
    // largest float, an infinity and a NaN. SQLite turns a NaN bound as a plain real into NULL, so
    // that row fails if floats are simply stored as reals.
    const float floats[] = {
        0.083333336f, -0.0f,     1.4e-45f,
        FLT_MAX,      -INFINITY, std::bit_cast<float>(0x7fc01234u)};  // a NaN with a payload
    const int ints[] = {INT_MIN, -1, 0, INT_MAX};
    // The length is given because the text holds a NUL, at which a plain literal would end.
    const std::string strings[] = {"", "Русский", std::string("a\0b", 3), std::string(5000, 'x')};
    {
        auto store = SavedState::open(path_);
        for (size_t i = 0; i < std::size(floats); ++i)
            store->setFloat("f" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < std::size(ints); ++i)
            store->setInt("i" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < std::size(strings); ++i)
            store->setString("s" + std::to_string(i), strings[i]);
        store->setString(std::string("k\0ey", 4), "odd key");
    }
    log::Capture capture;
    auto store = SavedState::open(path_);
    // Reading the odd values back must not make the store take its own file for a damaged one.
    EXPECT_TRUE(capture.lines().empty());
    // Bits are compared because == calls 0.0 and -0.0 equal and a NaN unequal to itself. The
    // default 9.0 is not in the list, so a lost value shows up.
    for (size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(store->getFloat("f" + std::to_string(i), 9.0f)),
                  std::bit_cast<uint32_t>(floats[i]))
            << i;
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(store->getInt("i" + std::to_string(i), 9), ints[i]);
    for (size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(store->getString("s" + std::to_string(i), "?"), strings[i]);
    EXPECT_EQ(store->getString(std::string("k\0ey", 4)), "odd key");
    // The key "k\0ey" was stored whole; cut at its NUL it would have turned up as "k".
    EXPECT_FALSE(store->hasKey("k"));
}

TEST_F(SavedStateFile, delete_all_empties_the_store_in_memory_and_on_disk) {
    {
        auto store = SavedState::open(path_);
        store->setInt("money", 500);
        store->setString("Language", "English");
        store->setFloat("sens0", 0.7f);
        store->deleteAll();
        EXPECT_FALSE(store->hasKey("money"));
        EXPECT_EQ(store->getInt("money"), 0);
        EXPECT_EQ(store->getString("Language", "none"), "none");
        EXPECT_EQ(store->getFloat("sens0", 0.4f), 0.4f);
        store->setInt("sl", 1);
        // The same value again right after the wipe must still reach the disk.
        store->setInt("money", 500);
        store->deleteAll();
        // The value equals the one held before the wipe, so a store that skipped unchanged writes
        // by a stale copy would lose it. After reopening, money must be 500 and the other keys
        // gone.
        store->setInt("money", 500);
    }
    auto store = SavedState::open(path_);
    EXPECT_EQ(store->getInt("money"), 500);
    EXPECT_FALSE(store->hasKey("Language"));
    EXPECT_FALSE(store->hasKey("sl"));
}

TEST_F(SavedStateFile, flush_leaves_the_database_file_complete_on_its_own) {
    // Stays open until the end of the test: closing could move the log into the main file and hide
    // a flush that did nothing.
    auto store = SavedState::open(path_);
    store->setInt("money", 120);
    store->setString("Language", "Russian");
    store->flush();
    // A copy of the main file alone, without the write-ahead log, must hold the values.
    const std::string copy = dir_ + "/copy.sqlite";
    fs::copy_file(path_, copy);
    // Opened under a new name, so no log lies beside it and the values can only come from the
    // copied file.
    auto copied = SavedState::open(copy);
    EXPECT_EQ(copied->getInt("money"), 120);
    EXPECT_EQ(copied->getString("Language"), "Russian");
}

TEST_F(SavedStateFile, opening_creates_missing_folders) {
    // Three levels of folders, a, b and homestead, are missing when the store is opened.
    const std::string nested = dir_ + "/a/b/homestead/saved_state.sqlite";
    {
        log::Capture capture;
        auto store = SavedState::open(nested);
        EXPECT_TRUE(capture.lines().empty());
        EXPECT_EQ(store->path(), nested);
        store->setInt("score", 4);
    }
    EXPECT_EQ(SavedState::open(nested)->getInt("score"), 4);
}

struct Damage {
    const char* name;
    // Leaves a damaged file at the path and has to close whatever it opened there before it
    // returns.
    std::function<void(const std::string& path)> make;
    const char* problem;  // part of the warning that says what was wrong
};

TEST_F(SavedStateFile, a_damaged_file_is_moved_aside_with_one_warning_and_the_store_starts_empty) {
    const Damage damages[] = {
        {"garbage", [](const std::string& p) { writeBytes(p, std::string(3000, 'Z')); },
         "not a database"},
        {"truncated database",
         [](const std::string& p) {
             {
                 // The store is closed at the end of this block, before the file is cut. The 300
                 // values of 100 bytes make it many pages long, so half of it keeps a valid header
                 // but lacks pages.
                 auto store = SavedState::open(p);
                 for (int i = 0; i < 300; ++i)
                     store->setString("skinBuy" + std::to_string(i), std::string(100, 'v'));
             }
             fs::resize_file(p, fs::file_size(p) / 2);
         },
         "malformed"},
        {"another program's database",
         [](const std::string& p) {
             runSql(
                 p,
                 "CREATE TABLE scores(name TEXT, points INT); INSERT INTO scores VALUES('a', 1)");
         },
         "another program"},
        {"our file with the wrong columns",
         [](const std::string& p) {
             // The application_id gets the file past the check for another program's database, so
             // it is the columns that are refused.
             runSql(p, "PRAGMA application_id=1213428598; CREATE TABLE saved_values(key, value)");
         },
         "wrong schema"},
        {"a value that does not match its type",
         [](const std::string& p) {
             { SavedState::open(p)->setInt("money", 5); }
             // Header and table stay valid and a single value is wrong, so only a check of the
             // rows themselves can find it.
             runSql(p, "UPDATE saved_values SET value = 'five' WHERE key = 'money'");
         },
         "'money' does not match its type"},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        // Each case starts in an empty folder, or files set aside by an earlier one would be
        // counted below.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        d.make(path_);
        const bool wasFile = fs::is_regular_file(path_);
        // Kept from before the store opens the file, to prove later that the file set aside is the
        // same byte for byte.
        const std::string before = wasFile ? readBytes(path_) : "";

        {
            log::Capture capture;
            auto store = SavedState::open(path_);
            ASSERT_EQ(capture.lines().size(), 1u);
            const std::string& line = capture.lines()[0];
            EXPECT_NE(line.find(path_), std::string::npos) << line;
            EXPECT_NE(line.find(d.problem), std::string::npos) << line;
            EXPECT_FALSE(store->hasKey("money"));
            EXPECT_FALSE(store->hasKey("skinBuy0"));
            // Goes into the fresh file that took the damaged one's place; the last step of the
            // loop reads it back.
            store->setInt("money", 42);
        }

        const auto aside = entriesStartingWith(dir_, "saved_state.sqlite.damaged-");
        ASSERT_EQ(aside.size(), 1u);
        const std::string asidePath = dir_ + "/" + aside[0];
        ASSERT_TRUE(wasFile);
        EXPECT_EQ(readBytes(asidePath), before);

        log::Capture capture;
        EXPECT_EQ(SavedState::open(path_)->getInt("money"), 42);
        // The second opening must be silent, or the player would be warned at every start.
        EXPECT_TRUE(capture.lines().empty());
    }
}

// Every kind of thing a store path can name. Only a regular file may ever be renamed: the game
// once took a device node for a damaged store and replaced it. The nodes are made inside the test's
// own folder, so even a regression renames nothing of the system's.
struct PathKind {
    const char* name;
    // Also gets the folder, so that a link can point at something beside the path.
    std::function<void(const std::string& dir, const std::string& path)> make;
    const char* warning;  // part of the one warning; nullptr when opening says nothing
    // Separate from renamed: a missing file is created and used without anything being moved.
    // Where this is false the store lives in memory and path() is empty.
    bool onFile;          // the store keeps its values in the file at the path
    bool renamed;         // the path was set aside
};

void makeNullDevice(const std::string& path) {
    // A character device like the system's null device; where nodes cannot be made, a link to
    // the real one (renaming a link would still leave the device alone).
    if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) fs::create_symlink("/dev/null", path);
}

TEST_F(SavedStateFile, nothing_but_a_regular_file_is_ever_moved_aside) {
    const std::string garbage(3000, 'Z');
    const PathKind kinds[] = {
        {"a damaged regular file", [&](auto&, auto& p) { writeBytes(p, garbage); }, "moved it to",
         true, true},
        {"a missing file", [](auto&, auto&) {}, nullptr, true, false},
        {"a folder", [](auto&, auto& p) { fs::create_directories(p + "/x"); }, "is a folder", false, false},
        {"a device node", [](auto&, auto& p) { makeNullDevice(p); }, "device", false, false},
        {"a named pipe", [](auto&, auto& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         "is a named pipe", false, false},
        {"a link to nothing", [](auto& d, auto& p) { fs::create_symlink(d + "/nowhere", p); },
         "is a link to nothing", false, false},
        {"a link to a folder", [](auto& d, auto& p) {
             fs::create_directories(d + "/elsewhere");
             fs::create_symlink(d + "/elsewhere", p);
         }, "is a folder", false, false},
        {"a damaged file whose log is a named pipe", [&](auto&, auto& p) {
             // The file alone would be moved aside as garbage, but its log is a pipe. Opening a
             // pipe to read blocks until somebody writes, so the store has to look at the type of
             // the log as well before it opens anything.
             writeBytes(p, garbage);
             ASSERT_EQ(mkfifo((p + "-wal").c_str(), 0600), 0);
         }, "-wal is a named pipe", false, false},
        {"a damaged link to a regular file", [&](auto& d, auto& p) {
             // The damage is in the target. The link must stay and the target keep its bytes, so
             // the store can only warn and run in memory.
             writeBytes(d + "/real", garbage);
             fs::create_symlink(d + "/real", p);
         }, "cannot be moved aside", false, false},
    };
    for (const PathKind& k : kinds) {
        SCOPED_TRACE(k.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        k.make(dir_, path_);
        // symlink_status does not follow links, so a link counts as a link here and not as
        // whatever it points to.
        const fs::file_type before = fs::symlink_status(path_).type();
        {
            log::Capture capture;
            auto store = SavedState::open(path_);
            if (k.warning) {
                ASSERT_EQ(capture.lines().size(), 1u);
                EXPECT_NE(capture.lines()[0].find(path_), std::string::npos) << capture.lines()[0];
                EXPECT_NE(capture.lines()[0].find(k.warning), std::string::npos) << capture.lines()[0];
            } else {
                EXPECT_TRUE(capture.lines().empty());
            }
            EXPECT_EQ(store->path(), k.onFile ? path_ : "");
            // Whatever lies at the path, values can be written and read for as long as the store
            // is open.
            store->setInt("money", 7);
            EXPECT_EQ(store->getInt("money"), 7);
        }
        const auto aside = entriesStartingWith(dir_, "saved_state.sqlite.damaged-");
        if (k.renamed) {
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(readBytes(dir_ + "/" + aside[0]), garbage);
        } else {
            EXPECT_TRUE(aside.empty());
            // A missing file has become a regular one by now, so the kinds kept on file are
            // compared with that; the rest must still be what they were.
            EXPECT_EQ(fs::symlink_status(path_).type(), k.onFile ? fs::file_type::regular : before);
        }
        // For the other kinds the 7 was held in memory only and is gone with the store.
        if (k.onFile) {
            EXPECT_EQ(SavedState::open(path_)->getInt("money"), 7);
        }
    }
    // Only the last row's folder outlives the loop, so the link to a regular file must stay the
    // last row for this check to run.
    if (fs::exists(dir_ + "/real")) {
        EXPECT_EQ(readBytes(dir_ + "/real"), garbage);
    }
}

TEST_F(SavedStateFile, a_damaged_file_in_a_folder_that_cannot_be_written_is_kept_and_the_game_runs) {
    writeBytes(path_, std::string(3000, 'Z'));
    // Without write permission on the folder an ordinary user can neither rename the file nor
    // create a new one beside it.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    {
        log::Capture capture;
        auto store = SavedState::open(path_);
        ASSERT_EQ(capture.lines().size(), 1u);
        store->setInt("money", 3);
        EXPECT_EQ(store->getInt("money"), 3);
    }
    // Has to come before the checks and the cleanup: files in the folder cannot be deleted until
    // it is writable again.
    fs::permissions(dir_, fs::perms::owner_all);
    // Renaming a regular file is allowed (a privileged run can); either way its bytes survive.
    const auto aside = entriesStartingWith(dir_, "saved_state.sqlite.damaged-");
    const std::string kept = aside.empty() ? path_ : dir_ + "/" + aside[0];
    EXPECT_EQ(readBytes(kept), std::string(3000, 'Z'));
}

TEST_F(SavedStateFile, a_second_damaged_file_in_the_same_second_does_not_replace_the_first) {
    log::Capture capture;
    writeBytes(path_, "first garbage, long enough to be more than a header of nothing at all");
    // The returned store is a temporary, so it is closed at once.
    SavedState::open(path_);
    // Opening has left a fresh store at the path; it is removed so that the second garbage starts
    // from a free name.
    fs::remove(path_);
    writeBytes(path_, "second garbage, long enough to be more than a header of nothing at all");
    SavedState::open(path_);
    EXPECT_EQ(capture.lines().size(), 2u);
    std::vector<std::string> contents;
    // A log or shared-memory file moved along with its database has the same prefix, so those are
    // left out of the count.
    for (const auto& name : entriesStartingWith(dir_, "saved_state.sqlite.damaged-"))
        if (name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos)
            contents.push_back(readBytes(dir_ + "/" + name).substr(0, 5));
    // A folder is listed in no fixed order. The first five letters tell the two apart: "first" and
    // "secon".
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "secon"}));
}

// A read from a pipe may return fewer than the four bytes asked for, so it goes on until the
// number is complete. False means the writers are gone or the read failed; value may then be half
// filled and must not be used.
bool readAck(int fd, int32_t& value) {
    char* p = reinterpret_cast<char*>(&value);
    size_t got = 0;
    while (got < sizeof value) {
        const ssize_t n = read(fd, p + got, sizeof value - got);
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

TEST_F(SavedStateFile, a_writer_killed_mid_stream_loses_no_acknowledged_write) {
    // Three commits a round: by then the log has passed its automatic checkpoint (1000 pages)
    // at least once, so the kill can land in the middle of one too.
    constexpr int32_t kKillAfter = 400;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child opens the store itself, after the fork, because an SQLite connection must not be
    // carried across one.
    if (pid == 0) {
        close(fds[0]);
        auto store = SavedState::open(path_);
        // Far more rounds than can pass before the kill; a child that did finish would exit with 3
        // and fail the status check below.
        for (int32_t i = 0; i < 10'000'000; ++i) {
            store->setInt(std::string("k").append(std::to_string(i)), i);
            store->setFloat("money", static_cast<float>(i));
            store->setString("last", std::to_string(i));
            // Sent only after all three writes have returned, so receiving i promises that round i
            // is stored. _exit leaves without running the test program's own cleanup in the child.
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(2);
        }
        _exit(3);
    }
    // The parent's copy of the write end must be closed, or the pipe would never report its end
    // and the draining loop would hang.
    close(fds[1]);
    int32_t last = -1, ack = 0;
    while (last < kKillAfter && readAck(fds[0], ack)) last = ack;
    kill(pid, SIGKILL);
    // Acknowledgements already in the pipe were each sent after their writes returned.
    while (readAck(fds[0], ack)) last = ack;
    close(fds[0]);
    int status = 0;
    // The child must be gone before the file is opened again, and its status must show that the
    // signal ended it and not an error of its own.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    ASSERT_GE(last, kKillAfter);

    log::Capture capture;
    auto store = SavedState::open(path_);
    // A log left behind by a killed writer is normal and is recovered in silence; it must not
    // count as damage.
    EXPECT_TRUE(capture.lines().empty());
    int missing = 0;
    // Each comparison adds 1 when a value is absent or wrong, so one number covers every
    // acknowledged round.
    for (int32_t i = 0; i <= last; ++i) missing += store->getInt("k" + std::to_string(i), -1) != i;
    EXPECT_EQ(missing, 0);
    const float money = store->getFloat("money", -1.0f);
    // The kill may fall inside the round after the last acknowledged one. If last is 412, money
    // may already be 413 while the text still says "412". The cast is exact because the loop ends
    // below 2^24, up to which a float holds every whole number.
    EXPECT_TRUE(money == static_cast<float>(last) || money == static_cast<float>(last + 1))
        << money << " vs " << last;
    const int lastText = std::stoi(store->getString("last", "-1"));
    EXPECT_TRUE(lastText == last || lastText == last + 1) << lastText << " vs " << last;
}

TEST(SavedState, the_default_path_follows_the_xdg_data_folder) {
    test::ScopedEnv xdg("XDG_DATA_HOME");
    test::ScopedEnv home("HOME");
    struct Case {
        const char* xdg;
        const char* home;
        const char* path;
    };
    // An unset, an empty and a relative XDG_DATA_HOME all lead to .local/share under the home;
    // only an absolute one is used.
    const Case cases[] = {
        {"/data", "/home/p", "/data/homestead/saved_state.sqlite"},
        {nullptr, "/home/p", "/home/p/.local/share/homestead/saved_state.sqlite"},
        {"", "/home/p", "/home/p/.local/share/homestead/saved_state.sqlite"},
        {"relative/data", "/home/p", "/home/p/.local/share/homestead/saved_state.sqlite"},
    };
    for (const Case& c : cases) {
        xdg.set(c.xdg);
        home.set(c.home);
        EXPECT_EQ(SavedState::defaultPath(), c.path) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(SavedState, prefs_is_the_store_set_last_else_an_in_memory_one) {
    // The in-memory store used when none is set. It has to be the same object each time, as the
    // address check below shows.
    SavedState& fallback = prefs();
    fallback.setInt("otz", 3);
    auto mine = SavedState::open(":memory:");
    // Only a pointer is handed over and mine still owns the store, so the pointer is taken back
    // before mine goes out of scope.
    setCurrentPrefs(mine.get());
    EXPECT_EQ(&prefs(), mine.get());
    EXPECT_FALSE(prefs().hasKey("otz"));
    setCurrentPrefs(nullptr);
    EXPECT_EQ(&prefs(), &fallback);
    EXPECT_EQ(prefs().getInt("otz"), 3);
    // The fallback outlives this test, so its key is removed to keep it from later tests in the
    // same process.
    fallback.deleteAll();
}

}  // namespace
}  // namespace hs
