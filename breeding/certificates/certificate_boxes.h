// What the built-in certificates of a mating are put together with, besides the pedigree
// layouts' plain frame and shares of a box: amounts from the form engine's standard
// positions and the placement of a box across the page below another one.
#pragma once

#include "forms/model/box_rules.h"
#include "pedigree_reports/options/layout_registration.h"

class CFormBox;

// k % of the printable page (k from 0 to 100).
const CBoxPosition& PageShare(int percent);
// A length of 0 in.
const CBoxPosition& NoLength();
// At the left margin, the whole width of the page, the height given; its top at the top
// margin (reference 0) or the gap below the box with that id.
void PlaceFullWidth(CFormBox& box, int belowBoxId, int gapPercent, int heightPercent);
