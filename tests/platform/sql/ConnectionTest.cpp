#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "SqlTestSupport.h"
#include "platform/sql/Connection.h"
#include "support/ChildProcess.h"

using namespace sqltest;

namespace {

std::string contentOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write(const std::filesystem::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

unsigned modeOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return 0;
    return info.st_mode & 07777;
}

// Sets the process's umask for one scope.
class ScopedUmask {
  public:
    explicit ScopedUmask(mode_t mask) : previous_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(previous_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

  private:
    mode_t previous_;
};

}  // namespace

TEST(ConnectionTest, OpenCreatesTheFileAndAnotherConnectionSeesCommittedRows) {
    TempFolder folder;
    auto path = folder.file("stratovane_1_4-0.sqlite3");
    {
        auto db = openOrFail(path);
        ASSERT_TRUE(db.run(place::create()));
        ASSERT_TRUE(db.run(place::insert({1, 0, 1, "Rome", std::nullopt, 1.0})));
    }
    EXPECT_TRUE(std::filesystem::exists(path));
    auto again = openOrFail(path);
    EXPECT_EQ(ids(placeRows(again)), (std::vector<std::int64_t>{1}));
}

TEST(ConnectionTest, AnEmptyExistingFileIsAnEmptyDatabase) {
    TempFolder folder;
    auto path = folder.file("empty.sqlite3");
    write(path, "");
    auto db = openOrFail(path);
    auto tables = db.tableNames();
    ASSERT_TRUE(tables);
    EXPECT_TRUE(tables->empty());
}

TEST(ConnectionTest, APathThatIsNoDatabaseFailsAtOpenAndKeepsTheFile) {
    TempFolder folder;
    struct Case {
        const char* what;
        std::string content;  // written to the path, unless a folder is made there
        bool makeFolder;
        int code;
    };
    const std::vector<Case> cases = {
        {"a text file", std::string(4096, 'x') + "\nnot a database\n", false, SQLITE_NOTADB},
        {"a short text file", "hello", false, SQLITE_NOTADB},
        {"a JSON settings file", R"({"id_user": 42, "current_location": "Rome"})", false, SQLITE_NOTADB},
        {"a folder", "", true, SQLITE_CANTOPEN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto path = folder.file(std::string("case-") + std::to_string(&c - cases.data()));
        if (c.makeFolder) {
            std::filesystem::create_directory(path);
        } else {
            write(path, c.content);
        }
        auto db = sql::Connection::open(path);
        ASSERT_FALSE(db);
        EXPECT_EQ(db.error().code, c.code);
        EXPECT_FALSE(db.error().message.empty());
        EXPECT_NE(db.error().description().find("(code: " + std::to_string(c.code) + ")"), std::string::npos)
            << db.error().description();
        if (!c.makeFolder) {
            EXPECT_EQ(contentOf(path), c.content);
        }
    }
}

TEST(ConnectionTest, APathInAMissingFolderFailsAtOpen) {
    TempFolder folder;
    auto db = sql::Connection::open(folder.file("missing/stratovane.sqlite3"));
    ASSERT_FALSE(db);
    EXPECT_EQ(db.error().code, SQLITE_CANTOPEN);
    EXPECT_EQ(db.error().description(), "unable to open database file (code: 14)");
}

TEST(ConnectionTest, StatementsOnAMissingTableFailWithSQLitesMessage) {
    TempFolder folder;
    auto db = openOrFail(folder.file("db.sqlite3"));
    auto deleted = db.run(place::table.deleteRows());
    ASSERT_FALSE(deleted);
    EXPECT_EQ(deleted.error().description(), "no such table: place (code: 1)");
    auto inserted = db.run(place::insert({1, 0, 1, "Rome", std::nullopt, 1.0}));
    ASSERT_FALSE(inserted);
    EXPECT_EQ(inserted.error().message, "no such table: place");
    auto selected = db.run(place::table.select());
    ASSERT_FALSE(selected);
    EXPECT_EQ(selected.error().message, "no such table: place");
}

TEST(ConnectionTest, ExecuteRunsAFixedStatementAndReportsItsError) {
    TempFolder folder;
    auto db = openOrFail(folder.file("db.sqlite3"));
    EXPECT_TRUE(db.execute("CREATE TABLE \"place\" (\"id\" INTEGER, \"name\" TEXT)"));
    auto info = db.tableInfo(place::table);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->size(), 2u);
    auto failed = db.execute("SELECT * FROM \"nowhere\"");
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().message, "no such table: nowhere");
}

TEST(ConnectionTest, AConnectionCanBeMovedAndKeepsWorking) {
    TempFolder folder;
    auto first = openOrFail(folder.file("db.sqlite3"));
    ASSERT_TRUE(first.run(place::create()));
    sql::Connection moved = std::move(first);
    ASSERT_TRUE(moved.run(place::insert({3, 0, 1, "Oslo", std::nullopt, 1.0})));
    EXPECT_EQ(ids(placeRows(moved)), (std::vector<std::int64_t>{3}));
}

TEST(ConnectionTest, AfterTheLastConnectionClosesTheFolderHoldsOnlyTheDatabaseFile) {
    TempFolder folder;
    {
        auto db = openOrFail(folder.file("stratovane.sqlite3"));
        ASSERT_TRUE(db.run(place::create()));
        auto reader = openOrFail(folder.file("stratovane.sqlite3"));
        ASSERT_TRUE(db.run(place::insert({1, 0, 1, "Rome", std::nullopt, 1.0})));
        EXPECT_EQ(ids(placeRows(reader)), (std::vector<std::int64_t>{1}));
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"stratovane.sqlite3"}));
    auto again = openOrFail(folder.file("stratovane.sqlite3"));
    EXPECT_EQ(ids(placeRows(again)), (std::vector<std::int64_t>{1}));
}

TEST(ConnectionTest, ANewDatabaseAndItsLogFilesAreOwnerOnlyWhateverTheUmask) {
    for (mode_t mask : {mode_t{022}, mode_t{0}, mode_t{077}, mode_t{0277}}) {
        SCOPED_TRACE("umask " + std::to_string(mask));
        TempFolder folder;
        auto path = folder.file("stratovane_1_4-0.sqlite3");
        ScopedUmask umask(mask);
        auto db = openOrFail(path);
        ASSERT_TRUE(db.run(place::create()));
        ASSERT_TRUE(db.run(place::insert({1, 0, 1, "Rome", std::nullopt, 1.0})));
        // While the connection is open the log and its index sit beside the file.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            auto file = folder.file(std::string("stratovane_1_4-0.sqlite3") + suffix);
            ASSERT_TRUE(std::filesystem::exists(file)) << file;
            EXPECT_EQ(modeOf(file), 0600u) << file;
        }
    }
}

// Another program may cut the file short while the app reads it: a backup tool copying an older
// copy over it, or a second copy of the app. Every read then either gives every row or fails; the
// reader never dies, and once the file is whole again it reads it whole.
TEST(ConnectionTest, AReadWhileAnotherProgramCutsTheFileGivesEveryRowOrFails) {
    TempFolder folder;
    const auto path = folder.file("stratovane.sqlite3");
    const auto backup = folder.file("backup.sqlite3");
    constexpr std::int64_t kRows = 4000;
    const std::string padding(200, 'p');
    {
        auto db = openOrFail(path);
        ASSERT_TRUE(db.run(place::create()));
        ASSERT_TRUE(db.transaction([&](sql::Transaction&) -> sql::Result<void> {
            for (std::int64_t id = 1; id <= kRows; ++id)
                if (auto inserted = db.run(place::insert({id, 0, id, "Place " + padding, std::nullopt, 1.0}));
                    !inserted)
                    return inserted.error();
            return {};
        }));
    }
    std::filesystem::copy_file(path, backup);

    const auto whole = [&](const std::vector<sql::Row>& rows) {
        if (static_cast<std::int64_t>(rows.size()) != kRows) return false;
        std::int64_t expected = 1;
        for (const sql::Row& row : rows) {
            auto r = place::read(row);
            if (!r || r->id != expected++ || r->name != "Place " + padding) return false;
        }
        return true;
    };
    const auto select = place::table.select().orderBy(place::id.asc());

    auto reader = openOrFail(path);
    ASSERT_TRUE(reader.run(select));
    // The copy truncates the file and writes it anew, over and over, until told to stop.
    const auto stop = folder.file("stop");
    pid_t cutter =
        testing_support::spawnChild({"/bin/sh", "-c", "while [ ! -e \"$2\" ]; do cp \"$0\" \"$1\"; done",
                                     backup.string(), path.string(), stop.string()},
                                    {}, -1, -1);
    ASSERT_GT(cutter, 0);
    for (int read = 0; read < 300; ++read) {
        auto rows = reader.run(select);
        if (rows) {
            ASSERT_TRUE(whole(*rows)) << "read " << read << " gave " << rows->size() << " rows, no error";
        }
    }
    std::ofstream{stop};
    int status = 0;
    ASSERT_EQ(waitpid(cutter, &status, 0), cutter);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the copying failed: " << status;
    // The last copy left the file whole.
    auto rows = reader.run(select);
    ASSERT_TRUE(rows) << rows.error().description();
    EXPECT_TRUE(whole(*rows));
}
