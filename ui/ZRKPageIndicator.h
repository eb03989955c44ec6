#pragma once
#include "platform/Resources.h"

namespace platform { class Node; }

// The points under a pager, one per page, with a selection mark on the page in view, and the
// arrows beside it: the left one only when a page lies before, the right one when one follows.
class ZRKPageIndicator {
public:
    float spacing = 44.f;

    // root: holds the points; point: the template of one point (its JSON); selectPoint: the mark.
    void Init(platform::Node* root, platform::Resources::Json pointTemplate, platform::Node* selectPoint,
              platform::Node* leftArrow, platform::Node* rightArrow);
    void Build(int pageCount);
    void Select(int page);
    int PageCount() const { return mPageCount; }

private:
    platform::Node* mRoot = nullptr;
    platform::Node* mSelectPoint = nullptr;
    platform::Node* mLeftArrow = nullptr;
    platform::Node* mRightArrow = nullptr;
    platform::Resources::Json mPointTemplate;
    int mPageCount = 0;
};
