#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "platform/Math.h"
#include "platform/Resources.h"

namespace platform {
class Node;
}
namespace platform {
class CenterOnChild;
}
namespace platform {
class ScrollView;
}
namespace platform {
class Grid;
}

// A paged grid: one object per element (no recycling), grouped into pages of
// LinePerPage x ColPerPage that a centring pager shows one at a time.
class ZRKGridHelper {
public:
    using Json = platform::Resources::Json;
    using ClickDelegate = std::function<void(platform::Node*)>;
    using PageDelegate = std::function<void(int)>;
    static constexpr const char* PAGE_PREFIX = "Page";
    static constexpr const char* ELEMENT_PREFIX = "item";

    struct CenterOnChildState {
        platform::CenterOnChild* center = nullptr;
        bool centering = false;
        PageDelegate onFinished;
    };

    void Init(platform::Node* grid, const Json& elementTemplate, ClickDelegate onClick, PageDelegate onDragFinished,
              platform::Vec2 offset, int linePerPage, int colPerPage, platform::Vec2 cellSize,
              const Json* pageTemplate = nullptr);

    void AddPage(int count);
    platform::Node* AddElement(const Json* temp = nullptr);
    void AddElement(int count);
    platform::Node* AddElementByOtherTemp(const Json& temp) { return AddElement(&temp); }

    platform::Node* GetElement(int page, int line, int col) const {
        return GetElement(col + page * MaxItemPerPage + line * ColPerPage);
    }
    platform::Node* GetElement(int index) const;
    int GetIndex(const platform::Node* obj) const;
    int GetPageCount() const { return static_cast<int>(Page.size()); }
    int GetElementCount() const { return static_cast<int>(Elements.size()); }
    int GetCurrentPage() const { return CurrentPage; }
    platform::Grid* GetGrid() const { return Grid; }
    platform::Node* GetPage(int index) const;

    // Centres the pager on a page; ignored while centring or out of range.
    void CenterOn(int pageIndex, bool instant = false);
    // Scrolls a list so the element sits at the view's centre, within the content's bounds.
    void CenterOn(platform::Node* element);
    void RemoveElementByObject(platform::Node* obj);
    void RemoveElement(int itemNum);
    void ClearAllPage();
    void UnInit();

    CenterOnChildState CenterOnChild;
    std::vector<platform::Node*> Page;
    std::vector<platform::Node*> Elements;
    ClickDelegate OnElementClick;
    int CurrentPage = 0;
    int LinePerPage = 1, ColPerPage = 1, MaxItemPerPage = 1;
    platform::Grid* Grid = nullptr;
    platform::ScrollView* CacheScrollView = nullptr;
    std::optional<Json> PageTemplate;
    Json ElementTemplate;
    platform::Vec2 ElementSize{};
    platform::Vec2 GridOffset{};

private:
    void OnCenterFinished();
    // Enables or disables the colliders of a page's elements.
    void SetTaps(int page, bool on);
    void Place(platform::Node* element, int index);
    void Reposition();
    int mTapPage = -1;  // the page whose elements take taps; -1: to set on every page
};
