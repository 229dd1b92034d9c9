/*
 * Builds and runs the window in which an animal is entered, either a compact dialog or a sheet of
 * pages chosen by the entry flags. The flags are settled first, since a preference can add the
 * simplified layout, and the sheet's constructor then adds the matching pages. A new animal
 * receives the default breed's values before the dialog is set up. Each save passes through the
 * genetics check, which can refuse it. Only after the sheet has closed with OK are the GUID name
 * and the ancestors applied.
 */
#include "animals/entry/animal_record_sheet.h"

#include "animals/animal_checks.h"
#include "animals/animal_record.h"
#include "animals/entry/animal_compact_dlg.h"
#include "animals/genetics_availability.h"
#include "core/crypto/checksums.h"
#include "lookups/lookupdb/breed_record.h"
#include "lookups/lookupdb/lookup_databases.h"
#include "platform/dialogs/ddx.h"
#include "store/records/record.h"
#include "ui/messages/message_functions.h"
#include "ui/messages/problem_list_dlg.h"
#include "ui/preferences/preferences.h"
#include "values/terms_service.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CAnimalRecordSheet, CRecordSheet)

std::vector<AnimalSheetPage> GetAnimalSheetPages(DWORD entryFlags)
{
    using P = AnimalSheetPage;
    // The Ancestors page depends on its own flag in both layouts. The full layout has eleven pages
    // with it and ten without, the simplified one six or five.
    const bool ancestors = !(entryFlags & ENTRY_NO_ANCESTORS);
    std::vector<P> pages;
    pages.reserve(13);
    if (entryFlags & ENTRY_SIMPLIFIED) {
        pages.push_back(P::General);
        if (ancestors)
            pages.push_back(P::Ancestors);
        pages.push_back(P::Breed);
    } else {
        pages.insert(pages.end(), {P::GeneralAdvanced, P::More});
        if (ancestors)
            pages.push_back(P::Ancestors);
        pages.insert(pages.end(), {P::Breed, P::Health, P::Genotype, P::Transfer, P::Pictures});
    }
    pages.insert(pages.end(), {P::Notes, P::UserFields, P::Admin});
    return pages;
}

// Changes the caller's flags: the preference for the simplified sheet counts only when none of the
// three layout flags was given. The page list reads the flag added here.
AnimalEntryWindowKind ChooseAnimalEntryWindow(DWORD& entryFlags)
{
    if (!(entryFlags & (ENTRY_ADVANCED | ENTRY_SIMPLIFIED | ENTRY_QUICK)) && UseSimplifiedAnimalEntSheet)
        entryFlags |= ENTRY_SIMPLIFIED;
    return (entryFlags & ENTRY_QUICK) ? AnimalEntryWindowKind::Compact : AnimalEntryWindowKind::Sheet;
}

CString MakeGuidAnimalName(const char* name, const GUID& guid)
{
    // The GUID is copied as four machine words, so the digits follow memory layout and not the
    // usual written form of a GUID.
    DWORD words[4];
    static_assert(sizeof(words) == sizeof(GUID));
    std::memcpy(words, &guid, sizeof(words));
    CString text;
    text.Format("%s-%08lx%08lx%08lx%08lx", name ? name : "", static_cast<unsigned long>(words[0]),
                static_cast<unsigned long>(words[1]), static_cast<unsigned long>(words[2]),
                static_cast<unsigned long>(words[3]));
    CString crc;
    // The checksum covers the name and the GUID digits together, so it has to be taken before it
    // is appended. The additions come to 42 characters: "Rex" grows to 45.
    crc.Format("-%08lx", static_cast<unsigned long>(Crc32Update(text.GetString(), DWORD(text.GetLength()))));
    return text + crc;
}

CWnd* CAnimalRecord::CreateAnimalEntryWindow(BOOL isNew, DWORD entryFlags, const char* caption, CWnd* parent)
{
    // Has to run before either window is created, because it may alter entryFlags, which both
    // constructors receive.
    if (ChooseAnimalEntryWindow(entryFlags) == AnimalEntryWindowKind::Compact) {
        auto* dialog = new CAnimalEntCompactDlg_Vl(this, isNew, entryFlags, parent);
        dialog->m_strCaption = caption ? caption : "";
        return dialog;
    }
    return new CAnimalRecordSheet(this, isNew, entryFlags, caption, parent, 0);
}

CWnd* CAnimalRecord::CreateEntryWindow(BOOL isNew, DWORD options, const char* title, CWnd* parent, int)
{
    // The general entry point for records; its last argument has no effect for animals.
    return CreateAnimalEntryWindow(isNew, options, title, parent);
}

// ---------------------------------------------------------------- the sheet

CAnimalRecordSheet::CAnimalRecordSheet(CRecord* record, BOOL newRecord, DWORD entryFlags, const char* caption,
                                       CWnd* parent, UINT firstPage)
    : CRecordSheet(record, newRecord, entryFlags, caption, parent, firstPage), m_generalPage(record),
      m_generalAdvancedPage(record), m_morePage(record), m_ancestorsPage(record), m_breedPage(record),
      m_healthPage(record), m_genotypePage(record), m_transferPage(record), m_picturesPage(record), m_notesPage(record), m_userFieldsPage(record), m_adminPage(record)
{
    // All page objects are members and are constructed in any case; only those listed for the
    // flags become part of the sheet. The order of the list is the order in which they are added.
    for (AnimalSheetPage page : GetAnimalSheetPages(m_nEntryFlags))
        if (CRecordPageBase* object = GetPageObject(page))
            AddRecordPage(object);
    // If both icon flags are set, 1554 wins; with neither, the icon id is left as it is.
    if (m_nEntryFlags & ENTRY_ICON_1554)
        CRecordFieldExchange::m_nIconId = 1554;
    else if (m_nEntryFlags & ENTRY_ICON_1552)
        CRecordFieldExchange::m_nIconId = 1552;
}

CAnimalRecordSheet::~CAnimalRecordSheet() = default;

// The pointers lead to members of the sheet, so callers must not delete them or keep them longer
// than the sheet. An unknown value gives null, which the constructor skips.
CRecordPageBase* CAnimalRecordSheet::GetPageObject(AnimalSheetPage page)
{
    switch (page) {
    case AnimalSheetPage::General:
        return &m_generalPage;
    case AnimalSheetPage::GeneralAdvanced:
        return &m_generalAdvancedPage;
    case AnimalSheetPage::More:
        return &m_morePage;
    case AnimalSheetPage::Ancestors:
        return &m_ancestorsPage;
    case AnimalSheetPage::Health:
        return &m_healthPage;
    case AnimalSheetPage::Transfer:
        return &m_transferPage;
    case AnimalSheetPage::Pictures:
        return &m_picturesPage;
    case AnimalSheetPage::Breed:
        return &m_breedPage;
    case AnimalSheetPage::Genotype:
        return &m_genotypePage;
    case AnimalSheetPage::Notes:
        return &m_notesPage;
    case AnimalSheetPage::UserFields:
        return &m_userFieldsPage;
    case AnimalSheetPage::Admin:
        return &m_adminPage;
    }
    return nullptr;
}

void CAnimalRecordSheet::ApplyDefaultBreed()
{
    // Existing animals and new ones that already have a breed keep their values; without an open
    // breed database there is no default to copy.
    if (!m_bNewRecord || !m_pRecord || IsFieldSet(kBreedFullName) || !g_breedDatabase)
        return;
    const DWORD n = g_breedDatabase->GetDefaultRecord();
    CRecord* breed = n == CLookupDataDoc::kNoRecord ? nullptr : g_breedDatabase->m_register.GetRecord(LONG(n));
    if (!breed)
        return;
    // The table ends at a field id of 0. The same id is used in both records, and a value the
    // breed record lacks is copied as empty text.
    for (const LookupFieldEntry* row = g_breedDatabase->m_pLookupTable; row && row->fieldId != 0; ++row)
        m_pRecord->SetText(int(row->fieldId), breed->GetTextOr(int(row->fieldId), ""));
}

BOOL CAnimalRecordSheet::OnInitDialog()
{
    // Must come before the base call, so that the pages find the default breed in the record when
    // they load their controls.
    ApplyDefaultBreed();
    return CRecordSheet::OnInitDialog();
}

BOOL CAnimalRecordSheet::VerifyGenetics()
{
    auto* animal = dynamic_cast<CAnimalRecord*>(m_pRecord);
    // Once the check has passed or the user has accepted its problems, later saves of this sheet
    // do not repeat it.
    if (m_bVerified || !animal)
        return TRUE;
    if (!GetGeneticsUnavailableText().IsEmpty() || !VerifyGeneticsDuringAnimalEntry)
        return TRUE;
    // Set before the checks, so a save that arrives while the question is open does not ask a
    // second time; it is taken back below if the user declines.
    m_bVerified = TRUE;
    CStringArray problems;
    CStringArray consistent;
    CheckAnimalGeneRules(*animal, problems, &consistent);
    // The genotype is checked only when the gene rules found no errors; problems that do not count
    // as errors do not prevent it.
    if (CountErrors(problems) == 0)
        CheckAnimalGenotype(*animal, 0, problems);
    if (problems.GetSize() == 0)
        return TRUE;
    CString explanation;
    if (consistent.GetSize() == 0) {
        explanation = ExpandedTerms("No field(s) were verified as being consistent with the stated ~genotype~.");
    } else {
        explanation = "The following field(s) did however appear to be consistent: ";
        for (int i = 0; i < consistent.GetSize(); ++i)
            explanation += (i ? ", " : "") + consistent[i];
    }
    if (AskContinueWithProblems(nullptr, ExpandedTerms("Verify ~Genotype~"), problems, 0, explanation, this))
        return TRUE;
    m_bVerified = FALSE;
    return FALSE;
}

void CAnimalRecordSheet::DoDataExchange(CDataExchange* pDX)
{
    CRecordSheet::DoDataExchange(pDX);
    // Fail throws an exception that ends the save, so the sheet stays open for corrections.
    if (pDX->m_bSaveAndValidate && !VerifyGenetics())
        pDX->Fail();
}

INT_PTR CAnimalRecordSheet::DoModal()
{
    const INT_PTR result = CRecordSheet::DoModal();
    // ENTRY_NO_ANCESTORS skips both steps that follow, the GUID name as well as the ancestors.
    if (result != IDOK || (m_nEntryFlags & ENTRY_NO_ANCESTORS))
        return result;
    if (UseAnimalNameGUIDMode && m_bNewRecord && m_pRecord) {
        GUID guid;
        if (!VlCreateGuid(&guid)) {
            ErrorBox(nullptr, 0, "%s", "CoCreateGuid() failed");
            // Without a GUID the caller is told the entry was cancelled, although the user chose
            // OK, and the ancestors are not applied.
            return IDCANCEL;
        }
        m_pRecord->SetText(kAnimalFieldName, MakeGuidAnimalName(m_pRecord->GetTextOr(kAnimalFieldName, ""), guid));
    }
    // The page's window is gone by now, but the page object is a member of the sheet and still
    // holds its data.
    m_ancestorsPage.ApplyAncestors();
    return IDOK;
}
