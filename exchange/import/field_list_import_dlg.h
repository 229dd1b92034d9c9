// The import dialog base of the readers whose source records are described by a list of
// import fields (the text file import and the text pedigree import): it brings the record
// list of its record type to the front, offers text files, and checks a list of import
// fields before a layout is accepted.
#pragma once

#include "exchange/import/import_dlg.h"

#include <vector>

class CFieldValue;
class CRecordRegister;

// What the check needs of one import field: the field it fills (1: "Ignore Field"), the
// field of the linked record type when the target is a link field (else 0), and its
// converter, which says which fields its decoding writes.
struct CImportFieldTarget {
    int target = 0;
    int linkSubField = 0;
    const CFieldValue* converter = nullptr;
};

class CFieldListImportDlg : public CImportDlg {
    DECLARE_DYNAMIC(CFieldListImportDlg)
public:
    CFieldListImportDlg(CDatabaseDoc* doc, UINT templateId, int reg, CWnd* parent);

    // An error text, empty when the list is acceptable: no field may be written twice
    // (a field of a linked record counts once per link), and the list must hold at least
    // one import field. Only the first duplicate is reported.
    static CString CheckImportFieldList(const std::vector<CImportFieldTarget>& fields, CRecordRegister* reg);
};
