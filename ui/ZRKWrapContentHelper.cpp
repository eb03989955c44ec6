/*
 * Shows a list of any length through a fixed grid of item objects. Init binds the helper to a wrap
 * content and its scroll view and builds the items; UpdateCount then sets the index range and lays
 * the lines out. After that the wrap content reports the lines it places, and OnInitItem turns a
 * line's real index into data indices, fills the items and records them in two maps, item to index
 * and index to item. Clicks, presses and single updates are answered from these maps.
 */
#include "ui/ZRKWrapContentHelper.h"

#include <algorithm>

#include "core/ZRKTools.h"
#include "platform/Node.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TemplateCopy.h"
#include "ui/ZRKUIWrapContent.h"

namespace {
// Rounds up: 10 items at 4 per line need (10 + 3) / 4 = 3 lines. A zero divisor, as before Init,
// gives 0.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : 0; }
}  // namespace

// The token's value is never read. Callbacks hold weak references to it, which expire together
// with the helper.
ZRKWrapContentHelper::ZRKWrapContentHelper() : mAlive(std::make_shared<int>(0)) {}

// The scene may already be gone; the guards make every callback left behind do nothing.
ZRKWrapContentHelper::~ZRKWrapContentHelper() = default;

bool ZRKWrapContentHelper::IsVertical() const {
    return !mScrollView || mScrollView->movement == platform::ScrollView::Movement::Vertical;
}

void ZRKWrapContentHelper::InitWithScrollBar(int row, int col, platform::Vec2 itemSize, platform::Vec2 itemOffset,
                                             ZRKUIWrapContent* wrapContent, const Json& itemTemplate,
                                             OnGridChangeDelegate onItemClick, PressDelegate onItemPress,
                                             OnGridChangeDelegate onGridChange, OnGridChangeDelegate onGridInit,
                                             platform::ScrollBar* scrollBar) {
    mScrollBar = scrollBar;
    // This is the full handle size, from which UpdateScrollBar scales down.
    if (mScrollBar) mOrgBarSize = mScrollBar->BarSize();
    Init(row, col, itemSize, itemOffset, wrapContent, itemTemplate, std::move(onItemClick), std::move(onItemPress),
         std::move(onGridChange), std::move(onGridInit));
}

void ZRKWrapContentHelper::InitWithLoop(int row, int col, platform::Vec2 itemSize, platform::Vec2 itemOffset,
                                        ZRKUIWrapContent* wrapContent, const Json& itemTemplate,
                                        OnGridChangeDelegate onItemClick, PressDelegate onItemPress,
                                        OnGridChangeDelegate onGridChange, OnGridChangeDelegate onGridInit) {
    // UpdateCount reads this to leave the index range unbounded, and OnInitItem to fold indices
    // into the count.
    mIsLoop = true;
    Init(row, col, itemSize, itemOffset, wrapContent, itemTemplate, std::move(onItemClick), std::move(onItemPress),
         std::move(onGridChange), std::move(onGridInit));
}

void ZRKWrapContentHelper::Init(int row, int col, platform::Vec2 itemSize, platform::Vec2 itemOffset,
                                ZRKUIWrapContent* wrapContent, const Json& itemTemplate,
                                OnGridChangeDelegate onItemClick, PressDelegate onItemPress,
                                OnGridChangeDelegate onGridChange, OnGridChangeDelegate onGridInit) {
    ZRKTools::Assert(wrapContent != nullptr, "ZRKWrapContentHelper.Init: no wrap content");
    ZRKTools::Assert(row > 0 && col > 0 && itemSize.x > 0 && itemSize.y > 0,
                     "ZRKWrapContentHelper.Init: bad layout {0} x {1}", row, col);
    // Both calls work on the previous wrap content and view, so they must run before those
    // pointers are replaced. On a first Init the pointers are null and nothing happens.
    Clear();
    Unsubscribe();
    mRow = row;
    mCol = col;
    mItemSize = itemSize;
    mItemOffset = itemOffset;
    mWrapContent = wrapContent;
    mWrapContentObject = mWrapContentTrans = wrapContent->GetNode();
    mItemTemplate = itemTemplate;
    OnGridChannge = std::move(onGridChange);
    OnGridInit = std::move(onGridInit);
    mIsInit = true;
    // Clear took the wrap content's own move handler away if the same one is used again, so it has
    // to be put back.
    mWrapContent->AddMoveDelegateIfNotExist();
    // With culling on, WrapContent would set the lines' active state by distance and could show
    // lines again that were hidden for an empty list.
    mWrapContent->cullContent = false;

    mScrollView = platform::ScrollView::Find(mWrapContentObject->Parent());
    ZRKTools::Assert(mScrollView != nullptr, "ZRKWrapContentHelper.Init: no scroll view above {0}",
                     mWrapContentObject->Name());
    mScrollViewTrans = mScrollView->GetNode();
    mPanel = mScrollView->GetPanel();
    mScrollView->onMoved.push_back(MakeHook([this] { UpdateScrollBar(); }));
    mScrollView->onStoppedMoving.push_back(MakeHook([this] { OnStoppedMoving(); }));

    // Recorded on the first Init alone; a later one may find the list scrolled, and that offset
    // must not become the rest position.
    if (mIsNeedRecord) {
        mOrgScrollPos = mScrollViewTrans->localPosition;
        mOrgPanelPos = mScrollView->Offset();
        mIsNeedRecord = false;
    }
    // Needs the view, for the axis, and the recorded positions, which it restores.
    AdjustPosition();

    std::weak_ptr<int> alive = mAlive;
    mWrapContent->onInitializeItem = [this, alive](platform::Node* container, int, int realIndex) {
        if (!alive.expired()) OnInitItem(container, realIndex);
    };
    OnItemClickDel = std::move(onItemClick);
    OnItemPress = std::move(onItemPress);
    // Comes last because listeners are attached only for handlers already stored, and the layout
    // depends on the view's axis.
    BuildItems();
}

void ZRKWrapContentHelper::ResetPosition() {
    if (!mScrollView) return;
    // Stopped first, so that leftover momentum does not carry the list away from the restored
    // offset.
    mScrollView->StopMoving();
    if (!(mScrollViewTrans->localPosition == mOrgScrollPos)) mScrollViewTrans->localPosition = mOrgScrollPos;
    // A horizontal list's rows hang below the wrap content's origin.
    platform::Vec2 rest = mOrgPanelPos;
    if (!IsVertical()) rest.y -= mItemSize.y / 2;
    if (!(mScrollView->Offset() == rest)) mScrollView->SetOffset(rest);
}

void ZRKWrapContentHelper::AdjustPosition() {
    mWrapContent->itemSize = IsVertical() ? mItemSize.y : mItemSize.x;
    ResetPosition();
}

void ZRKWrapContentHelper::BuildItems() {
    bool vertical = IsVertical();
    // A line is the unit the wrap content moves. With 3 rows and 4 columns, a vertical list has 3
    // lines of 4 items and a horizontal one 4 lines of 3.
    int lines = vertical ? mRow : mCol;
    for (int i = 0; i < lines; ++i) mWrapChild.push_back(mWrapContentTrans->AddChild("Line" + std::to_string(i)));
    float w = mItemSize.x, h = mItemSize.y;
    std::weak_ptr<int> alive = mAlive;
    for (int i = 0; i < mRow * mCol; ++i) {
        platform::Node* line = mWrapChild[static_cast<size_t>(vertical ? i / mCol : i / mRow)];
        platform::Node* item = platform::TemplateCopy::Instantiate(mItemTemplate, line, "item" + std::to_string(i));
        ZRKTools::Assert(item != nullptr, "ZRKWrapContentHelper: the item template does not build");
        // Four columns of width 100 put the items at x = -150, -50, 50 and 150, before the offset.
        if (vertical) {
            // Each row centred on the list's axis.
            item->localPosition = {
                w / 2 - w * static_cast<float>(mCol) / 2 + w * static_cast<float>(i % mCol) + mItemOffset.x,
                -h / 2 + mItemOffset.y, 0};
        } else {
            item->localPosition = {w / 2 + mItemOffset.x, -h * static_cast<float>(i % mRow) + mItemOffset.y, 0};
        }
        if (OnItemClickDel || OnItemPress) {
            auto* l = item->GetOrAddComponent<platform::EventListener>();
            if (OnItemClickDel)
                l->onClick.push_back([this, alive, item] {
                    // The index is looked up at the time of the click, because the item may have
                    // been recycled for other data since it was built.
                    if (!alive.expired() && OnItemClickDel) OnItemClickDel(item, GetGridIndex(item));
                });
            if (OnItemPress)
                l->onPress.push_back([this, alive, item](bool down) {
                    if (!alive.expired() && OnItemPress) OnItemPress(item, GetGridIndex(item), down);
                });
        }
        item->SetActive(true);
    }
}

// Counts lines along the scroll axis, which are columns in a horizontal list.
int ZRKWrapContentHelper::RowsNeeded() const { return CeilDiv(mElementCount, IsVertical() ? mCol : mRow); }

void ZRKWrapContentHelper::UpdateCount(int count, bool needRefresh) {
    if (!mWrapContent) return;
    mElementCount = std::max(count, 0);
    if (mScrollBar && mPanel) {
        bool longer = IsVertical() ? mPanel->clipHeight < mItemSize.y * static_cast<float>(RowsNeeded())
                                   : mPanel->clipWidth < mItemSize.x * static_cast<float>(RowsNeeded());
        mScrollBar->GetNode()->SetActive(longer);
    }
    // Returning here leaves mIsInit as it was, so after an Init the first count above zero still
    // gets the full Refresh.
    if (mElementCount == 0) {
        for (platform::Node* line : mWrapChild) {
            line->SetActive(false);
            for (size_t i = 0; i < line->ChildCount(); ++i) line->Child(i)->SetActive(false);
        }
        return;
    }
    if (mIsLoop) {
        mWrapContent->minIndex = mWrapContent->maxIndex = 0;
    } else if (IsVertical()) {
        // Real indices fall going down: 10 items in 4 columns need 3 rows, which gives the range
        // -2 to 0.
        mWrapContent->minIndex = 1 - RowsNeeded();
        mWrapContent->maxIndex = 0;
    } else {
        mWrapContent->minIndex = 0;
        mWrapContent->maxIndex = RowsNeeded() - 1;
    }
    // OnInitItem switches this object off when it runs with no elements, so it must be switched on
    // again before the layout.
    mWrapContentObject->SetActive(true);
    if (!mWrapContent->Enabled() || mIsInit || needRefresh) {
        Refresh();
    } else {
        // Where the player is: rows past a shorter end give way, the rest show their new data.
        mWrapContent->WrapContent();
        // WrapContent reports just the lines it moved; this call refills those that stayed in
        // place.
        mWrapContent->UpdateAllItems();
    }
    mIsInit = false;
    mWrapContent->SetEnabled(true);
}

void ZRKWrapContentHelper::Refresh() {
    if (!mWrapContent) return;
    // The list goes back to its start first, so the rows are laid out and wrapped from there.
    ResetPosition();
    mWrapContent->SortBasedOnScrollMovement();
    // The sort has already filled the lines from the start. This pass moves those too far from the
    // view's centre and sets whether the view may spring back.
    mWrapContent->WrapContent();
    UpdateScrollBar();
}

void ZRKWrapContentHelper::RefreshAndUpdate(int count) {
    // Keeps UpdateCount from refreshing on account of a recent Init, as Refresh follows anyway.
    mIsInit = false;
    if (count != mElementCount) UpdateCount(count, false);
    Refresh();
}

void ZRKWrapContentHelper::Map(platform::Node* item, int index) {
    auto it = mChildDic.find(item->Id());
    if (it != mChildDic.end()) {
        // The old reverse entry goes only if it still names this item. If A showed 3 and B has
        // since taken 3, moving A to 8 must leave B's entry alone.
        auto cached = mItemObjectCaches.find(it->second);
        if (cached != mItemObjectCaches.end() && cached->second == item) mItemObjectCaches.erase(cached);
    }
    mChildDic[item->Id()] = index;
    mItemObjectCaches[index] = item;
}

void ZRKWrapContentHelper::OnInitItem(platform::Node* row, int realIndex) {
    if (mElementCount <= 0) {
        mWrapContentObject->SetActive(false);
        return;
    }
    row->SetActive(true);
    int k = IsVertical() ? mCol : mRow;
    // Vertical real indices are negative below the start, so the sign is turned to count lines
    // forward.
    int line = IsVertical() ? -realIndex : realIndex;
    for (size_t j = 0; j < row->ChildCount(); ++j) {
        platform::Node* item = row->Child(j);
        int index = k * line + static_cast<int>(j);
        // An endless list runs on past either end, backwards as well as forwards.
        if (mIsLoop) index = (index % mElementCount + mElementCount) % mElementCount;
        bool shown = index >= 0 && index < mElementCount;
        // An index within the first mRow * mCol gets OnGridInit once until Clear empties the set,
        // and on that pass it takes the place of OnGridChannge.
        if (OnGridInit && shown && index < mRow * mCol && !mInitFlag.contains(index)) {
            mInitFlag.insert(index);
            item->SetActive(true);
            OnGridInit(item, index);
            Map(item, index);
            continue;
        }
        auto prev = mChildDic.find(item->Id());
        // Must run before Map, which overwrites the index being left. Refilling an item with the
        // same index does not count as leaving.
        if (OnGridLeave && prev != mChildDic.end() && prev->second != index) OnGridLeave(item, prev->second);
        // Hidden items are mapped too, so being in the maps does not mean being on screen.
        Map(item, index);
        item->SetActive(shown);
        if (shown && OnGridChannge) OnGridChannge(item, index);
    }
}

void ZRKWrapContentHelper::UpdateGridAtIndex(int gridIndex) {
    if (platform::Node* item = GetObjByIndex(gridIndex); item && OnGridChannge) OnGridChannge(item, gridIndex);
}

void ZRKWrapContentHelper::UpdateVisibleGrid(bool isUpdateInvisible) {
    // The indices are gathered into a separate vector first, so the loop does not walk the map
    // while callbacks run. With isUpdateInvisible, inactive items are switched on as well.
    for (int index : GetCurObjsIncludingHidden(isUpdateInvisible)) {
        platform::Node* item = mItemObjectCaches[index];
        item->SetActive(true);
        if (OnGridChannge) OnGridChannge(item, index);
    }
}

std::vector<int> ZRKWrapContentHelper::GetCurObjsIncludingHidden(bool hidden) const {
    std::vector<int> out;
    for (const auto& [index, item] : mItemObjectCaches)
        if (index < mElementCount && (hidden || item->ActiveSelf())) out.push_back(index);
    return out;
}

std::vector<int> ZRKWrapContentHelper::GetCurObjs() const { return GetCurObjsIncludingHidden(false); }

int ZRKWrapContentHelper::GetGridIndex(const platform::Node* go) const {
    if (!go) return -1;
    auto it = mChildDic.find(go->Id());
    return it == mChildDic.end() ? -1 : it->second;
}

platform::Node* ZRKWrapContentHelper::GetObjByIndex(int gridIndex) const {
    auto it = mItemObjectCaches.find(gridIndex);
    // After the count shrinks, the map can still hold indices past the end, so finding an entry is
    // not enough.
    if (it == mItemObjectCaches.end() || gridIndex >= mElementCount || !it->second->ActiveSelf()) return nullptr;
    return it->second;
}

void ZRKWrapContentHelper::SetDragFinishedDel(Delegate del, Delegate del2) {
    // Needs a view, so call it after Init. Callbacks add up with repeated calls, and another Init
    // drops them through Unsubscribe.
    if (!mScrollView) return;
    if (del) mScrollView->onStoppedMoving.push_back(MakeHook(std::move(del)));
    if (del2) mScrollView->onDragStarted.push_back(MakeHook(std::move(del2)));
}

bool ZRKWrapContentHelper::AdjustItemCount(bool bRefresh) {
    if (!mWrapContent || !IsVertical()) return false;
    int needed = RowsNeeded();
    bool changed = false;
    auto show = [&](int i) {
        auto it = mHideDic.find(i);
        if (it == mHideDic.end()) return;
        it->second->SetParent(mWrapContentTrans);
        it->second->SetActive(true);
        mHideDic.erase(it);
        changed = true;
    };
    for (int i = 0; i < mRow; ++i) {
        if (i < needed) {
            show(i);
        } else if (!mHideDic.contains(i)) {
            // Kept beside the list, out of its rows, until more elements need it.
            platform::Node* line = mWrapChild[static_cast<size_t>(i)];
            line->SetParent(mWrapContentTrans->Parent());
            line->SetActive(false);
            mHideDic[i] = line;
            changed = true;
        }
    }
    // The wrap content keeps its old child list until it sorts again, so a caller passing false
    // has to call Refresh afterwards.
    if (changed && bRefresh) Refresh();
    return changed;
}

void ZRKWrapContentHelper::UpdateScrollBar() {
    if (!mScrollBar || !mPanel || !IsVertical() || !mScrollBar->GetNode()->ActiveSelf()) return;
    float panelHeight = mPanel->clipHeight;
    // The distance the list can scroll: 10 rows of 100 in a panel of 400 leave 600, so a scroll of
    // 150 sets the bar to 0.25.
    float length = mItemSize.y * static_cast<float>(RowsNeeded()) - panelHeight;
    if (length <= 0) {
        mScrollBar->SetValue(0);
        return;
    }
    // How far the list has been scrolled down from its rest.
    float p = mScrollView->Offset().y - mOrgPanelPos.y;
    // Being 100 past an end in a panel of 400 shrinks the handle to 0.75 of its original size.
    float overshoot = 0;
    if (p < 0) {
        mScrollBar->SetValue(0);
        overshoot = -p;
    } else if (p > length) {
        mScrollBar->SetValue(1);
        overshoot = p - length;
    } else {
        mScrollBar->SetValue(p / length);
    }
    // Pulled past an end, the handle shrinks as the content does in a spring.
    mScrollBar->SetBarSize((1 - std::clamp(overshoot / panelHeight, 0.f, 1.f)) * mOrgBarSize);
}

void ZRKWrapContentHelper::OnStoppedMoving() {
    // UpdateScrollBar sets exactly 0 or 1 at or beyond an end, so comparing for equality is enough
    // to tell that the list stopped there.
    if (mScrollBar && mScrollBar->GetNode()->ActiveSelf() && (mScrollBar->Value() == 0 || mScrollBar->Value() == 1))
        mScrollView->restrictWithinPanel = true;
}

void ZRKWrapContentHelper::Clear() {
    // Goes through mWrapChild rather than the node's children, so lines that AdjustItemCount moved
    // elsewhere are destroyed too.
    for (platform::Node* line : mWrapChild) line->Destroy();
    mWrapChild.clear();
    mHideDic.clear();
    mChildDic.clear();
    mItemObjectCaches.clear();
    mInitFlag.clear();
    mElementCount = 0;
    // Its rows are gone: the wrap content must not touch them again.
    if (mWrapContent) mWrapContent->UnInit();
}

void ZRKWrapContentHelper::Unsubscribe() {
    if (!mScrollView) return;
    auto mine = [this](const Delegate& h) {
        // Handlers of another type give null here and are kept, among them the wrap content's own.
        const Hook* hook = h.target<Hook>();
        return hook && hook->owner == this;
    };
    std::erase_if(mScrollView->onMoved, mine);
    std::erase_if(mScrollView->onStoppedMoving, mine);
    std::erase_if(mScrollView->onDragStarted, mine);
}

void ZRKWrapContentHelper::UnInit() {
    // This works through raw pointers to the view and the wrap content, so it must be called while
    // both still exist. The destructor does not call it.
    Unsubscribe();
    Clear();
    if (mWrapContent) mWrapContent->onInitializeItem = nullptr;
}
