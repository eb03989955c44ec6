#pragma once

// A variant of the board-scale test ("LevelMapScaleTest"); only Id 2 changes anything.
struct LevelMapScaleTestData {
    int Id = 0;
    int Weight = 0;
    float Scale = 1;
};
