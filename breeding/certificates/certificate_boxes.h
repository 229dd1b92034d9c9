// What the built-in certificates of a mating are put together with: amounts from the form
// engine's standard positions, the plain frame, and the placement of a box from the page's
// margins, beside another box or below it.
#pragma once

#include "forms/model/box_rules.h"

class CFormBox;

// k % of the printable page (k from 0 to 100).
const CBoxPosition& PageShare(int percent);
// A length of 0 in.
const CBoxPosition& NoLength();
// k % of the box with that id.
CBoxPosition ShareOfBox(int percent, int boxId);

// Lines on all four sides 0.005 in wide in black, 0.02 in inside them.
void SetPlainFrame(CFormBox& box);

// At the left margin, the whole width of the page, the height given; its top at the top
// margin (reference 0) or the gap below the box with that id.
void PlaceFullWidth(CFormBox& box, int belowBoxId, int gapPercent, int heightPercent);
