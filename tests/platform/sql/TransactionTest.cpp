#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdexcept>

#include "SqlTestSupport.h"
#include "platform/sql/Transaction.h"

using namespace sqltest;

namespace {

class TransactionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(db.run(place::create()));
        ASSERT_TRUE(db.run(place::insert({1, 0, 0, "old one", std::nullopt, 0.0})));
        ASSERT_TRUE(db.run(place::insert({2, 0, 1, "old two", std::nullopt, 0.0})));
    }

    // What another connection (the next operation) finds in the file.
    std::vector<std::int64_t> committedIds() {
        auto other = openOrFail(path);
        return ids(placeRows(other));
    }

    // Empties the table and writes rows 10, 11, 12, then a second row 11, which fails.
    sql::Result<void> rewriteFailingAtTheFourthRow(std::vector<std::int64_t>& written) {
        if (auto deleted = db.run(place::table.deleteRows()); !deleted) return deleted.error();
        for (std::int64_t id : {10, 11, 12, 11}) {
            auto inserted = db.run(place::insert({id, 0, 0, "new", std::nullopt, 0.0}));
            if (!inserted) return inserted.error();
            written.push_back(id);
        }
        return {};
    }

    TempFolder folder;
    std::filesystem::path path = folder.file("stratovane.sqlite3");
    sql::Connection db = openOrFail(path);
};

}  // namespace

TEST_F(TransactionTest, ABodyThatSucceedsIsCommitted) {
    auto result = db.transaction([&](sql::Transaction&) -> sql::Result<void> {
        if (auto deleted = db.run(place::table.deleteRows()); !deleted) return deleted.error();
        for (std::int64_t id : {7, 8, 9}) {
            if (auto inserted = db.run(place::insert({id, 0, 0, "new", std::nullopt, 0.0})); !inserted) {
                return inserted.error();
            }
        }
        return {};
    });
    ASSERT_TRUE(result) << result.error().description();
    EXPECT_EQ(committedIds(), (std::vector<std::int64_t>{7, 8, 9}));
}

TEST_F(TransactionTest, AFailedInsertInsideLeavesTheTableAsItWas) {
    std::vector<std::int64_t> written;
    auto result = db.transaction([&](sql::Transaction&) { return rewriteFailingAtTheFourthRow(written); });
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().description(), "UNIQUE constraint failed: place.id (code: 19)");
    EXPECT_EQ(written, (std::vector<std::int64_t>{10, 11, 12}));
    EXPECT_EQ(ids(placeRows(db)), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(committedIds(), (std::vector<std::int64_t>{1, 2}));
}

TEST_F(TransactionTest, ABodyThatThrowsIsRolledBackAndTheExceptionBecomesTheError) {
    auto result = db.transaction([&](sql::Transaction&) -> sql::Result<void> {
        (void)db.run(place::table.deleteRows());
        throw std::runtime_error("reply went away");
    });
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().code, SQLITE_ABORT);
    EXPECT_EQ(result.error().message, "transaction body threw: reply went away");
    EXPECT_EQ(committedIds(), (std::vector<std::int64_t>{1, 2}));
}

TEST_F(TransactionTest, StoppingEarlyWithCommitKeepsTheRowsWrittenSoFar) {
    std::vector<std::int64_t> written;
    std::string stoppedBy;
    auto result = db.transaction([&](sql::Transaction& tx) -> sql::Result<void> {
        auto rewritten = rewriteFailingAtTheFourthRow(written);
        if (!rewritten) {
            stoppedBy = rewritten.error().message;
            return tx.commit();
        }
        return {};
    });
    ASSERT_TRUE(result) << result.error().description();
    EXPECT_EQ(stoppedBy, "UNIQUE constraint failed: place.id");
    EXPECT_EQ(committedIds(), (std::vector<std::int64_t>{10, 11, 12}));
}

TEST_F(TransactionTest, ABodyThatRollsBackItselfEndsWithItsOwnResult) {
    auto result = db.transaction([&](sql::Transaction& tx) -> sql::Result<void> {
        (void)db.run(place::table.deleteRows());
        return tx.rollback();
    });
    EXPECT_TRUE(result);
    EXPECT_EQ(committedIds(), (std::vector<std::int64_t>{1, 2}));
}

TEST_F(TransactionTest, ATransactionObjectRollsBackWhenDroppedUncommitted) {
    {
        auto tx = sql::Transaction::begin(db);
        ASSERT_TRUE(tx);
        ASSERT_TRUE(db.run(place::table.deleteRows()));
        EXPECT_TRUE(placeRows(db).empty());
    }
    EXPECT_EQ(committedIds(), (std::vector<std::int64_t>{1, 2}));

    auto tx = sql::Transaction::begin(db);
    ASSERT_TRUE(tx);
    ASSERT_TRUE(db.run(place::table.deleteRows(place::id == 1)));
    EXPECT_TRUE(tx->commit());
    EXPECT_FALSE(tx->isOpen());
    auto twice = tx->commit();
    ASSERT_FALSE(twice);
    EXPECT_EQ(twice.error().message, "the transaction has already ended");
    EXPECT_EQ(committedIds(), (std::vector<std::int64_t>{2}));
}

TEST_F(TransactionTest, ATransactionCannotBeginInsideAnother) {
    auto outer = sql::Transaction::begin(db);
    ASSERT_TRUE(outer);
    auto inner = sql::Transaction::begin(db);
    ASSERT_FALSE(inner);
    EXPECT_EQ(inner.error().message, "cannot start a transaction within a transaction");
    auto nested = db.transaction([](sql::Transaction&) -> sql::Result<void> { return {}; });
    EXPECT_FALSE(nested);
    EXPECT_TRUE(outer->isOpen());
}
