// The organiser of a record type's import or export layouts: the list editor of record-type
// lists (dialog 427) with the list's words and the item class whose objects it edits.
#pragma once

class CListEditorDlg;
class CObject;
class CRecordTypeItemList;
struct CRuntimeClass;
class CWnd;

CListEditorDlg* MakeLayoutListEditor(CRecordTypeItemList& list, CObject* context, CWnd* parent,
                                     const CRuntimeClass* itemClass);
