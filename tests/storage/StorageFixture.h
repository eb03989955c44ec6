#pragma once
#include <string>
#include <utility>
#include <vector>

#include "storage/ZRKDes.h"
#include "tests/support/engine/EngineFixture.h"

// A new install in a temp folder, with helpers that look at the database files directly
// (through SQLite itself, not the game's layer) and write enciphered documents.
class StorageFixture : public EngineFixture {
protected:
    using Rows = std::vector<std::pair<std::string, std::string>>;

    // Ends the run as quitting does and starts a new one on the same folders.
    void Restart();
    std::string DataFile(const std::string& name) const { return mDataDir.string() + name; }
    void WriteFile(const std::string& path, const std::string& bytes) const;
    std::string ReadFile(const std::string& path) const;
    // Every (key, value) row of key_value in `file` as stored, ordered by key.
    Rows RawRows(const std::string& file) const;
    // Runs one statement on `file` with its own connection.
    void RawExec(const std::string& file, const std::string& sql) const;
    // Deciphers every row of `file` with the reference cipher.
    Rows PlainRows(const std::string& file) const;
    // Overwrites the page header of the pair table's first page, as a bad sector would:
    // the schema still reads, the rows do not.
    void DamageTablePage(const std::string& file) const;

    static std::string Key() { return CROPFIT_DES_KEY; }
    static std::string Garbage() { return std::string(4096, '\x5a') + "this is not a database"; }
};
