// The animal record sheet: the tabbed entry window of one animal, in a simplified or a
// full set of pages, with its OK-time steps (the genetics verification and, in GUID mode,
// the completion of a new animal's name). CAnimalRecord::CreateAnimalEntryWindow chooses
// between it and the compact entry dialog.
#pragma once

#include "animals/entry/animal_ancestors_page.h"
#include "animals/entry/animal_breed_pages.h"
#include "animals/entry/animal_general_pages.h"
#include "animals/entry/animal_other_pages.h"
#include "platform/base/system.h"
#include "records/entry/record_shared_pages.h"
#include "records/entry/record_sheet.h"

#include <vector>

// Entry flags the sheet and the choice of window read (the rest are in
// records/entry/record_entry_windows.h and with the pages).
constexpr DWORD ENTRY_NO_ANCESTORS = 0x1;
constexpr DWORD ENTRY_ICON_1554 = 0x4;
constexpr DWORD ENTRY_ICON_1552 = 0x8;
constexpr DWORD ENTRY_SIMPLIFIED = 0x2000000;

// The pages an animal sheet can hold.
enum class AnimalSheetPage {
    General,
    GeneralAdvanced,
    More,
    Ancestors,
    Breed,
    Health,
    Genotype,
    Transfer,
    Pictures,
    Notes,
    UserFields,
    Admin,
};

// The pages of the sheet that the entry flags open, in tab order.
std::vector<AnimalSheetPage> GetAnimalSheetPages(DWORD entryFlags);

enum class AnimalEntryWindowKind { Sheet, Compact };
// Which window the entry flags open; without a choice among full, simplified and compact,
// the preference "UseSimplifiedAnimalEntSheet" adds the simplified bit to the flags.
AnimalEntryWindowKind ChooseAnimalEntryWindow(DWORD& entryFlags);

// The name a new animal takes in GUID mode: the name, "-", the identifier as four 32-bit
// words in memory order (eight lowercase hexadecimal digits each), "-" and the CRC-32 of
// the text before that hyphen (eight lowercase hexadecimal digits).
CString MakeGuidAnimalName(const char* name, const GUID& guid);

class CAnimalRecordSheet : public CRecordSheet {
    DECLARE_DYNAMIC(CAnimalRecordSheet)
public:
    CAnimalRecordSheet(CRecord* record, BOOL newRecord, DWORD entryFlags, const char* caption, CWnd* parent,
                       UINT firstPage = 0);
    ~CAnimalRecordSheet() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    INT_PTR DoModal() override;

    // The sheet's object for a page, null for one it does not hold.
    CRecordPageBase* GetPageObject(AnimalSheetPage page);

    CAnimalGeneralPage m_generalPage;
    CAnimalGeneralAdvancedPage m_generalAdvancedPage;
    CAnimalMorePage m_morePage;
    CAnimalAncestorsPage m_ancestorsPage;
    CAnimalBreedPage m_breedPage;
    CAnimalHealthPage m_healthPage;
    CAnimalGenotypePage m_genotypePage;
    CAnimalTransferPage m_transferPage;
    CAnimalPicturesPage m_picturesPage;
    CRecordNotesPage m_notesPage;
    CRecordUserFieldsPage m_userFieldsPage;
    CRecordAdminPage m_adminPage;
    // Set once the genetics verification has run (or been accepted) for this OK.
    BOOL m_bVerified = FALSE;

private:
    void ApplyDefaultBreed();
    BOOL VerifyGenetics();
};
