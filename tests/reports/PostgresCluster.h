#pragma once
#include <string>
#include <vector>

// A throwaway PostgreSQL server in a temporary folder, reached over a Unix socket in that
// folder (no TCP port). Run as an unprivileged user: as root, the server's programs run as
// "nobody". Available() is false when the server's programs are not installed.
class PostgresCluster {
public:
    // `durable` keeps the server's syncs on (the benchmark); tests run faster without.
    explicit PostgresCluster(bool durable = false);
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    bool Available() const { return !mConninfo.empty(); }
    const std::string& Conninfo() const { return mConninfo; }
    const std::string& Error() const { return mError; }
    // Empties the reports table, so a test starts from nothing.
    void Clear() const;

private:
    bool Run(const std::vector<std::string>& args) const;

    std::string mBinDir, mDir, mConninfo, mError;
};
