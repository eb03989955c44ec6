#pragma once

// First-run volumes of music and sound effects.
struct ZRKVolumeDef {
    static constexpr float DEFUALT_BGM_VOLUME = 0.6f;
    static constexpr float DEFUALT_SOUND_VOLUME = 0.6f;
};
