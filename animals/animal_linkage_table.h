// The animal register's linkage table with what only the animal record type knows: the
// genetics and generation-gap checks of one animal, for the database's consistency
// check.
#pragma once

#include "pedigree/linkage_table.h"

class CAnimalLinkageTable : public CLinkageTable {
public:
    using CLinkageTable::CLinkageTable;

protected:
    CString GetGeneticsUnavailableText() override;
    void CheckAnimalGenetics(LONG n, CStringArray& lines) override;
    void CheckAnimalGenerationGap(LONG n, CStringArray& lines) override;
};
