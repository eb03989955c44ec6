#pragma once
#include <map>
#include <vector>

#include "ui/ZRKUIDepthLayerType.h"

class ZRKUI;

// Hands out panel depths per layer so that screens of a layer sit in opening order,
// packed one above another.
class ZRKUIDepthAllocator {
public:
    struct UIHolder {
        ZRKUI* mUI = nullptr;
        int mAddDepth = 0;
    };
    struct LayerInfo {
        ZRKUIDepthLayerType mDepthLayerType;
        int mMinDepth = 0, mMaxDepth = 0, mDepth = 0;
        std::vector<UIHolder> mHolderList;
    };

    ZRKUIDepthAllocator();
    void AllocDepth(ZRKUI* ui, ZRKUIDepthLayerType layer);
    void Recycle(ZRKUI* ui, ZRKUIDepthLayerType layer);
    const LayerInfo& Layer(ZRKUIDepthLayerType layer) const { return mDepthAllocDic.at(layer); }

    // The greatest panel depth of a screen (its own and its descendants', inactive included).
    static int MaxPanelDepth(ZRKUI* ui);

private:
    std::map<ZRKUIDepthLayerType, LayerInfo> mDepthAllocDic;
};
