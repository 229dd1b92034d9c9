// What the pedigree form types share when they register their built-in layouts with a
// record type: the names and nouns of the type, the extra layouts a record type asks for
// beyond the standard ones of each detail variant, and their captions on the Form menus.
#pragma once

#include "forms/model/box_rules.h"
#include "platform/base/cstring.h"

class CFormBox;
class CFormType;
class CRecordTypeForms;

struct PedigreeExtraLayout {
    int variant;
    const char* name;
    const char* caption;
    bool makeDefault;
};

// The frame the built-in layouts draw around their text boxes: lines on all four sides
// 0.005 in wide in black, 0.02 in inside them.
void SetPlainBoxFrame(CFormBox& box);
// k % of the box with that id, the size of a box that follows another one.
CBoxPosition ShareOfBox(int percent, int boxId);

// The name, the category caption and the nouns "Pedigree Layout(s)".
void NamePedigreeFormType(CFormType& type, const char* name, const char* categoryCaption);
// A layout of a variant is offered when the variant takes the standard layouts and it has
// the default number of generations, or when an extra layout of the variant names it.
bool IsPedigreeLayoutIncluded(const CString& layoutName, int variant, bool standard, int generations,
                              int defaultGenerations, const PedigreeExtraLayout* extras, int extraCount);
// Each extra layout's entry gets its caption (terms expanded); a default flag makes it the
// record type's default entry of the type's kind.
void CaptionExtraLayouts(CRecordTypeForms& forms, CFormType& type, const PedigreeExtraLayout* extras,
                         int extraCount);
