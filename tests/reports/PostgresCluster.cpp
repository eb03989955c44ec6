/*
 * Sets up a throwaway PostgreSQL server in a temporary folder and removes it again. The
 * constructor finds the server programs, makes the folder, creates a database cluster and starts
 * it; a step that fails leaves a message in mError and ends the work there. Run carries out the
 * server commands as child processes, under another user when the tests run as root. The
 * destructor stops the server before it deletes the folder.
 */
#include "tests/reports/PostgresCluster.h"

#include <fcntl.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::string FindBinDir() {
    std::vector<fs::path> found;
    std::error_code ec;
    // With the error code, a missing folder gives an empty loop instead of an exception.
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec))
        if (fs::exists(entry.path() / "bin/pg_ctl")) found.push_back(entry.path() / "bin");
    if (found.empty()) return {};
    std::sort(found.begin(), found.end());
    // The last path in sorted order wins: of folders 15 and 16, the one named 16.
    return found.back().string();
}

// PostgreSQL refuses to run as root, so root hands over to nobody. A null result means that the
// current user is kept.
const passwd* Unprivileged() { return getuid() == 0 ? getpwnam("nobody") : nullptr; }

}  // namespace

PostgresCluster::PostgresCluster(bool durable) : mBinDir(FindBinDir()) {
    if (mBinDir.empty()) {
        mError = "the PostgreSQL server programs are not installed";
        return;
    }
    std::string pattern = (fs::temp_directory_path() / "cropfit-pg-XXXXXX").string();
    // mkdtemp writes the final name over the X letters, so it needs a writable string. mDir is set
    // only after it succeeds, and the destructor takes an empty mDir as nothing to clean up.
    if (!mkdtemp(pattern.data())) {
        mError = "cannot make a temporary folder";
        return;
    }
    mDir = pattern;
    if (const passwd* user = Unprivileged()) {
        // The folder was made by root, and the server commands running as nobody must be able to
        // write in it.
        if (chown(mDir.c_str(), user->pw_uid, user->pw_gid) != 0) {
            mError = "cannot hand the folder to nobody";
            return;
        }
    }
    const std::string data = mDir + "/data";
    // The server listens on a socket inside the folder and on no network address, so it needs no
    // free port.
    std::string options = "-k " + mDir + " -c listen_addresses=''";
    // -F turns off fsync, which is faster but gives up durability after a system crash.
    if (!durable) options += " -F";
    // The start is tried only if initdb succeeded, and -w makes it wait until the server is ready
    // for connections.
    if (!Run({mBinDir + "/initdb", "-D", data, "-A", "trust", "-U", "cropfit", "-E", "UTF8", "--no-sync"}) ||
        !Run({mBinDir + "/pg_ctl", "-D", data, "-o", options, "-l", mDir + "/log", "-w", "start"})) {
        mError = "the throwaway server did not start (see " + mDir + "/log)";
        return;
    }
    mConninfo = "host=" + mDir + " user=cropfit dbname=postgres";
}

PostgresCluster::~PostgresCluster() {
    if (mDir.empty()) return;
    // An immediate stop skips the orderly shutdown, which is fine for data about to be deleted.
    if (Available()) Run({mBinDir + "/pg_ctl", "-D", mDir + "/data", "-m", "immediate", "-w", "stop"});
    std::error_code ec;
    fs::remove_all(mDir, ec);
}

void PostgresCluster::Clear() const {
    PGconn* conn = PQconnectdb(mConninfo.c_str());
    // Silences the notice PostgreSQL sends when the table to drop does not exist.
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);
    PQclear(PQexec(conn, "DROP TABLE IF EXISTS reports CASCADE"));
    PQfinish(conn);
}

bool PostgresCluster::Run(const std::vector<std::string>& args) const {
    const passwd* user = Unprivileged();
    const uid_t uid = user ? user->pw_uid : 0;
    const gid_t gid = user ? user->pw_gid : 0;
    std::vector<char*> argv;
    // The pointers refer to the strings in args, which outlive the call to execv.
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // The group has to change first, because after setuid the process no longer has the right
        // to do it.
        if (user && (setgid(gid) != 0 || setuid(uid) != 0)) _exit(126);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDOUT_FILENO);
        execv(argv[0], argv.data());
        // Reached only if execv failed. _exit leaves out the exit handlers and buffered output
        // copied from the parent.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // True only for a normal end with code 0, so the 126 and 127 above and a death by signal all
    // count as failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
