// Small exchange helpers that dialogs everywhere call: an integer against the checked
// button of a radio group or the selection of a combo box (by item texts standing for a
// range of values, or by a list of item values), the checked position of a radio group,
// the range of the up-down control that follows an edit, and the check that a set of
// percentages adds up to 100. None of them keeps state.
#pragma once

#include "platform/collections/containers.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CDataExchange;
struct DecimalValue;
class CWnd;

// The radio group starting at nIDFirst stands for the values minimum..maximum in order.
// Loading clamps the value into the range; saving gives minimum - 1 when no button is
// checked.
void DDX_RadioIndexRange(int minimum, int maximum, CDataExchange* pDX, int nIDFirst, int& value);

// The combo box's items stand for minimum..maximum in order. items: the texts separated by
// "," (a comma inside parentheses belongs to its item); images: the same for the image
// indexes of the items, or null. An empty box is filled when loading; loading clamps the
// value; saving with nothing selected gives minimum (and -1 for an empty range).
void DDX_ComboChoice(int minimum, int maximum, CDataExchange* pDX, int nIDC, int& value, const char* items,
                     const char* images = nullptr);
void DDX_ComboChoiceList(int minimum, int maximum, CDataExchange* pDX, int nIDC, int& value,
                         const CStringArray& items, const CArray<int, int>* images = nullptr);

// Each item carries its own value (values and texts of one length). Loading a value that no
// item has leaves the selection as it was; saving with nothing selected gives the first
// value.
void DDX_ComboValue(CDataExchange* pDX, int nIDC, int& value, const CArray<int, int>& values,
                    const CStringArray& texts, const CArray<int, int>* images = nullptr);

// The radio group runs from the given button to the next window that starts a group; its
// radio buttons are counted from 0 (other controls inside it are not). -1: none checked.
int GetCheckedRadioIndex(CWnd* firstButton);
void SetCheckedRadioIndex(CWnd* firstButton, int index);

// The up-down control is the window right after the edit; the bounds are cut to 16 bits.
void SetSpinRangeById(CWnd* dialog, int nIDC, int lower, int upper);
void SetSpinRange(CDataExchange* pDX, int nIDC, int lower, int upper);

// The first `count` values (and `extra` when given) as percentages: the message for the
// user, or the empty text when every part lies within 1..100 and they add up to exactly
// 100. whole and parts are the words for what is split and for its parts.
CString CheckPercentageSplit(int count, const DecimalValue* values, const DecimalValue* extra, const char* whole,
                             const char* parts);
