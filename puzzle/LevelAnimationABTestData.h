#pragma once

// A variant of the crop-growth presentation test ("LevelAniTestCfg").
struct LevelAnimationABTestData {
    int Id = 0;
    int Weight = 0;
    int StartIdx = 0;  // lowest growth stage shown
};
