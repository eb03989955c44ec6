#pragma once

// Stages of the remote A/B switch check reported by the device plug-in.
enum class ZRKABTestStatus { eCheckEnd = 0, eDownloadEnd = 1, eAllEnd = 2 };
