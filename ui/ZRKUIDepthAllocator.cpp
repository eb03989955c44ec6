/*
 * Stacks the screens of a layer by adding an offset to the depths their panels already have. Each
 * layer keeps the next free offset in mDepth and a list of holders with the offset each was given,
 * so Recycle can take exactly that amount off again. A screen must pass through Recycle before it
 * is allocated anew, or the offsets add up.
 */
#include "ui/ZRKUIDepthAllocator.h"

#include <algorithm>
#include <climits>

#include "platform/Node.h"
#include "platform/ui/Panel.h"
#include "ui/ZRKUI.h"

namespace {
std::vector<platform::Panel*> PanelsOf(ZRKUI* ui) {
    return ui->GetNode()->GetComponentsInChildren<platform::Panel>(true);
}
}  // namespace

ZRKUIDepthAllocator::ZRKUIDepthAllocator() {
    mDepthAllocDic[eUIDepthLayer_Bottom] = {eUIDepthLayer_Bottom, 1, 1000, 1, {}};
    mDepthAllocDic[eUIDepthLayer_Normal] = {eUIDepthLayer_Normal, 1001, 2000, 1001, {}};
    mDepthAllocDic[eUIDepthLayer_Top] = {eUIDepthLayer_Top, 2001, 3000, 2001, {}};
}

// A screen without panels yields INT_MIN.
int ZRKUIDepthAllocator::MaxPanelDepth(ZRKUI* ui) {
    int max = INT_MIN;
    for (auto* p : PanelsOf(ui)) max = std::max(max, p->depth);
    return max;
}

void ZRKUIDepthAllocator::AllocDepth(ZRKUI* ui, ZRKUIDepthLayerType layer) {
    LayerInfo& info = mDepthAllocDic.at(layer);
    int add = info.mDepth;
    int max = 0;
    // With template depths 0 and 1 and mDepth 1001, the panels land on 1001 and 1002, and the next
    // screen starts at 1003.
    for (auto* p : PanelsOf(ui)) {
        p->depth += add;
        max = std::max(max, p->depth);
    }
    info.mDepth = max + 1;
    ZRKTools::Assert(max + 1 >= info.mMinDepth && info.mDepth < info.mMaxDepth, "Alloc {0}", ui->mUIName);
    info.mHolderList.push_back({ui, add});
}

void ZRKUIDepthAllocator::Recycle(ZRKUI* ui, ZRKUIDepthLayerType layer) {
    LayerInfo& info = mDepthAllocDic.at(layer);
    auto& list = info.mHolderList;
    auto it = std::find_if(list.begin(), list.end(), [&](const UIHolder& h) { return h.mUI->mUIName == ui->mUIName; });
    // A screen that holds no depth is left as it is, so recycling twice does no harm.
    if (it == list.end()) return;
    size_t k = it - list.begin();
    for (auto* p : PanelsOf(it->mUI)) p->depth -= it->mAddDepth;
    int base = k == 0 ? info.mMinDepth : MaxPanelDepth(list[k - 1].mUI);
    // Screens above the gap move down and keep the spacing of their own panels. With one-panel
    // screens at 1001, 1002 and 1003, recycling the middle one gives base 1001, moves the last to
    // 1002 and sets mDepth to 1003.
    for (size_t j = k + 1; j < list.size(); ++j) {
        int newAdd = base + 1;
        int newMax = base;
        for (auto* p : PanelsOf(list[j].mUI)) {
            p->depth = newAdd + p->depth - list[j].mAddDepth;
            newMax = std::max(newMax, p->depth);
        }
        base = newMax;
        list[j].mAddDepth = newAdd;
    }
    info.mDepth = base + 1;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
}
