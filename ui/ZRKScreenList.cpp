#include "ui/ZRKScreenList.h"

#include "ui/ZRKUIManager.h"

ZRK_LINK_UI(ZRKUIMainView)
ZRK_LINK_UI(ZRKUILevel)
ZRK_LINK_UI(ZRKUISettlement)
ZRK_LINK_UI(ZRKUILevelReward)

bool ZRKScreenList::AllRegistered() {
    return ZRKRegistered_ZRKUIMainView && ZRKRegistered_ZRKUILevel && ZRKRegistered_ZRKUISettlement &&
           ZRKRegistered_ZRKUILevelReward;
}
