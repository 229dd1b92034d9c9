// The base of every page of the animal entry sheet. The pages bind their controls to the
// animal's fields through the record field exchange they inherit; the operations they
// share (breeder and owner from the name, the registering body from a typed number, the
// comparison with the breed database) are members of this base.
#pragma once

#include "records/entry/record_sheet.h"

class CAnimalRecordPage : public CRecordPage {
    DECLARE_DYNAMIC(CAnimalRecordPage)
public:
    // A caption id of 0 takes the tab text from the template.
    CAnimalRecordPage(CRecord* record, UINT templateId, UINT captionId);
    CAnimalRecordPage(CRecord* record, UINT templateId, const CString& caption);
    ~CAnimalRecordPage() override;

    BOOL OnInitDialog() override;

    // The record's breed fields against the breed database (breed_comparison.cpp): offers to
    // copy the breed record's values, to update or add the breed record, and to add unknown
    // values to the standard lists. 1 to go on, 0 to keep the user on the page.
    int CompareWithBreedDatabase(BOOL updateLists, BOOL compareRecord);
};
