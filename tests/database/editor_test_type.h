// A record type for the sort order and criteria editors: the store tests' record type with
// its fields named, some offered for sorting and some for selection criteria, one hidden.
#pragma once

#include "store/fields/field_table.h"
#include "tests/store/support/test_record_type.h"

namespace editortype {

using testtype::kDate;
using testtype::kIntA;
using testtype::kIntB;
using testtype::kTextColour;
using testtype::kTextName;
using testtype::kTextNotes;

// Offered for sorting: Weight, Name, Colour, Born (in the table's order); Notes is sortable
// and selectable but hidden. Offered for criteria: Weight, Name, Colour, Litter size.
const CFieldTable& Table();

class CEditorRecord : public testtype::CTestRecord {
    DECLARE_DYNCREATE(CEditorRecord)
public:
    CEditorRecord() { m_pFieldTable = &Table(); }
};

} // namespace editortype
