// Points and rectangles in pixels: x to the right, y downwards.
#pragma once

#include <algorithm>

namespace VSTGUI
{

using CCoord = double;

// Also serves as a size, with x as the width and y as the height.
struct CPoint
{
    CCoord x = 0;
    CCoord y = 0;

    constexpr CPoint() = default;
    constexpr CPoint(CCoord x, CCoord y) : x(x), y(y) {}

    // Changes this point in place, while operator+ makes a new one.
    CPoint& offset(CCoord dx, CCoord dy)
    {
        x += dx;
        y += dy;
        return *this;
    }
    CPoint operator+(const CPoint& p) const { return {x + p.x, y + p.y}; }
    CPoint operator-(const CPoint& p) const { return {x - p.x, y - p.y}; }
    bool operator==(const CPoint& p) const { return x == p.x && y == p.y; }
    bool operator!=(const CPoint& p) const { return !(*this == p); }
};

// Stored as four edges, so a move must change them in pairs. Nothing stops right from being less
// than left; isEmpty counts such a rect as empty.
struct CRect
{
    CCoord left = 0;
    CCoord top = 0;
    CCoord right = 0;
    CCoord bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(CCoord left, CCoord top, CCoord right, CCoord bottom)
        : left(left), top(top), right(right), bottom(bottom)
    {
    }
    // The second point is a size, not a corner: origin (10, 20) with size (30, 40) gives right 40
    // and bottom 60.
    constexpr CRect(const CPoint& origin, const CPoint& size)
        : left(origin.x), top(origin.y), right(origin.x + size.x), bottom(origin.y + size.y)
    {
    }

    CCoord getWidth() const { return right - left; }
    CCoord getHeight() const { return bottom - top; }
    CPoint getTopLeft() const { return {left, top}; }
    CPoint getSize() const { return {getWidth(), getHeight()}; }
    CPoint getCenter() const { return {(left + right) / 2, (top + bottom) / 2}; }
    bool isEmpty() const { return right <= left || bottom <= top; }

    CRect& offset(CCoord dx, CCoord dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
        return *this;
    }
    // Keeps the size, as all four edges move by the same distance as the corner.
    CRect& moveTo(const CPoint& origin) { return offset(origin.x - left, origin.y - top); }
    CRect& setSize(const CPoint& size)
    {
        right = left + size.x;
        bottom = top + size.y;
        return *this;
    }
    // Grows by dx on the left and the right and by dy on the top and the bottom.
    CRect& extend(CCoord dx, CCoord dy)
    {
        left -= dx;
        right += dx;
        top -= dy;
        bottom += dy;
        return *this;
    }
    // Takes dx off both sides. Too large an inset crosses the edges: width 10 with dx 6 leaves -2.
    CRect& inset(CCoord dx, CCoord dy) { return extend(-dx, -dy); }
    // Intersection; empty rects stay empty.
    CRect& bound(const CRect& r)
    {
        // left and top come first because they are the lower limit for right and bottom. A span of
        // 0 to 10 bounded by 20 to 30 becomes 20 to 20, not a negative width.
        left = std::max(left, r.left);
        top = std::max(top, r.top);
        right = std::max(left, std::min(right, r.right));
        bottom = std::max(top, std::min(bottom, r.bottom));
        return *this;
    }
    CRect& unite(const CRect& r)
    {
        // An empty rect covers no pixels, so its edges must not stretch the result.
        if (r.isEmpty())
        {
            return *this;
        }
        if (isEmpty())
        {
            return *this = r;
        }
        left = std::min(left, r.left);
        top = std::min(top, r.top);
        right = std::max(right, r.right);
        bottom = std::max(bottom, r.bottom);
        return *this;
    }
    // Right and bottom edges are outside, as for pixels.
    bool pointInside(const CPoint& p) const
    {
        // A point on the shared edge of two adjoining rects thus belongs to just one of them.
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }

    bool operator==(const CRect& r) const
    {
        return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
    }
    bool operator!=(const CRect& r) const { return !(*this == r); }
};

} // namespace VSTGUI
