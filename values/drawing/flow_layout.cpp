#include "values/drawing/flow_layout.h"

#include <algorithm>

void CFlowLayout::Reset()
{
    orientation = 1;
    originX = originY = marginX = marginY = gapX = gapY = 0;
    first = 1;
    itemX = itemY = maxX = maxY = runX = runY = bandTop = bandLeft = 0;
    separatorSize = 2;
    verticalSeparators.RemoveAll();
    horizontalSeparators.RemoveAll();
}

FlowPoint CFlowLayout::PlaceItem(int width, int height, BOOL newRow, BOOL newColumn, BOOL separator)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    const bool firstItem = first != 0;
    first = 0;
    if (orientation != 0) {
        bool newBand = newColumn || firstItem;
        if (firstItem) {
            maxX = maxY = 0;
            runX = originX - gapX;
        }
        if (newBand) {
            runY = originY - gapY;
            runX += gapX;
            if (separator) {
                // The line stands in the gap right of the band just finished.
                verticalSeparators.Add(static_cast<UINT>(runX));
                runX += separatorSize + gapX;
            }
            bandLeft = runX;
        }
        if (newRow || newBand) {
            runY += gapY;
            if (separator && !newBand) {
                horizontalSeparators.Add(static_cast<UINT>(runY));
                runY += separatorSize + gapY;
            }
            itemY = runY;
            itemX = bandLeft;
        }
        FlowPoint at{itemX, itemY};
        runY = std::max(runY, itemY + height);
        maxY = std::max(maxY, itemY + height);
        itemX += width;
        runX = std::max(runX, itemX);
        maxX = std::max(maxX, itemX);
        itemX += gapX;
        return at;
    }
    bool newBand = newRow || firstItem;
    if (firstItem) {
        maxX = maxY = 0;
        runY = originY - gapY;
    }
    if (newBand) {
        runX = originX - gapX;
        runY += gapY;
        if (separator) {
            // The line stands in the gap below the band just finished.
            horizontalSeparators.Add(static_cast<UINT>(runY));
            runY += separatorSize + gapY;
        }
        bandTop = runY;
    }
    if (newColumn || newBand) {
        runX += gapX;
        if (separator && !newBand) {
            verticalSeparators.Add(static_cast<UINT>(runX));
            runX += separatorSize + gapX;
        }
        itemX = runX;
        itemY = bandTop;
    }
    FlowPoint at{itemX, itemY};
    runX = std::max(runX, itemX + width);
    maxX = std::max(maxX, itemX + width);
    itemY += height;
    runY = std::max(runY, itemY);
    maxY = std::max(maxY, itemY);
    itemY += gapY;
    return at;
}

FlowPoint CFlowLayout::GetExtent() const
{
    if (first)
        return FlowPoint{0, 0};
    return FlowPoint{maxX + marginX, maxY + marginY};
}
