// The record selector of every field that links to a contact: the vet of a vaccination or
// a vet visit, the judges, show manager and organising body of a show record and of the
// show and class dialogs. It behaves exactly as the plain selector; the contact record
// type names it as its selector class, so that the dialogs which choose a contact by
// record type make one of these, and the entry pages hold one as a member for each
// contact field they show.
#pragma once

#include "records/entry/record_selector_field.h"

class CContactLink : public CRecordSelectorField {
    DECLARE_DYNCREATE(CContactLink)
public:
    CContactLink() = default;
    ~CContactLink() override = default;

    // The page's two set-up steps, as the plain selector takes them.
    void Init(CWnd* dialog, int controlId, CRecordRegister* reg, DWORD selectorFlags, DWORD newRecordValue,
              DWORD entryFlags, const char* noneText, const char* indexKey, const char* secondIndexKey) override;
    void AfterInit(CWnd* dialog, int controlId) override;
};
