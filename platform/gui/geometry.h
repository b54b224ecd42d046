// Points and rectangles in pixels of the frame, origin at its top left.
// A rectangle covers [left, right) x [top, bottom).
#pragma once

#include <algorithm>

namespace VSTGUI {

typedef double CCoord;

struct CPoint {
  CCoord x = 0;
  CCoord y = 0;

  CPoint() = default;
  CPoint(CCoord x, CCoord y) : x(x), y(y) {}
  bool operator==(const CPoint& other) const { return x == other.x && y == other.y; }
  bool operator!=(const CPoint& other) const { return !(*this == other); }
};

struct CRect {
  CCoord left = 0;
  CCoord top = 0;
  CCoord right = 0;
  CCoord bottom = 0;

  CRect() = default;
  CRect(CCoord left, CCoord top, CCoord right, CCoord bottom)
      : left(left), top(top), right(right), bottom(bottom) {}

  CCoord getWidth() const { return right - left; }
  CCoord getHeight() const { return bottom - top; }
  bool isEmpty() const { return !(right > left && bottom > top); }
  bool pointInside(const CPoint& p) const {
    return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
  }
  bool rectOverlap(const CRect& other) const {
    return !isEmpty() && !other.isEmpty() && left < other.right && other.left < right &&
           top < other.bottom && other.top < bottom;
  }
  // The smallest rectangle holding both; an empty one adds nothing.
  CRect& unite(const CRect& other) {
    if (other.isEmpty()) return *this;
    if (isEmpty()) return *this = other;
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
    return *this;
  }
  // The common part; empty (all zero) when they do not overlap.
  CRect& bound(const CRect& other) {
    if (!rectOverlap(other)) return *this = CRect();
    left = std::max(left, other.left);
    top = std::max(top, other.top);
    right = std::min(right, other.right);
    bottom = std::min(bottom, other.bottom);
    return *this;
  }
  bool operator==(const CRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
  bool operator!=(const CRect& o) const { return !(*this == o); }
};

}  // namespace VSTGUI
