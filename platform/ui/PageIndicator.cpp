/*
 * Rebuilds a centred row of points from a template and moves a mark along it. Init must come
 * first, then Build whenever the page count changes, then Select, which relies on the points and
 * count that Build left.
 */
#include "platform/ui/PageIndicator.h"

#include "platform/Node.h"
#include "platform/ui/TemplateCopy.h"

namespace platform {

void PageIndicator::Init(Node* root, Resources::Json pointTemplate, Node* selectPoint, Node* leftArrow,
                         Node* rightArrow) {
    mRoot = root;
    mPointTemplate = std::move(pointTemplate);
    mSelectPoint = selectPoint;
    mLeftArrow = leftArrow;
    mRightArrow = rightArrow;
}

void PageIndicator::Build(int pageCount) {
    if (!mRoot) return;
    while (mRoot->ChildCount() > 0) mRoot->DestroyChildNow(mRoot->Child(mRoot->ChildCount() - 1));
    mPageCount = pageCount;
    // Centres the row on the root: three pages at spacing 44 give -44, 0 and 44.
    float left = -spacing * static_cast<float>(pageCount - 1) / 2;
    for (int i = 0; i < pageCount; ++i) {
        Node* p = TemplateCopy::Instantiate(mPointTemplate, mRoot, std::to_string(i));
        if (p) p->localPosition = {left + spacing * static_cast<float>(i), 0, 0};
    }
    // A single page needs no indicator.
    if (mSelectPoint) mSelectPoint->SetActive(pageCount > 1);
    mRoot->SetActive(pageCount > 1);
}

void PageIndicator::Select(int page) {
    // A page out of range leaves the mark where it was, though the arrows are still updated.
    if (mRoot && mSelectPoint && page >= 0 && page < static_cast<int>(mRoot->ChildCount())) {
        Node* point = mRoot->Child(static_cast<size_t>(page));
        // The sum is a position in the space of the root's parent, so the mark is expected to be a
        // sibling of the root, not its child.
        mSelectPoint->localPosition.x = mRoot->localPosition.x + point->localPosition.x;
        mSelectPoint->localPosition.y = mRoot->localPosition.y + point->localPosition.y;
    }
    if (mLeftArrow) mLeftArrow->SetActive(page > 0);
    // Uses the count given to Build; with no pages both arrows stay hidden for page 0.
    if (mRightArrow) mRightArrow->SetActive(page < mPageCount - 1);
}

}  // namespace platform
