#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/Math.h"
#include "platform/Resources.h"

namespace platform {
class Node;
class Panel;
}  // namespace platform
namespace platform {
class ScrollBar;
}
namespace platform {
class ScrollView;
}
class ZRKUIWrapContent;

// An item object of a list and the data index it shows.
using OnGridChangeDelegate = std::function<void(platform::Node*, int)>;

// A recycled list: mRow x mCol item objects are made once and re-used while the player scrolls;
// the helper maps each item object to the data index it shows and asks the screen to fill it.
// A vertical list has mRow rows of mCol items; a horizontal one mCol columns of mRow items.
class ZRKWrapContentHelper {
public:
    using Json = platform::Resources::Json;
    using PressDelegate = std::function<void(platform::Node*, int, bool)>;
    using Delegate = std::function<void()>;

    ZRKWrapContentHelper();
    ~ZRKWrapContentHelper();
    ZRKWrapContentHelper(const ZRKWrapContentHelper&) = delete;
    ZRKWrapContentHelper& operator=(const ZRKWrapContentHelper&) = delete;

    void Init(int row, int col, platform::Vec2 itemSize, platform::Vec2 itemOffset, ZRKUIWrapContent* wrapContent,
              const Json& itemTemplate, OnGridChangeDelegate onItemClick, PressDelegate onItemPress,
              OnGridChangeDelegate onGridChange, OnGridChangeDelegate onGridInit = nullptr);
    void InitWithScrollBar(int row, int col, platform::Vec2 itemSize, platform::Vec2 itemOffset,
                           ZRKUIWrapContent* wrapContent, const Json& itemTemplate, OnGridChangeDelegate onItemClick,
                           PressDelegate onItemPress, OnGridChangeDelegate onGridChange,
                           OnGridChangeDelegate onGridInit, platform::ScrollBar* scrollBar);
    void InitWithLoop(int row, int col, platform::Vec2 itemSize, platform::Vec2 itemOffset,
                      ZRKUIWrapContent* wrapContent, const Json& itemTemplate, OnGridChangeDelegate onItemClick,
                      PressDelegate onItemPress, OnGridChangeDelegate onGridChange,
                      OnGridChangeDelegate onGridInit = nullptr);

    void UpdateCount(int count, bool needRefresh = true);
    // Back to the start of the list, every row filled again.
    void Refresh();
    void RefreshAndUpdate(int count);

    void UpdateGridAtIndex(int gridIndex);
    void UpdateVisibleGrid(bool isUpdateInvisible = false);
    // The data indices shown now, in increasing order.
    std::vector<int> GetCurObjs() const;
    // -1 when the object shows nothing.
    int GetGridIndex(const platform::Node* go) const;
    // nullptr when the index is not shown.
    platform::Node* GetObjByIndex(int gridIndex) const;

    // del: the list came to rest; del2: a drag began.
    void SetDragFinishedDel(Delegate del, Delegate del2);
    void SetLeaveDel(OnGridChangeDelegate del) { OnGridLeave = std::move(del); }

    // Vertical lists: hides the rows that too few elements leave empty; true when that changed.
    bool AdjustItemCount(bool bRefresh);
    void UpdateScrollBar();
    // Destroys the item objects and forgets every mapping.
    void Clear();
    void UnInit();

    ZRKUIWrapContent* mWrapContent = nullptr;
    platform::ScrollBar* mScrollBar = nullptr;
    Json mItemTemplate;
    std::vector<platform::Node*> mWrapChild;
    std::map<uint64_t, int> mChildDic;
    std::map<int, platform::Node*> mItemObjectCaches;
    std::set<int> mInitFlag;
    OnGridChangeDelegate OnItemClickDel;
    PressDelegate OnItemPress;
    int mRow = 0, mCol = 0;
    int mElementCount = 0;
    OnGridChangeDelegate OnGridChannge, OnGridInit, OnGridLeave;
    platform::ScrollView* mScrollView = nullptr;
    platform::Node* mScrollViewTrans = nullptr;
    platform::Panel* mPanel = nullptr;
    // The view node's local position and the content's offset in it, as first set up.
    platform::Vec3 mOrgScrollPos{};
    platform::Vec2 mOrgPanelPos{};
    platform::Vec2 mItemSize{}, mItemOffset{};
    bool mIsInit = false;
    platform::Node* mWrapContentObject = nullptr;
    platform::Node* mWrapContentTrans = nullptr;
    float mOrgBarSize = 1;
    std::map<int, platform::Node*> mHideDic;
    bool mIsNeedRecord = true;
    bool mIsLoop = false;

private:
    // A subscription to the scroll view that the helper can find again and that does nothing
    // once the helper is gone.
    struct Hook {
        const ZRKWrapContentHelper* owner;
        std::weak_ptr<int> alive;
        Delegate fn;
        void operator()() const {
            if (!alive.expired()) fn();
        }
    };
    Hook MakeHook(Delegate fn) const { return Hook{this, mAlive, std::move(fn)}; }
    void Unsubscribe();
    bool IsVertical() const;
    void ResetPosition();
    void AdjustPosition();
    void BuildItems();
    void OnInitItem(platform::Node* row, int realIndex);
    void Map(platform::Node* item, int index);
    void OnStoppedMoving();
    int RowsNeeded() const;
    // Mapped indices below the count, inactive items too when `hidden`.
    std::vector<int> GetCurObjsIncludingHidden(bool hidden) const;

    std::shared_ptr<int> mAlive;
};
