#pragma once
#include "platform/Resources.h"

namespace platform {

// The points under a pager, one per page, with a selection mark on the page in view, and the
// arrows beside it: the left one only when a page lies before, the right one when one follows.
class PageIndicator {
public:
    float spacing = 44.f;

    // root: holds the points; point: the template of one point (its JSON); selectPoint: the mark.
    void Init(Node* root, Resources::Json pointTemplate, Node* selectPoint, Node* leftArrow, Node* rightArrow);
    void Build(int pageCount);
    void Select(int page);

private:
    Node* mRoot = nullptr;
    Node* mSelectPoint = nullptr;
    Node* mLeftArrow = nullptr;
    Node* mRightArrow = nullptr;
    Resources::Json mPointTemplate;
    int mPageCount = 0;
};

}  // namespace platform
