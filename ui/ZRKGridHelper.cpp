/*
 * Builds pages of elements under a grid node and keeps them in step with a centring pager.
 * Elements is one flat list in display order; an element's page, line and column all follow from
 * its index, so adding appends and removing shifts the later ones. The pager reports the end of a
 * move to OnCenterFinished, which reads the page number from the node's name, switches the
 * colliders and then tells the caller. Init comes first, since the other steps use its grid and
 * page size; UnInit undoes the hook into the pager.
 */
#include "ui/ZRKGridHelper.h"

#include <algorithm>
#include <charconv>

#include "core/ZRKTools.h"
#include "platform/Node.h"
#include "platform/ui/CenterOnChild.h"
#include "platform/ui/Collider.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TemplateCopy.h"
#include "platform/ui/Widget.h"

namespace {

// The box collider size of a template's root: the natural cell of one element.
platform::Vec2 ColliderSize(const ZRKGridHelper::Json& tmpl) {
    // A template without components, or without a Collider among them, gives a zero size, which
    // would put all elements of a page on one spot.
    if (!tmpl.is_object() || !tmpl.contains("components")) return {};
    for (const auto& c : tmpl["components"])
        if (c.value("type", std::string()) == "Collider") return {c.value("w", 0.f), c.value("h", 0.f)};
    return {};
}

constexpr int PAGE_LAYER = 5;

}  // namespace

void ZRKGridHelper::Init(platform::Node* grid, const Json& elementTemplate, ClickDelegate onClick,
                         PageDelegate onDragFinished, platform::Vec2 offset, int linePerPage, int colPerPage,
                         platform::Vec2 cellSize, const Json* pageTemplate) {
    ZRKTools::Assert(grid != nullptr, "ZRKGridHelper.Init: no grid");
    Grid = grid->GetOrAddComponent<platform::Grid>();
    ElementTemplate = elementTemplate;
    OnElementClick = std::move(onClick);
    GridOffset = offset;
    LinePerPage = std::max(linePerPage, 1);
    ColPerPage = std::max(colPerPage, 1);
    MaxItemPerPage = LinePerPage * ColPerPage;
    PageTemplate = pageTemplate ? std::optional<Json>(*pageTemplate) : std::nullopt;
    // The collider size is used when both parts of cellSize are zero; with one part set, cellSize
    // is taken as it is.
    ElementSize = cellSize.x == 0 && cellSize.y == 0 ? ColliderSize(elementTemplate) : cellSize;
    // One grid cell per page.
    Grid->cellWidth = ElementSize.x * static_cast<float>(ColPerPage);
    Grid->cellHeight = ElementSize.y * static_cast<float>(LinePerPage);
    CacheScrollView = platform::ScrollView::Find(grid->Parent());
    CenterOnChild.onFinished = std::move(onDragFinished);
    CenterOnChild.center = grid->GetComponent<platform::CenterOnChild>();
    // The pager's callback holds this helper's address, so the helper must not move or die before
    // UnInit takes the callback off.
    if (CenterOnChild.center) CenterOnChild.center->onFinished = [this] { OnCenterFinished(); };
}

void ZRKGridHelper::AddPage(int count) {
    for (int i = 0; i < count; ++i) {
        // The number in the name is read back by OnCenterFinished, so it must match the page's
        // place in the list.
        std::string name = PAGE_PREFIX + std::to_string(Page.size());
        platform::Node* page;
        if (PageTemplate) {
            page = platform::TemplateCopy::Instantiate(*PageTemplate, Grid->GetNode(), name);
            float w = ElementSize.x * static_cast<float>(ColPerPage),
                  h = ElementSize.y * static_cast<float>(LinePerPage);
            if (auto* widget = page->GetComponent<platform::Widget>()) {
                widget->width = w;
                widget->height = h;
                widget->depth = 0;
            }
            auto* c = page->GetOrAddComponent<platform::Collider>();
            c->width = w;
            c->height = h;
            c->depth = 0;
        } else {
            page = Grid->GetNode()->AddChild(name);
        }
        page->ResetTransform();
        page->SetLayer(PAGE_LAYER);
        Page.push_back(page);
    }
    Reposition();
}

void ZRKGridHelper::Reposition() {
    // As many cells per line as there are pages, so the pages form a single line.
    Grid->maxPerLine = static_cast<int>(Page.size());
    Grid->Reposition();
}

void ZRKGridHelper::Place(platform::Node* element, int index) {
    // With 2 lines of 3 columns, index 10 gives m = 4: column 1, row 1 of its page. Rows go
    // downwards, so y falls by one cell height per row.
    int m = index % MaxItemPerPage;
    element->SetName(ELEMENT_PREFIX + std::to_string(index));
    element->localPosition.x = ElementSize.x * static_cast<float>(m % ColPerPage) + GridOffset.x;
    int row = m / ColPerPage;
    element->localPosition.y = GridOffset.y - ElementSize.y * static_cast<float>(row);
}

platform::Node* ZRKGridHelper::AddElement(const Json* temp) {
    int index = static_cast<int>(Elements.size());
    int page = index / MaxItemPerPage;
    // Pages are made when the first element needs them: with 6 per page, index 5 still fits page 0
    // and index 6 adds page 1.
    if (page >= GetPageCount()) AddPage(page - GetPageCount() + 1);
    platform::Node* element = platform::TemplateCopy::Instantiate(
        temp ? *temp : ElementTemplate, Page[static_cast<size_t>(page)], ELEMENT_PREFIX + std::to_string(index));
    Place(element, index);
    // The handler passes the node and not its index, because the index changes when an earlier
    // element is removed.
    if (OnElementClick)
        if (auto* l = element->GetComponent<platform::EventListener>())
            l->onClick.push_back([this, element] { OnElementClick(element); });
    Elements.push_back(element);
    // The new element's colliders have not been matched to the page in view, so the next centring
    // sets all pages again.
    mTapPage = -1;
    if (CacheScrollView) CacheScrollView->InvalidateBounds();
    return element;
}

void ZRKGridHelper::AddElement(int count) {
    for (int i = 0; i < count; ++i) AddElement();
}

platform::Node* ZRKGridHelper::GetElement(int index) const {
    // Free places on an existing page are valid and give null. With 7 elements and 6 per page, 7
    // to 11 return null and 12 fails the assert.
    ZRKTools::Assert(index >= 0 && index < GetPageCount() * MaxItemPerPage,
                     "ZRKGridHelper.GetElement: index {0} out of range", index);
    return index < GetElementCount() ? Elements[static_cast<size_t>(index)] : nullptr;
}

int ZRKGridHelper::GetIndex(const platform::Node* obj) const {
    auto it = std::find(Elements.begin(), Elements.end(), obj);
    return it == Elements.end() ? -1 : static_cast<int>(it - Elements.begin());
}

platform::Node* ZRKGridHelper::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? Page[static_cast<size_t>(index)] : nullptr;
}

void ZRKGridHelper::CenterOn(int pageIndex, bool instant) {
    if (!CenterOnChild.center || CenterOnChild.centering || !GetPage(pageIndex)) return;
    // An animated move blocks further calls until OnCenterFinished clears the flag; an instant one
    // never sets it.
    CenterOnChild.centering = !instant;
    CenterOnChild.center->CenterOn(GetPage(pageIndex), instant);
}

void ZRKGridHelper::CenterOn(platform::Node* element) {
    if (!CacheScrollView || !element) return;
    platform::ScrollView::Bounds b = CacheScrollView->ContentBounds();
    platform::Vec2 view = CacheScrollView->ViewSize();
    // Content is compared along the scroll direction alone; if it fits there, the list stays where
    // it is.
    bool fits = CacheScrollView->movement == platform::ScrollView::Movement::Vertical ? b.t - b.b <= view.y
                                                                                      : b.r - b.l <= view.x;
    if (b.empty || fits) return;
    CacheScrollView->CenterOnPoint(CacheScrollView->GetNode()->WorldToLocal(element->WorldPosition().XY()));
    // Centring an element near either end can show space beyond the content, so the view is pulled
    // back afterwards.
    CacheScrollView->RestrictWithinBounds();
}

void ZRKGridHelper::OnCenterFinished() {
    CenterOnChild.centering = false;
    platform::Node* centred = CenterOnChild.center ? CenterOnChild.center->centeredObject : nullptr;
    if (!centred) return;
    const std::string& name = centred->Name();
    int page = -1;
    // The 4 is the length of PAGE_PREFIX: "Page12" gives 12. A name without digits there leaves -1
    // and is ignored.
    if (name.size() > 4) std::from_chars(name.data() + 4, name.data() + name.size(), page);
    if (page < 0) return;
    // Only the page in view takes taps; the neighbours peeking in at the edges do not. After a
    // change of elements every page is set again, else only the two that swap.
    if (mTapPage < 0) {
        for (int p = 0; p < GetPageCount(); ++p) SetTaps(p, p == page);
    } else if (mTapPage != page) {
        SetTaps(mTapPage, false);
        SetTaps(page, true);
    }
    mTapPage = page;
    CurrentPage = page;
    if (CenterOnChild.onFinished) CenterOnChild.onFinished(page);
}

void ZRKGridHelper::SetTaps(int page, bool on) {
    const size_t first = static_cast<size_t>(page) * static_cast<size_t>(MaxItemPerPage);
    // The last page may be partly filled: with 7 elements and 6 per page, page 1 covers index 6
    // alone.
    const size_t end = std::min(Elements.size(), first + static_cast<size_t>(MaxItemPerPage));
    for (size_t i = first; i < end; ++i) {
        std::vector<platform::Collider*> colliders;
        Elements[i]->GetComponentsInChildren(colliders);
        for (auto* c : colliders) c->SetEnabled(on);
    }
}

void ZRKGridHelper::RemoveElementByObject(platform::Node* obj) {
    int index = GetIndex(obj);
    if (index < 0) return;
    // Taken out of the list before it is destroyed, so the loop below sees just the remaining
    // elements at their new indexes.
    Elements.erase(Elements.begin() + index);
    mTapPage = -1;
    obj->Destroy();
    // The later elements move up one place, across page borders too.
    for (size_t i = static_cast<size_t>(index); i < Elements.size(); ++i) {
        // With 6 per page, removing index 2 of 7 moves the element at 6 to 5, so it changes its
        // parent from page 1 to page 0.
        int page = static_cast<int>(i) / MaxItemPerPage;
        if (Elements[i]->Parent() != Page[static_cast<size_t>(page)])
            Elements[i]->SetParent(Page[static_cast<size_t>(page)]);
        Place(Elements[i], static_cast<int>(i));
    }
    // Rounds up: 7 elements at 6 per page need 2 pages, 6 need 1 and 0 need none. Surplus pages go
    // after the loop above has moved their elements out.
    int pagesNeeded = (GetElementCount() + MaxItemPerPage - 1) / MaxItemPerPage;
    while (GetPageCount() > std::max(pagesNeeded, 0) && GetPageCount() > 0) {
        Page.back()->Destroy();
        Page.pop_back();
    }
    for (size_t i = 0; i < Page.size(); ++i) Page[i]->SetName(PAGE_PREFIX + std::to_string(i));
    Reposition();
}

void ZRKGridHelper::RemoveElement(int itemNum) {
    if (itemNum >= 0 && itemNum < GetElementCount()) RemoveElementByObject(Elements[static_cast<size_t>(itemNum)]);
}

void ZRKGridHelper::ClearAllPage() {
    // The elements are children of the pages, so they are not destroyed one by one; their list is
    // just emptied.
    for (platform::Node* p : Page) p->Destroy();
    Page.clear();
    Elements.clear();
    mTapPage = -1;
    CurrentPage = 0;
    // The pager must not keep pointing at a page that was just destroyed.
    if (CenterOnChild.center) CenterOnChild.center->centeredObject = nullptr;
    CenterOnChild.centering = false;
    if (Grid) Reposition();
}

void ZRKGridHelper::UnInit() {
    // Must run before CenterOnChild is reset below, as it still needs the pager to clear the
    // centred page.
    ClearAllPage();
    if (CenterOnChild.center) CenterOnChild.center->onFinished = nullptr;
    CenterOnChild = {};
    OnElementClick = nullptr;
}
