#pragma once
#include <string>

class ZRKSqlite;

// Brings the main file and the backup into agreement at start, row by row, so that a row
// lost or damaged in one file is taken from the other before a later write mirrors over it.
class StoreRepair {
public:
    struct Figures {
        int copied = 0;   // rows written from one file into the other
        int dropped = 0;  // rows that decipher in neither file
    };

    // Both files open, sound and holding the pair table; each is written in one transaction.
    // The main file's row wins where both decipher and differ. `backup` may be nullptr: then
    // only the main file's rows that do not decipher are dropped.
    static bool Reconcile(ZRKSqlite& main, ZRKSqlite* backup, Figures& figures);
};
