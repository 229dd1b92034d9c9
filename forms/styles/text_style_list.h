// The text style list of every database: its 197 built-in styles, which it always holds
// and never lets the user rename or delete (a changed built-in style keeps its change when
// the built-ins are added again), the steps of its items and its organiser
// (Configure > Text Styles).
//
// The built-ins are one text of entries separated by ";", each a name, a comma and a
// font description written as it is stored: "Default,Times New Roman,10;Print Header,...".
#pragma once

#include "platform/base/cstring.h"
#include "platform/collections/containers.h"

class CDatabaseDoc;
class CNamedItemList;

// The text of the 197 built-in styles: the first six, the pedigree styles of 3 to 8
// generations, the circular pedigree styles and the rest.
const CString& GetBuiltInTextStylesText();
// The entries of the text in order, split into names and font descriptions.
void GetBuiltInTextStyles(CStringArray& names, CStringArray& fontTexts);

// Stores every built-in style the list lacks, under its name, with its font description as
// written in the built-in text; a name the list holds keeps what it holds.
void AddBuiltInTextStyles(CNamedItemList& list, CDatabaseDoc* doc);
// The names of the built-in styles, in built-in order.
void GetProtectedTextStyleNames(CStringArray& names);

// Start-up: every database's text style list gets its built-in styles, its item steps and
// its organiser. Called once.
void InstallTextStyles();
