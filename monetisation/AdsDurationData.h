#pragma once

// One interval cohort: how much level play a player of it sees between two interstitials.
struct AdsDurationData {
    int Id = 0;
    int Weight = 0;    // chance of a new player being put in this cohort
    int Duration = 0;  // seconds of level play between two interstitials
};
