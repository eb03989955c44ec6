#pragma once
#include <filesystem>
#include <string>

// A new install in a temp folder of its own for the length of one benchmark: fresh singletons
// with the player's data in the folder, removed at the end.
class BenchInstall {
public:
    BenchInstall();
    ~BenchInstall();
    BenchInstall(const BenchInstall&) = delete;
    BenchInstall& operator=(const BenchInstall&) = delete;

    // Fresh singletons again; `keepData` leaves the player's files, as for a returning player.
    void Reset(bool keepData);
    // The shipped settings and art beside the built executable, a manual clock, the game's
    // template types: what the shipped scene needs.
    void UseShippedGame() const;
    // Instantiates the shipped scene and steps until StartGame has run; returns the frames taken.
    int StartGame(int maxFrames) const;
    // Settings in the install's own folder, with one enciphered document ("Data/<name>.bytes").
    void WriteSettingsDocument(const std::string& name, const std::string& json) const;

    const std::filesystem::path& Dir() const { return mDir; }

private:
    std::filesystem::path mDir;
};
