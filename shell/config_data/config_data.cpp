/*
 * Maps category numbers 0 to 127 to the lists of a database, and resets those lists or copies them
 * in from another database file. Both actions run the same way: the category is expanded to its
 * leaves, each leaf is looked up as a list of the document, and the lists are emptied or
 * overwritten. If any list was handled, the document is then marked modified, given its standard
 * items and redrawn. The tables are indexed by category, by block and by offset within a block, so
 * their rows must stay in numeric step with each other.
 */
#include "shell/config_data/config_data.h"

#include "controls/file_choosers.h"
#include "controls/item_select_dlg.h"
#include "controls/option_select_dlg.h"
#include "core/files/file_types.h"
#include "database/document/document_lists.h"
#include "database/formats/field_format_list.h"
#include "database/document/register_parts.h"
#include "lists/items/named_item_list.h"
#include "lists/items/title_highlight_style.h"
#include "platform/windows/cursor.h"
#include "platform/windows/winapp.h"
#include "shell/main_database_doc.h"
#include "shell/record_types.h"
#include "ui/messages/message_functions.h"
#include "ui/preferences/preferences.h"
#include "values/terms_service.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// Nine blocks of eleven from 29 on end exactly at kConfigDataCategoryCount: 29 + 9 * 11 = 128.
constexpr int kBlockSize = 11;
constexpr int kFirstBlock = 29;
constexpr UINT IDD_IMPORT_CONFIG_QUESTION = 531;

// The database's own lists, 12 to 28, and the blocks of the record types from 29 on.
constexpr int kFirstLeaf = 12;
constexpr int kLastDocumentList = 28;

// Offsets inside a block.
enum BlockOffset {
    // Offsets 5 and 9, the text templates and text forms, have no name here; the code reaches them
    // as kDocumentTemplates + 1 and kDocumentForms + 1.
    kExportLayouts = 0,
    kImportLayouts = 1,
    kReportLayouts = 2,
    kAllTemplates = 3,
    kDocumentTemplates = 4,
    kHtmlTemplates = 6,
    kAllForms = 7,
    kDocumentForms = 8,
    kHtmlForms = 10,
};

// Record types without HTML forms: their HTML template and HTML form categories stand for
// nothing.
constexpr int kDropped[] = {35, 39, 46, 50, 68, 72, 90, 94, 101, 105, 123, 127};

// Composite categories 1 to 11 of all record types, each the same offset in every block, in
// the block order accounts, appointments, animals, contacts, matings, vaccinations, vet
// records, trial matings, show records.
constexpr int kAllTypesOrder[] = {29, 40, 51, 62, 73, 95, 84, 106, 117};

BOOL IsDropped(int category)
{
    return std::find(std::begin(kDropped), std::end(kDropped), category) != std::end(kDropped);
}

// Holds only for categories from kFirstBlock on, so callers check the range first. For 68 it gives
// (68 - 29) % 11 = 6, the HTML templates of the contacts block.
int BlockOffsetOf(int category) { return (category - kFirstBlock) % kBlockSize; }

// Appends the replacement of a composite category; FALSE for a category that is not one.
BOOL AppendReplacement(CArray<int, int>& out, int category)
{
    // Adds one category per record type. Offset 4 gives 33, 44, 55, 66, 77, 99, 88, 110, 121.
    auto acrossTypes = [&out](int offset) {
        for (int first : kAllTypesOrder)
            out.Add(first + offset);
    };
    switch (category) {
    case 0:
        // Categories 2 to 4 and 6 to 8 are left out because they are reached through 1 and 5;
        // adding them here would list their leaves twice.
        for (int c : {1, 5, 9, 10, 11})
            out.Add(c);
        for (int c = kFirstLeaf; c <= kLastDocumentList; ++c)
            out.Add(c);
        return TRUE;
    case 1: out.Add(2), out.Add(3), out.Add(4); return TRUE;
    case 2: acrossTypes(kDocumentTemplates); return TRUE;
    case 3: acrossTypes(kDocumentTemplates + 1); return TRUE;
    // Dropped categories are added too and filtered out later by ExpandConfigDataCategory: of the
    // nine numbers only 57, 79 and 112 remain.
    case 4: acrossTypes(kHtmlTemplates); return TRUE;
    case 5: out.Add(6), out.Add(7), out.Add(8); return TRUE;
    case 6: acrossTypes(kDocumentForms); return TRUE;
    case 7: acrossTypes(kDocumentForms + 1); return TRUE;
    case 8: acrossTypes(kHtmlForms); return TRUE;
    case 9: acrossTypes(kExportLayouts); return TRUE;
    case 10: acrossTypes(kImportLayouts); return TRUE;
    case 11: acrossTypes(kReportLayouts); return TRUE;
    default: break;
    }
    // Within a block, the composite is followed directly by its three parts: 32 becomes 33, 34, 35
    // and 36 becomes 37, 38, 39.
    if (category >= kFirstBlock && category < kConfigDataCategoryCount) {
        const int offset = BlockOffsetOf(category);
        if (offset == kAllTemplates || offset == kAllForms) {
            for (int i = 1; i <= 3; ++i)
                out.Add(category + i);
            return TRUE;
        }
    }
    return FALSE;
}

// Indexed directly by category, 0 to 28, so an entry added or moved here shifts the description of
// every later category.
const char* const kDocumentDescriptions[] = {
    "All Configuration Data",
    "All Form Templates",
    "All Document Form Templates",
    "All Text Form Templates",
    "All HTML Form Templates",
    "All Forms",
    "All Document Forms",
    "All Text Forms",
    "All HTML Forms",
    "All Text File Export Layouts",
    "All Text File Import Layouts",
    "All Report Layouts",
    "Label Sheet Types",
    "Printer/Paper Configurations",
    "Text Styles",
    "~AnimalTitle~ ~HighlightStyles~",
    "Expense Types",
    "Income Types",
    "Vaccination Types",
    nullptr, // 19: VAT or tax codes, by the preference
    "Registering Bodies",
    "Contact ~ContactTitles~",
    "Show Class Placings",
    "Show Statuses",
    "Kinds of Show",
    "Show Class Types",
    "Phone Field Formats",
    "Address Field Formats",
    "Text Pedigree Decoding Formats",
};

// Indexed by block offset. Each text starts with a blank because it is joined straight onto a
// prefix from kBlockWords.
const char* const kBlockSuffixes[kBlockSize] = {
    " Text File Export Layouts", " Text File Import Layouts", " Report Layouts",
    " Form Templates (All types)", " Document Form Templates", " Text Form Templates",
    " HTML Form Templates", " Forms (All types)", " Document Forms",
    " Text Forms", " HTML Forms",
};

struct BlockWords {
    int first;
    const char* layoutPrefix; // offsets 0 and 1
    const char* otherPrefix;  // offsets 2 to 10
};

// Looked up by position, (category - 29) / 11, so the rows must stay in ascending block order.
// kAllTypesOrder differs, with 95 ahead of 84.
const BlockWords kBlockWords[] = {
    {29, "Accounting Record", "Accounting Record"},
    {40, "Appointment/Task Record", "Appointment/Task"},
    {51, "~Animal~ Record", "~Animal~"},
    {62, "Contact Record", "Contact"},
    {73, "Mating Record", "Mating"},
    {84, "Vet Record", "Vet Record"},
    {95, "Vaccination Record", "Vaccination Record"},
    {106, "Trial Mating Record", "Trial Mating"},
    {117, "Show Record", "Show Record"},
};

// A question whose constant text holds one "%s" for a value from data. The terms are
// expanded in the constant parts only and the value goes in as it stands, so neither a
// "%" in a term nor one in the value is ever read as a conversion.
CString FillQuestion(const char* text, const CString& value)
{
    const CString whole = text;
    const int at = whole.Find("%s");
    if (at < 0)
        return ExpandedTerms(whole);
    // The two characters of the "%s" are cut out and the value is put between the expanded halves.
    return ExpandedTerms(whole.Left(at)) + value + ExpandedTerms(whole.Mid(at + 2));
}

const char kResetQuestion[] =
    "You are about to reset the following configuration data:\n\n   %s\n\nto their default settings - i.e. what "
    "they are when you create a new ~animal~ database.\n\nYou will lose all ~customisations~ and additions you have "
    "made.\n\nAre you sure you want to do this?";
const char kTemplatesQuestion[] =
    "Do you want to reset form templates that you have ~customised~ or added as well?";
const char kOverwriteQuestion[] =
    "You will lose all ~customisations~ and additions you have made to this configuration data, as it will be "
    "overwritten.\n\nAre you really sure you want to do this?";

// A forms list has no built-in entries: it goes whole. A templates list keeps its
// customised and added entries unless all is set; the entries with an empty definition
// are the built-in templates standing in their place, and they come back with the
// standard items.
void ResetFormsList(CNamedItemList& list, BOOL all)
{
    if (all) {
        list.RemoveAll();
        return;
    }
    // The names are collected first and removed in a second loop, so that the map is not changed
    // while the position is walking it.
    CStringArray empty;
    POSITION pos = list.m_settings.GetStartPosition();
    while (pos) {
        CString name, text;
        list.m_settings.GetNextAssoc(pos, name, text);
        if (text.IsEmpty())
            empty.Add(name);
    }
    for (int i = 0; i < empty.GetSize(); ++i)
        list.RemoveItem(empty[i]);
}

// The changed database gets its standard items back and its windows redrawn.
void AfterConfigChange(CMainDatabaseDoc& doc)
{
    // Called once the lists have their new contents. The standard items are added before the views
    // are updated, so that the windows are drawn from the refilled lists.
    doc.SetModifiedFlag(TRUE);
    doc.AddBuiltInContents();
    doc.UpdateViewsQuietly();
}

// Makes target an exact copy, pictures included; an empty source leaves it empty. The two must be
// different lists, because target is cleared before source is read.
void CopyAllItems(CNamedItemList& target, const CNamedItemList& source)
{
    target.RemoveAll();
    POSITION pos = source.m_settings.GetStartPosition();
    while (pos) {
        CString name, text;
        source.m_settings.GetNextAssoc(pos, name, text);
        target.SetAt(name, text, source.GetPicture(name));
    }
}

} // namespace

// Same block order as kBlockWords, as GetConfigDataItem finds the row by (category - 29) / 11.
const ConfigDataBlock kConfigDataBlocks[9] = {
    {29, kRegAcct}, {40, kRegAppt}, {51, kRegAnimal}, {62, kRegContact}, {73, kRegMating},
    {84, kRegVetRec}, {95, kRegJabRec}, {106, kRegTrialMating}, {117, kRegShowing},
};

// True for offsets 4 to 6 only. 33 qualifies, while 32 is a composite and 35 is dropped, so both
// give FALSE.
BOOL IsFormTemplatesCategory(int category)
{
    if (category < kFirstBlock || category >= kConfigDataCategoryCount || IsDropped(category))
        return FALSE;
    const int offset = BlockOffsetOf(category);
    return offset >= kDocumentTemplates && offset <= kHtmlTemplates;
}

// True for offsets 8 to 10 only: 37 qualifies, the composite 36 and the dropped 39 do not.
BOOL IsFormsCategory(int category)
{
    if (category < kFirstBlock || category >= kConfigDataCategoryCount || IsDropped(category))
        return FALSE;
    const int offset = BlockOffsetOf(category);
    return offset >= kDocumentForms && offset <= kHtmlForms;
}

// Works through out as a queue: a composite is removed and its replacement goes to the end, where
// it is examined in turn. Category 32 becomes 33, 34, 35, and 35 is then dropped, leaving 33 and
// 34. The loop ends because no replacement leads back to the composite it came from.
void ExpandConfigDataCategory(CArray<int, int>& out, int category, BOOL* templates)
{
    out.RemoveAll();
    out.Add(category);
    if (templates)
        *templates = FALSE;
    int i = 0;
    while (i < out.GetSize()) {
        const int c = out[i];
        CArray<int, int> replacement;
        if (AppendReplacement(replacement, c)) {
            out.RemoveAt(i);
            out.Append(replacement);
        } else if (IsDropped(c) || c < kFirstLeaf || c >= kConfigDataCategoryCount) {
            // Dropped, and numbers that stand for nothing (never in a replacement).
            out.RemoveAt(i);
        } else {
            // Tested only once a category is known to stay, so a dropped HTML template category
            // never sets the flag.
            if (templates && IsFormTemplatesCategory(c))
                *templates = TRUE;
            // The index moves on only past a leaf that is kept; after a removal the next entry has
            // already slid into place i.
            ++i;
        }
    }
}

// Composite and dropped categories get a text as well, so a result that is not empty does not mean
// that a list exists.
CString GetConfigDataDescription(int category)
{
    if (category < 0 || category >= kConfigDataCategoryCount)
        return CString();
    if (category <= kLastDocumentList) {
        // Must come before the table lookup, since the table holds a null pointer for 19.
        if (category == 19)
            return TaxIsVAT ? CString("VAT Codes") : CString("Tax Codes");
        return ExpandedTerms(kDocumentDescriptions[category]);
    }
    const int offset = BlockOffsetOf(category);
    const BlockWords& words = kBlockWords[(category - kFirstBlock) / kBlockSize];
    const char* prefix = offset <= kImportLayouts ? words.layoutPrefix : words.otherPrefix;
    // For 59 the block is 30 / 11 = 2 and the offset 30 % 11 = 8, giving "~Animal~ Document Forms"
    // before the terms are expanded.
    return ExpandedTerms(CString(prefix) + kBlockSuffixes[offset]);
}

// The returned list stays the document's own; callers change it in place and must not delete it.
// They also have to expect null and skip it, as the reset and the import do.
CNamedItemList* GetConfigDataItem(CMainDatabaseDoc& doc, int category)
{
    switch (category) {
    case 12: return &doc.GetLabelSheetTypes();
    case 13: return &doc.GetPrinterPaperConfigs();
    case 14: return &doc.GetTextStyles();
    case 15: return &doc.GetTitleHighlightStyles();
    case 16: return doc.m_pExpenseTypes;
    case 17: return doc.m_pIncomeTypes;
    case 18: return doc.m_pVaccinationTypes;
    case 19: return doc.m_pVatCodes;
    case 20: return doc.m_pRegisteringBodies;
    case 21: return doc.m_pContactTitles;
    case 22: return doc.m_pPlacings;
    case 23: return doc.m_pShowStatuses;
    case 24: return doc.m_pKindsOfShow;
    case 25: return doc.m_pClassTypes;
    case 26: return doc.m_pPhoneFormats;
    case 27: return doc.m_pAddressFormats;
    case 28: return doc.m_pTextPedigreeFormats;
    default: break;
    }
    if (category < kFirstBlock || category >= kConfigDataCategoryCount || IsDropped(category))
        return nullptr;
    const ConfigDataBlock& block = kConfigDataBlocks[(category - kFirstBlock) / kBlockSize];
    // A record type the program is built without keeps no lists.
    if (!GetRecordTypeFieldTable(block.reg))
        return nullptr;
    CRegisterItemLists& lists = CRegisterItemLists::Of(doc.GetMainRegister(block.reg));
    const int offset = BlockOffsetOf(category);
    switch (offset) {
    case kExportLayouts: return &lists.GetList(CRegisterItemLists::ExportLayouts);
    case kImportLayouts: return &lists.GetList(CRegisterItemLists::ImportLayouts);
    case kReportLayouts: return &lists.GetList(CRegisterItemLists::ReportLayouts);
    default: break;
    }
    // Relies on the document, text and HTML lists having consecutive indexes in
    // CRegisterItemLists, both here and for the forms below. Offset 5 gives SecondDocuments + 1.
    if (offset >= kDocumentTemplates && offset <= kHtmlTemplates)
        return &lists.GetList(CRegisterItemLists::SecondDocuments + (offset - kDocumentTemplates));
    if (offset >= kDocumentForms && offset <= kHtmlForms)
        return &lists.GetList(CRegisterItemLists::FirstDocuments + (offset - kDocumentForms));
    return nullptr; // the composite offsets 3 and 7
}

// Asks everything before it touches a list, so No to the first question or Cancel at the second
// leaves the database as it was.
void ResetConfigData(CMainDatabaseDoc& doc, int category)
{
    const CString description = GetConfigDataDescription(category);
    // The finished question is passed as an argument to "%s", not as the format, because the
    // expanded text may itself contain a "%".
    if (!AskYesNoDefaultNo(nullptr, 0, "%s", FillQuestion(kResetQuestion, description).GetString()))
        return;
    CArray<int, int> leaves;
    BOOL templates = FALSE;
    ExpandConfigDataCategory(leaves, category, &templates);
    BOOL allTemplates = FALSE;
    // Asked only when a leaf is a list of form templates. No still resets the rest but keeps the
    // customised and added templates.
    if (templates) {
        const int answer = AskYesNoCancelDefaultNo(nullptr, 0, "%s", ExpandedTerms(kTemplatesQuestion).GetString());
        if (answer == IDCANCEL)
            return;
        allTemplates = answer == IDYES;
    }
    CWaitCursor wait;
    int count = 0;
    for (int i = 0; i < leaves.GetSize(); ++i) {
        CNamedItemList* list = GetConfigDataItem(doc, leaves[i]);
        if (!list)
            continue;
        // Forms lists are emptied whatever the answer about templates was, as that question covers
        // templates only.
        if (IsFormsCategory(leaves[i]))
            ResetFormsList(*list, TRUE);
        else if (IsFormTemplatesCategory(leaves[i]))
            ResetFormsList(*list, allTemplates);
        else
            list->RemoveAll();
        ++count;
    }
    // With no list found, the document is not marked as modified.
    if (count > 0)
        AfterConfigChange(doc);
}

// Only picks the file; the remaining questions and the copying are in ImportConfigDataFrom, which
// can also be called with a path directly.
void ImportConfigData(CMainDatabaseDoc& doc, int category)
{
    const CString description = GetConfigDataDescription(category);
    CFileDialogEx dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    dialog.SetTitle("Import " + description);
    dialog.SetOkText("Import");
    dialog.SetFileTypes(FILETYPE_DATABASE);
    if (dialog.DoModal() != IDOK)
        return;
    ImportConfigDataFrom(doc, category, dialog.GetChosenPath());
}

void ImportConfigDataFrom(CMainDatabaseDoc& doc, int category, const char* path)
{
    const CString description = GetConfigDataDescription(category);
    // The other database is read as it stands, for this purpose only: nothing converted or
    // repaired, nothing shared touched; a file that does not read has been reported there.
    auto source = std::make_unique<CMainDatabaseDoc>();
    // Set before the file is opened, as the mode has to be in force while OnOpenDocument reads it.
    source->SetSourceMode(TRUE);
    if (!source->OnOpenDocument(path))
        return;

    COptionSelectDlg ask(IDD_IMPORT_CONFIG_QUESTION, AfxGetMainWnd());
    ask.m_nSelected = 0;
    ask.m_strPrompt = "Importing " + description + " from " + CString(path);
    if (ask.DoModal() != IDOK)
        return;
    // Choice 0, preselected above, replaces whole lists; any other choice lets the user pick items
    // list by list.
    const BOOL replace = ask.m_nSelected == 0;
    // Declared outside the if so that the wait cursor lasts until the function returns. It is
    // created only for a replacement, as the other way opens a dialog for each list.
    std::optional<CWaitCursor> wait;
    if (replace) {
        if (!AskYesNoDefaultNo(nullptr, 0, "%s", ExpandedTerms(kOverwriteQuestion).GetString()))
            return;
        wait.emplace();
    }

    CArray<int, int> leaves;
    // No templates flag is requested: unlike the reset, the import treats templates like any other
    // list.
    ExpandConfigDataCategory(leaves, category, nullptr);
    BOOL changed = FALSE;
    for (int i = 0; i < leaves.GetSize(); ++i) {
        CNamedItemList* target = GetConfigDataItem(doc, leaves[i]);
        CNamedItemList* from = GetConfigDataItem(*source, leaves[i]);
        // Both databases must keep the list; otherwise this leaf is passed over and the target's
        // list remains untouched.
        if (!target || !from)
            continue;
        if (replace) {
            CopyAllItems(*target, *from);
            changed = TRUE;
            continue;
        }
        CConfigDataSelectDlg select(AfxGetMainWnd());
        select.SetDialogCaption("Select Import " + GetConfigDataDescription(leaves[i]));
        POSITION pos = from->m_settings.GetStartPosition();
        while (pos) {
            CString name, text;
            from->m_settings.GetNextAssoc(pos, name, text);
            // Name and picture number are added in pairs, so the two arrays match index by index.
            select.m_saItems.Add(name);
            select.m_aItemValues.Add(int(from->GetPicture(name)));
        }
        const INT_PTR result = select.DoModal();
        // Ends the whole import, but items already taken from earlier lists stay and are still
        // followed by AfterConfigChange. Any other result except OK skips just this list.
        if (result == IDC_CANCEL_ALL)
            break;
        if (result != IDOK)
            continue;
        for (int k = 0; k < select.m_saSelectedTexts.GetSize(); ++k) {
            const CString& name = select.m_saSelectedTexts[k];
            CString text;
            if (!from->Lookup(name, text))
                continue;
            // Only the picked names are written; the target list is not cleared first, so its
            // other items remain.
            target->SetAt(name, text, from->GetPicture(name));
            changed = TRUE;
        }
    }
    if (changed)
        AfterConfigChange(doc);
}

// ---- The database's members ------------------------------------------------------------------

void CMainDatabaseDoc::ExpandConfigDataCategory(CArray<int, int>& out, int category, BOOL* templates)
{
    ::ExpandConfigDataCategory(out, category, templates);
}

// The "::" is needed in these members: without it the name would find the member itself, which
// would call itself without end.
CString CMainDatabaseDoc::GetConfigDataDescription(int category) { return ::GetConfigDataDescription(category); }

CNamedItemList* CMainDatabaseDoc::GetConfigDataItem(int category) { return ::GetConfigDataItem(*this, category); }

// Judges by the number alone, not by the lists this document holds: 35 expands to nothing and
// gives FALSE, while 32 leaves 33 and 34 and gives TRUE.
BOOL CMainDatabaseDoc::CanResetConfigData(int category) const
{
    CArray<int, int> leaves;
    ::ExpandConfigDataCategory(leaves, category, nullptr);
    return leaves.GetSize() > 0;
}

// The import goes through the same expansion as the reset, so the same categories qualify.
BOOL CMainDatabaseDoc::CanImportConfigData(int category) const { return CanResetConfigData(category); }

void CMainDatabaseDoc::ResetConfigData(int category) { ::ResetConfigData(*this, category); }

void CMainDatabaseDoc::ImportConfigData(int category) { ::ImportConfigData(*this, category); }
