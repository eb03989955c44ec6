#pragma once

// Where the middle layer goes on once its boards are shown.
enum class MiddleLayerTrigger { eLoadingEnd = 0, eNextButtonClick = 1 };
