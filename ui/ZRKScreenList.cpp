#include "ui/ZRKScreenList.h"

#include "ui/ZRKUIManager.h"

ZRK_LINK_UI(ZRKUIMainView)

bool ZRKScreenList::AllRegistered() {
    return ZRKRegistered_ZRKUIMainView;
}
