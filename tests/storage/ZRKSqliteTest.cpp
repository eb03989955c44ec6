/*
 * Exercises the SQLite wrapper and its result grid against real database files. The fixture opens
 * a main and a backup database and links them, so statements run on the main are repeated on the
 * backup. The tests then write through one of the two and count rows in both, which shows whether
 * a success, a failure or a transaction reached the other file. Where the return value is not
 * enough, the captured log tells which path was taken.
 */
#include <gtest/gtest.h>

#include "storage/DBResult.h"
#include "storage/ZRKSqlite.h"
#include "tests/storage/StorageFixture.h"

namespace {

class ZRKSqliteTest : public StorageFixture {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        ASSERT_TRUE(mMain.open("/a.db"));
        ASSERT_TRUE(mBackup.open("/b.db"));
        // The link must come before the create: that statement is mirrored like any other, and
        // this is how t comes to exist in the backup. The unique column gives later tests a cheap
        // way to make an insert fail on one file only.
        mMain.setBackupDB(&mBackup);
        ASSERT_TRUE(mMain.sqlExecute("create table t(x text unique)"));
    }

    // An empty x counts the whole table, any other value only the rows equal to it. A count query
    // yields one row even when nothing matches, so cell (0, 0) holds a number for stoi to read.
    int Count(ZRKSqlite& db, const std::string& x = "") {
        EXPECT_TRUE(x.empty() ? db.fetchRecord("select count(*) from t")
                              : db.fetchRecord("select count(*) from t where x = ?1", {x}));
        return std::stoi(db.getLastFetchResult().getData(0, 0));
    }

    ZRKSqlite mMain, mBackup;
};

TEST(DBResultTest, CellsOutsideTheGridAreEmpty) {
    DBResult result;
    EXPECT_EQ(result.getColCount(), 0);
    result.putNewData({"a", "b"});
    EXPECT_EQ(result.getData(0, 1), "b");
    // The grid is one row of two columns, so these probe a negative row, a column past the end, a
    // negative column and the first row past the end.
    for (auto [row, col] : {std::pair{-1, 0}, {0, 99}, {0, -1}, {1, 0}}) EXPECT_EQ(result.getData(row, col), "");
    result.cleanData();
    EXPECT_EQ(result.getRowCount(), 0);
}

TEST_F(ZRKSqliteTest, WritesAreMirroredAndValuesStayParameters) {
    const std::string hostile = "x'); drop table t; --";
    // Bound to ?1, the quote and the drop stay plain text. Finding exactly one row through the
    // same binding shows that the value was stored unchanged in both files.
    EXPECT_TRUE(mMain.sqlExecute("insert into t values(?1)", {hostile}));
    EXPECT_EQ(Count(mMain, hostile), 1);
    EXPECT_EQ(Count(mBackup, hostile), 1);
    EXPECT_TRUE(mMain.isTableExist("t"));
    // Text with a second statement is refused as a whole, not run in part.
    EXPECT_FALSE(mMain.sqlExecute("insert into t values('y'); drop table t"));
    EXPECT_TRUE(mLog.Contains("expected exactly one statement"));
    EXPECT_TRUE(mMain.isTableExist("t"));
    // The count is still 1, so the valid first insert of 'y' did not run either.
    EXPECT_EQ(Count(mMain), 1);
}

TEST_F(ZRKSqliteTest, AFailureOnTheMainIsNotRepeatedOnTheBackup) {
    mMain.sqlExecute("insert into t values('1')");
    // Emptying only the backup makes the files differ: the main still holds '1' and the backup
    // would accept it again. The final count of 0 there proves that the failed insert was not
    // tried on it.
    ASSERT_TRUE(mBackup.sqlExecute("delete from t"));
    EXPECT_FALSE(mMain.sqlExecute("insert into t values(?1)", {"1"}));
    EXPECT_TRUE(mLog.Contains(platform::LogLevel::Error,
                              "Fail to execute sql or data is null : insert into t values(?1), Exception : UNIQUE"));
    EXPECT_EQ(Count(mBackup), 0);
}

TEST_F(ZRKSqliteTest, AFailureOnlyOnTheBackupStillSucceeds) {
    // The reverse case: '2' already exists only in the backup, so the mirrored insert breaks the
    // unique rule there while the main accepts it. The caller still gets true.
    ASSERT_TRUE(mBackup.sqlExecute("insert into t values('2')"));
    EXPECT_TRUE(mMain.sqlExecute("insert into t values(?1)", {"2"}));
    EXPECT_EQ(Count(mMain), 1);
    EXPECT_EQ(Count(mBackup), 1);
}

TEST_F(ZRKSqliteTest, QueriesAnswerTableQuestions) {
    EXPECT_FALSE(mMain.isTableExist(""));
    EXPECT_FALSE(mMain.isTableExist("missing"));
    // A lone cell of 0 means no, as a count of zero would. Two cells mean yes even though both are
    // 0.
    EXPECT_FALSE(mMain.sqlExecuteForTable("select 0"));
    EXPECT_TRUE(mMain.sqlExecuteForTable("select 0, 0"));
    EXPECT_FALSE(mMain.sqlExecuteForTable("select x from t"));  // no row
    EXPECT_FALSE(mMain.sqlExecuteForTable("select nonsense from nowhere"));
    EXPECT_TRUE(mLog.Contains("Fail to execute sql for query table exist: select nonsense from nowhere"));
    // A query that matches nothing is still a successful fetch; only the row count tells it from
    // one with data.
    EXPECT_TRUE(mMain.fetchRecord("select x from t"));
    EXPECT_EQ(mMain.getLastFetchResult().getRowCount(), 0);
}

TEST_F(ZRKSqliteTest, CheckDbOKCreatesTheCheckTableOnce) {
    ZRKSqlite fresh;
    ASSERT_TRUE(fresh.open("/fresh.db"));
    EXPECT_TRUE(fresh.isNewFile());
    EXPECT_FALSE(fresh.isTableExist("__ZRKCheckTable__"));
    EXPECT_TRUE(fresh.checkDbOK());
    EXPECT_TRUE(fresh.isTableExist("__ZRKCheckTable__"));
    // The second call finds the check table already there and must still succeed.
    EXPECT_TRUE(fresh.checkDbOK());
    fresh.close();
    EXPECT_FALSE(fresh.checkDbOK());
    EXPECT_FALSE(fresh.sqlExecute("select 1"));
}

TEST_F(ZRKSqliteTest, GarbageFailsTheCheckAndRecoverCopiesTheOtherFile) {
    mMain.sqlExecute("insert into t values('kept')");
    WriteFile(DataFile("/broken.db"), Garbage());
    ZRKSqlite broken;
    // SQLite does not read a file's header until it is first used, so opening garbage succeeds and
    // the check is what detects it.
    ASSERT_TRUE(broken.open("/broken.db"));
    EXPECT_FALSE(broken.checkDbOK());
    EXPECT_FALSE(broken.recover(nullptr));
    EXPECT_TRUE(broken.recover(&mMain));
    // Recovering leaves the connection closed, so the database has to be opened again before the
    // copied rows can be read.
    EXPECT_FALSE(broken.isConnected());
    ASSERT_TRUE(broken.open("/broken.db"));
    EXPECT_EQ(Count(broken, "kept"), 1);
    EXPECT_TRUE(broken.recover(&mMain));  // already OK: nothing to do
}

TEST_F(ZRKSqliteTest, TransactionsSpanBothFiles) {
    mMain.commit();  // without begin: nothing
    EXPECT_FALSE(mMain.OnTrans());

    mMain.begin();
    EXPECT_TRUE(mMain.OnTrans() && mBackup.OnTrans());
    mMain.sqlExecute("insert into t values('dropped')");
    mMain.rollback();
    EXPECT_FALSE(mMain.OnTrans() || mBackup.OnTrans());
    EXPECT_EQ(Count(mMain), 0);
    EXPECT_EQ(Count(mBackup), 0);

    // Begins are counted: after two of them the first commit leaves the transaction open, so 'b'
    // still joins 'a' in it. The second commit ends it on both files, giving two rows in each.
    mMain.begin();
    mMain.begin();  // a module bracketing inside a caller's transaction
    mMain.sqlExecute("insert into t values('a')");
    mMain.commit();
    EXPECT_TRUE(mMain.OnTrans());
    mMain.sqlExecute("insert into t values('b')");
    mMain.commit();
    EXPECT_FALSE(mMain.OnTrans() || mBackup.OnTrans());
    EXPECT_EQ(Count(mMain), 2);
    EXPECT_EQ(Count(mBackup), 2);
}

TEST_F(ZRKSqliteTest, AFailedCommitRollsBackBothFilesAndTheNextTransactionWorks) {
    // A deferred constraint lets every statement pass and refuses only the COMMIT.
    ASSERT_TRUE(mMain.sqlExecute("PRAGMA foreign_keys = ON"));
    ASSERT_TRUE(mMain.sqlExecute("create table parent(id integer primary key)"));
    ASSERT_TRUE(mMain.sqlExecute("create table child(p integer references parent(id) deferrable initially deferred)"));
    mMain.begin();
    mMain.begin();  // nested inside a caller's
    // No parent has id 7, but the deferred check lets the insert pass and leaves the violation
    // pending until the outer commit.
    ASSERT_TRUE(mMain.sqlExecute("insert into child values(7)"));
    ASSERT_TRUE(mMain.sqlExecute("insert into t values('with it')"));
    mMain.commit();
    mMain.commit();
    EXPECT_TRUE(mLog.Contains(platform::LogLevel::Error, "Sqlite transaction error!, exception info : FOREIGN KEY"));
    EXPECT_FALSE(mMain.OnTrans() || mBackup.OnTrans());

    // Had the failed commit left a transaction open or a nesting level counted, this bracket would
    // sit inside it and 'next' would not reach the separate readers below.
    mMain.begin();
    mMain.sqlExecute("insert into t values('next')");
    mMain.commit();
    // Seen from a connection of its own, so an open transaction would hide the row.
    for (ZRKSqlite* db : {&mMain, &mBackup}) {
        ZRKSqlite reader;
        ASSERT_TRUE(reader.open(db->DbFilePath()));
        EXPECT_EQ(Count(reader, "with it"), 0) << db->DbFilePath();
        EXPECT_EQ(Count(reader, "next"), 1) << db->DbFilePath();
    }
}

TEST_F(ZRKSqliteTest, AFailedStatementInsideATransactionIsLoggedAsSuch) {
    mMain.begin();
    EXPECT_FALSE(mMain.sqlExecute("insert into nowhere values(1)"));
    EXPECT_TRUE(mLog.Contains("(in transaction)Fail to execute sql or data is null : insert into nowhere values(1)"));
    // The failed statement does not end the transaction: this later insert is still committed and
    // mirrored.
    mMain.sqlExecute("insert into t values('after')");
    mMain.commit();
    EXPECT_EQ(Count(mBackup, "after"), 1);
}

}  // namespace
