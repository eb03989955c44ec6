/*
 * Links the listed screens into the program and reports whether each of their registration flags
 * is set.
 */
#include "ui/ZRKScreenList.h"

#include "ui/ZRKUIManager.h"

ZRK_LINK_UI(ZRKUIMainView)
ZRK_LINK_UI(ZRKUISelectChapter)
ZRK_LINK_UI(ZRKUISelectLevel)
ZRK_LINK_UI(ZRKUILevel)
ZRK_LINK_UI(ZRKUISettlement)
ZRK_LINK_UI(ZRKUILevelReward)
ZRK_LINK_UI(ZRKUIMessage)
ZRK_LINK_UI(ZRKUICommonBoard)
ZRK_LINK_UI(ZRKUIMaxin)
ZRK_LINK_UI(ZRKUISetting)
ZRK_LINK_UI(ZRKUIQuit)
ZRK_LINK_UI(ZRKUIGuide)

bool ZRKScreenList::AllRegistered() {
    // A new screen needs a link line above and its flag here; with the link line alone, a failed
    // registration would go unnoticed by this check.
    const bool all[] = {ZRKRegistered_ZRKUIMainView,    ZRKRegistered_ZRKUISelectChapter, ZRKRegistered_ZRKUISelectLevel,
                        ZRKRegistered_ZRKUILevel,       ZRKRegistered_ZRKUISettlement,    ZRKRegistered_ZRKUILevelReward,
                        ZRKRegistered_ZRKUIMessage,     ZRKRegistered_ZRKUICommonBoard,   ZRKRegistered_ZRKUIMaxin,
                        ZRKRegistered_ZRKUISetting,     ZRKRegistered_ZRKUIQuit,          ZRKRegistered_ZRKUIGuide};
    for (bool registered : all)
        if (!registered) return false;
    return true;
}
