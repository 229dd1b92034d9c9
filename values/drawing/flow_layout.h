// Placement of the flow layout that run-time prompt dialogs use: items in rows (or
// columns), rows in bands, with optional separator lines between rows, columns and bands.
// The one flow-layout state of the program: the window layer uses it as it is.
#pragma once

#include "platform/collections/containers.h"
#include "platform/base/types.h"

struct FlowPoint {
    int x = 0;
    int y = 0;
};

struct CFlowLayout {
    int orientation = 1; // 1: rows side by side in bands; 0: columns one below the other
    int originX = 0, originY = 0;
    int marginX = 0, marginY = 0;
    int gapX = 0, gapY = 0;
    int first = 1;
    int itemX = 0, itemY = 0;
    int maxX = 0, maxY = 0;
    int runY = 0;
    int bandTop = 0;
    int runX = 0;
    int bandLeft = 0;
    int separatorSize = 2;
    CUIntArray verticalSeparators;
    CUIntArray horizontalSeparators;

    CFlowLayout() { Reset(); }
    CFlowLayout(const CFlowLayout&) = delete;
    CFlowLayout& operator=(const CFlowLayout&) = delete;

    void Reset();
    void SetOrigin(int x, int y)
    {
        originX = x;
        originY = y;
    }
    void SetMargins(int x, int y)
    {
        marginX = x;
        marginY = y;
    }
    FlowPoint PlaceItem(int width, int height, BOOL newRow, BOOL newColumn, BOOL separator);
    FlowPoint GetExtent() const;
};
