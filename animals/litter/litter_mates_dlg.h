// The litter-mates dialog: the animals of one litter (one father, one mother, one date of
// birth) in a list, from which new animals of the litter are entered with the parents, the
// date of birth and, when the mother has an owner, the breeder and owner filled in, and
// from which a litter mate is sold, or has its pedigree or sale agreement printed.
#pragma once

#include "records/common/record_list_sub_dlg.h"
#include "values/dates/date_value.h"

constexpr UINT kLitterMatesTemplate = 811;

enum : int {
    IDC_LITTER_MATES_HEADING = 41115,
    IDC_LITTER_MATES_SELL = 41118,
    IDC_LITTER_MATES_PRINT_PEDIGREE = 41116,
    IDC_LITTER_MATES_PRINT_AGREEMENT = 41117,
};

// Entry flags the litter's new animals are entered with: no Ancestors page, the date of
// birth preset; with the mother's owner also the breeder preset and no breeder guessed from
// the name's prefix.
constexpr DWORD kLitterEntryFlags = 0x41;
constexpr DWORD kLitterBreederPresetFlags = 0x20 | 0x80;

class CLitterMatesDlg : public CRecordListSubDlg {
public:
    // The litter of father and mother born on the date, in the animal register. A litter
    // registration number, when there is one (a mating's), is the one each new litter mate
    // starts with.
    CLitterMatesDlg(CWnd* parent, CRecordRegister* animals, DWORD father, DWORD mother, const DateValue& born,
                    const CString& litterRegNo = CString());

    BOOL OnInitDialog() override;
    // The litter's animals, through the animal register's litter-mates index.
    std::unique_ptr<CRecordIndex> CreateIndex(CSelectionCriteria& criteria) override;

    // "father x mother, date", shown in the heading.
    CString m_strCaptionName;
    DWORD m_nFather;
    DWORD m_nMother;
    DateValue m_born;
    CString m_strLitterRegNo;

private:
    // The values every new litter mate starts with.
    void SetNewAnimalDefaults();
    void AddLinkDefault(int field, DWORD record);
};
