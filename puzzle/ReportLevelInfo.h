#pragma once
#include <string>

// One attempt at a level, as the report server receives it.
struct ReportLevelInfo {
    int Level = 0;
    int Chapter = 0;              // 10001 for a daily quest level
    std::string StringLevelName;  // chapter and number as two digits each ("0103")
    int Diamond = 0;
    int Duration = 0;  // seconds of play
    int Flag = 0;
    int ExtraNum = 0;  // interference pieces
    int Hint = 0;
    int HomeQuit = 0;
    int PieceNum = 0;  // normal pieces
    int Quit = 0;
    int Result = 0;  // ExitLevelReason
    int Star = 0;    // total flowers
    int Video = 0;
    int Vip = 0;
    int WrongNum = 0;  // moves of the attempt
    int AdsDuration = 0;
    int LevelAniTest = 0;
    int MapScaleTest = 0;
};
