/*
 * Builds the built-in text styles from tables and connects the text style list to the rest of the
 * program. The tables are written into one long text the first time it is asked for; that text is
 * split again into names and font descriptions, which fill a list and also name the protected
 * styles. The steps for adding, checking and choosing a style differ from the usual ones in how
 * they treat a comma: a text with a comma is taken as a font description and not as a name.
 * InstallTextStyles hands all of this over as function pointers.
 */
#include "forms/styles/text_style_list.h"

#include "core/text/string_helpers.h"
#include "database/document/database_doc.h"
#include "database/document/document_lists.h"
#include "forms/styles/named_text_style.h"
#include "lists/items/item_chooser.h"
#include "lists/items/list_editor_dlg.h"
#include "lists/items/named_item_kind.h"
#include "lists/items/named_item_steps.h"
#include "platform/dialogs/ddx.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

#include <cstring>

namespace {

// Face names go into the built-in text unquoted, where a comma ends a field and a semicolon ends
// an entry, so a face may hold neither.
constexpr const char kTimes[] = "Times New Roman";
constexpr const char kArial[] = "Arial";
constexpr const char kCourier[] = "Courier New";

// The ancestor levels of the pedigree styles, from the parents outwards.
const char* const kLevelNames[8] = {"Parents", "G-Parents", "GG-P",     "GGG-P",
                                    "GGGG-P",  "GGGGG-P",   "GGGGGG-P", "GGGGGGG-P"};

// An n-generation pedigree has n levels; each level has a label, a name and a details
// style. Rows: 3 to 8 generations.
struct LevelSizes {
    // Point sizes. The label is set in italic Arial, the name and the details in Times New Roman.
    int label, name, details;
};
// The row is the number of generations less 3, the column the level. The first row has three
// entries and its other cells are zero; the loop stops at the number of generations and so does
// not reach them. Example: [0][2] is {7, 13, 7}, which gives "3G - GG-P" a label of 7, a name of
// 13 and details of 7 points.
const LevelSizes kPedigreeSizes[6][8] = {
    {{7, 18, 8}, {7, 15, 8}, {7, 13, 7}},
    {{7, 18, 8}, {7, 14, 8}, {7, 12, 7}, {6, 10, 6}},
    {{7, 16, 8}, {7, 13, 8}, {7, 12, 7}, {6, 9, 6}, {5, 7, 5}},
    {{7, 12, 8}, {7, 11, 8}, {7, 9, 6}, {6, 8, 6}, {5, 7, 5}, {5, 6, 5}},
    {{7, 12, 8}, {7, 11, 8}, {7, 10, 7}, {6, 8, 6}, {5, 7, 5}, {5, 6, 5}, {5, 5, 5}},
    {{7, 12, 8}, {7, 11, 8}, {7, 10, 7}, {6, 8, 6}, {5, 7, 5}, {5, 6, 5}, {5, 5, 5}, {3, 4, 4}},
};

// The circular pedigree's ring sizes, one per level; rows: 3 to 8 generations.
const int kCircularSizes[6][8] = {
    {12, 10, 9}, {12, 10, 9, 7}, {12, 10, 9, 7, 5}, {9, 8, 7, 6, 5, 5}, {9, 8, 7, 6, 5, 5, 4}, {9, 8, 7, 6, 5, 5, 4, 3},
};

struct Entry {
    // Must be free of commas and semicolons: the name ends at the first comma when the text is
    // split, and a semicolon would begin another entry.
    const char* name;
    const char* face;
    int size;
    const char* effects; // null: none written
};

// The order in the tables is the order of the text, and with it the order of the names that
// GetBuiltInTextStyles returns.
const Entry kFirst[] = {
    {"Default", kTimes, 10, nullptr},     {"Print Header", kTimes, 12, "Bold"},
    {"Print Footer", kTimes, 8, nullptr}, {"Report Column Headers", kTimes, 10, "Bold"},
    {"Report Text", kTimes, 10, nullptr}, {"Report Group Header", kTimes, 12, nullptr},
};

// Several effects share one field and are separated by spaces, as in "Pedigree - Name,Times New
// Roman,14,Bold SmallCaps". A comma between them would make a further field.
const Entry kLast[] = {
    {"Pedigree - Name", kTimes, 14, "Bold SmallCaps"},
    {"Pedigree - Details", kTimes, 10, nullptr},
    {"Pedigree - Signature", kTimes, 12, nullptr},
    {"Pedigree - Name & Address", kTimes, 12, nullptr},
    {"Logo", kTimes, 18, "Italic"},
    {"Record Details", kTimes, 10, nullptr},
    {"Letter", kTimes, 12, nullptr},
    {"Mating Cert. - Details", kTimes, 13, nullptr},
    {"Mating Cert. - Dates", kTimes, 10, nullptr},
    {"Mating Cert. - Owner Details", kTimes, 10, nullptr},
    {"Mating Cert. - Name & Address", kTimes, 11, nullptr},
    {"Mating Cert. - Fees", kTimes, 10, nullptr},
    {"Mating Cert. - Bottom Message", kTimes, 9, nullptr},
    {"Label", kTimes, 10, nullptr},
    {"Envelope", kTimes, 16, "Bold"},
    {"Text Form", kCourier, 10, "FixedWidth"},
    {"HTML Form", kCourier, 10, "FixedWidth"},
    {"Trial Mating - Heading", kTimes, 14, "Bold SmallCaps"},
    {"Trial Mating - Details", kTimes, 11, nullptr},
    {"Trial Mating - Name & Address", kTimes, 11, nullptr},
    {"Litter Pedigree - Heading", kTimes, 14, "Bold SmallCaps"},
    {"Litter Pedigree - Details", kTimes, 11, nullptr},
    {"Litter Pedigree - Name & Address", kTimes, 11, nullptr},
    {"Pedigree Cover Sheet", kTimes, 14, nullptr},
    {"Pedigree Cover Sheet - Details", kTimes, 11, nullptr},
    {"Document Table", kCourier, 9, "FixedWidth"},
    {"Merge - Fixed Width - Tiny", kCourier, 6, "FixedWidth Bold"},
    {"Merge - Fixed Width - Small", kCourier, 8, "FixedWidth Bold"},
    {"Merge - Fixed Width - Medium", kCourier, 10, "FixedWidth Bold"},
    {"Merge - Fixed Width - Large", kCourier, 12, "FixedWidth Bold"},
    {"Merge - Fixed Width - Huge", kCourier, 18, "FixedWidth Bold"},
    {"Merge - Proportional - Tiny", kArial, 6, "Bold"},
    {"Merge - Proportional - Small", kArial, 7, "Bold"},
    {"Merge - Proportional - Medium", kArial, 10, "Bold"},
    {"Merge - Proportional - Large", kArial, 12, "Bold"},
    {"Merge - Proportional - Huge", kArial, 18, "Bold"},
    {"Litter Cert. - Caption", kTimes, 16, "Bold SmallCaps"},
    {"Litter Cert. - Details", kTimes, 12, nullptr},
    {"Normal", kTimes, 11, nullptr},
    {"Stud Card - Parents", kTimes, 16, nullptr},
    {"Stud Card - G-Parents", kTimes, 12, nullptr},
    {"Stud Card - GG-P", kTimes, 10, nullptr},
    {"Stud Card - GGG-P", kTimes, 8, nullptr},
    {"Stud Card - Title - Black", kTimes, 24, "Bold Black"},
    {"Stud Card - Title - White", kTimes, 24, "Bold White"},
    {"Stud Card - Pedigree Name", kTimes, 24, "Bold Black"},
    {"Stud Card - Pedigree Details", kTimes, 9, nullptr},
    {"Picture Label", kTimes, 7, nullptr},
    {"Ancestor Entry - Parents", kArial, 11, nullptr},
    {"Ancestor Entry - G-Parents", kArial, 10, nullptr},
    {"Ancestor Entry - GG-P", kArial, 9, nullptr},
    {"Ancestor Entry - GGG-P", kArial, 9, nullptr},
};

// Writes one entry as name, face, size and, where there are any, effects. The parts go in as
// given, without quoting, so the caller answers for their characters.
void AddEntry(CString& text, const CString& name, const char* face, int size, const char* effects)
{
    CString entry;
    entry.Format("%s,%s,%d", name.GetString(), face, size);
    // Null writes no fourth field at all, not an empty one: "Letter" becomes "Letter,Times New
    // Roman,12" with no comma at its end.
    if (effects) {
        entry += ",";
        entry += effects;
    }
    // The separator goes before an entry, and not before the first, so the text neither begins nor
    // ends with a semicolon.
    if (!text.IsEmpty())
        text += ";";
    text += entry;
}

// The total comes from four parts: 6 first entries, 105 pedigree styles, 34 circular styles and 52
// last entries make 197. A change to a table or a loop changes this sum, and the number of
// protected names with it.
CString BuildBuiltInText()
{
    CString text;
    for (const Entry& e : kFirst)
        AddEntry(text, e.name, e.face, e.size, e.effects);
    // Each size of pedigree gives one title style and three styles per level, so 3 generations
    // give 10 and 8 generations give 25; the six sizes together give 105.
    for (int generations = 3; generations <= 8; ++generations) {
        CString prefix;
        prefix.Format("%dG - ", generations);
        AddEntry(text, prefix + "Gen. Titles", kArial, 8, "Italic");
        // The inner limit keeps to the filled cells of the size table. For 3 generations the
        // levels 0 to 2 run from "3G - Parents" to "3G - GG-P".
        for (int level = 0; level < generations; ++level) {
            const LevelSizes& sizes = kPedigreeSizes[generations - 3][level];
            const CString levelName = prefix + kLevelNames[level];
            AddEntry(text, levelName + " Label", kArial, sizes.label, "Italic");
            AddEntry(text, levelName + " Name", kTimes, sizes.name, nullptr);
            AddEntry(text, levelName + " Details", kTimes, sizes.details, nullptr);
        }
    }
    // One style per ring: 3 + 4 + 5 + 6 + 7 + 8 = 33. The first is "Circular - 3G Parents" with 12
    // points, the last "Circular - 8G GGGGGGG-P" with 3.
    for (int generations = 3; generations <= 8; ++generations)
        for (int level = 0; level < generations; ++level) {
            CString name;
            name.Format("Circular - %dG %s", generations, kLevelNames[level]);
            AddEntry(text, name, kTimes, kCircularSizes[generations - 3][level], nullptr);
        }
    // The centre has a single style that is shared by all the circular sizes, which makes 34.
    AddEntry(text, "Circular - Middle", kTimes, 11, nullptr);
    for (const Entry& e : kLast)
        AddEntry(text, e.name, e.face, e.size, e.effects);
    return text;
}

// ---- The kind's steps -----------------------------------------------------------------

const CString& TextStyleKindName()
{
    // Made on the first call and kept, so the reference stays valid for callers that hold on to
    // it. The function itself is a template argument of TextStyleSteps, which is why the name is
    // not a plain constant.
    static const CString name("Text Style");
    return name;
}

const CString& TextStyleDescription()
{
    // The description is taken from a temporary list object and its terms are expanded once, at
    // the first call; later calls return the same text.
    static const CString text(ExpandedTerms(CTextStyleList().m_strListDescription));
    return text;
}

// A text with a comma is a font description wherever a style is named, so it can never be
// found by name: no style may be called that.
const char kCommaInName[] =
    "'%s' cannot be the name of a text style: a text that holds a comma is read as a style (a face, a size and "
    "effects, separated by commas).\n\nPlease choose a name without a comma.";
// Like the message above it, a format with one %s for the text the user typed.
const char kUnreadableStyle[] =
    "'%s' is not a text style: a style is written as a face, a size and optional effects, separated by commas "
    "(for example 'Arial,10,Bold').";

// This one test separates names from font descriptions in all the steps below. Null counts as
// holding no comma and so goes the way of a name.
BOOL HoldsComma(const char* text)
{
    return text && std::strchr(text, ',') != nullptr;
}

// Reads into a style that is thrown away; only whether the reading succeeds matters.
BOOL ReadsAsStyle(const char* text)
{
    CTextStyleValue style;
    return style.SetFromSettingsString(text);
}

// The kind's usual steps, except where a name with a comma must never be added and a
// font description written in place of a name is taken as it stands.
struct TextStyleSteps : NamedItemKindSteps<CNamedTextStyle, &TextStyleKindName, &TextStyleDescription> {
    // The comma test lies here as well as in the callers, because this function is also handed on
    // as a pointer and can be reached without them.
    static BOOL AddNew(const char* name, CWnd* parent, CNamedStringMap& settings, CNamedPictureMap& pictures,
                       ListDefaultSettingsProc provider, CObject* context, DWORD_PTR extra)
    {
        // Refused before a style is made or the list is touched, so FALSE means that nothing was
        // added.
        if (HoldsComma(name)) {
            ErrorBox(nullptr, 0, kCommaInName, name);
            return FALSE;
        }
        // The new style starts with the defaults of its constructor.
        CNamedTextStyle style;
        return AddNewItem(name, parent, TextStyleKindName(), style, settings, pictures, provider, context, extra);
    }
    // Three ways out: a readable font description returns FALSE because there is no name to add,
    // an unreadable one stops the exchange with a message, and a text without a comma goes through
    // the usual check, which gets this kind's own AddNew.
    static BOOL ValidateNameDDX(const char* name, CDataExchange* pDX, int controlId, CNamedStringMap& settings,
                                CNamedPictureMap& pictures, ListDefaultSettingsProc provider, CObject* context,
                                DWORD_PTR extra)
    {
        if (HoldsComma(name)) {
            // A font description written in place: nothing to add.
            if (ReadsAsStyle(name))
                return FALSE;
            ErrorBox(nullptr, 0, kUnreadableStyle, name);
            // The control has to be named before Fail, which goes back to it and leaves the
            // exchange by an exception. The usual check below is thus not reached with a comma in
            // the name.
            pDX->PrepareCtrl(controlId);
            pDX->Fail();
        }
        return ValidateItemNameDDX(name, pDX, controlId, TextStyleKindName(), &AddNew, settings, pictures, provider,
                                   context, extra);
    }
    // A text with a comma gives FALSE without a message, whether or not it reads as a style: it is
    // not a known name and must not be offered for adding.
    static BOOL ConfirmKnownName(const char* name, CWnd* parent, CNamedStringMap& settings, CNamedPictureMap& pictures,
                                 ListDefaultSettingsProc provider, CObject* context, DWORD_PTR extra)
    {
        if (HoldsComma(name))
            return FALSE;
        return ConfirmKnownItemName(name, parent, TextStyleKindName(), &AddNew, settings, pictures, provider, context,
                                    extra);
    }
    // Looks at the typed text before the chooser does, because the chooser must be told in its
    // flags that a font description may pass although the list has no such name.
    static void AttachChooser(const CStringArray& fixedNames, CDataExchange* pDX, int controlId, int buttonId,
                              CItemChooser& chooser, CString& value, CNamedStringMap& settings,
                              CNamedPictureMap& pictures, CObject* context, DWORD_PTR extra, DWORD flags)
    {
        // Only saving needs this look. On loading, the flags go on as the caller gave them.
        if (pDX->m_bSaveAndValidate) {
            // A font description typed in place of a name is taken as it stands when it reads.
            CString typed;
            // The chooser's own box is asked when it has a window; otherwise the text comes
            // straight from the dialog's control. If there is neither, the text stays empty, holds
            // no comma and is left to the chooser.
            if (chooser.GetBox() && chooser.GetBox()->GetSafeHwnd())
                typed = chooser.GetSelectedName();
            else if (CWnd* box = pDX->m_pDlgWnd ? pDX->m_pDlgWnd->GetDlgItem(controlId) : nullptr)
                box->GetWindowText(typed);
            // Trimmed before the tests, so that spaces around a description do not matter when it
            // is read.
            typed.Trim();
            if (HoldsComma(typed)) {
                // An unreadable description ends the exchange here, with the focus going back to
                // the field, before the chooser is attached or the value changed.
                if (!ReadsAsStyle(typed)) {
                    ErrorBox(nullptr, 0, kUnreadableStyle, typed.GetString());
                    pDX->PrepareCtrl(controlId);
                    pDX->Fail();
                }
                // Set in the local copy of the flags and so for this exchange only. "Courier
                // New,10,FixedWidth" passes this way, while an unknown name without a comma is
                // still treated by the flags the caller chose.
                flags |= ITEMCHOOSER_ACCEPT_UNKNOWN;
            }
        }
        chooser.Attach(RUNTIME_CLASS(CNamedTextStyle), fixedNames, pDX, controlId, buttonId, value, TextStyleKindName(),
                       TextStyleDescription(), &AddNew, &EditItem, settings, pictures, nullptr, context, extra, flags);
    }
    // Starts from the usual table and replaces four entries. The functions above are static and
    // only hide those of the base class, so the base table still points to its own versions;
    // another step redefined here takes effect only when it is assigned here too.
    static NamedItemCallbacks Table()
    {
        NamedItemCallbacks table = NamedItemKindSteps::Table();
        table.addNew = &AddNew;
        table.validateNameDDX = &ValidateNameDDX;
        table.confirmKnownName = &ConfirmKnownName;
        table.attachChooser = &AttachChooser;
        return table;
    }
};

// Returns null when the context is null or not a database document, as the list to edit belongs to
// the document. Otherwise the dialog is made with new and passes to the caller.
CListEditorDlg* CreateTextStyleOrganiser(CWnd* parent, CObject* context)
{
    auto* doc = dynamic_cast<CDatabaseDoc*>(context);
    if (!doc)
        return nullptr;
    auto* dialog = new CDocListEditorDlg(context, kListEditorTemplate, parent, 0);
    // The organiser gets the document's own list and the class of its items, from which it can
    // create styles.
    dialog->TakeKind(doc->GetTextStyles(), RUNTIME_CLASS(CNamedTextStyle), "Style");
    dialog->m_strListDescription = TextStyleDescription();
    return dialog;
}

} // namespace

// Built once, on the first call, and then shared: the reference stays valid to the end of the
// program and repeated calls cost no rebuilding.
const CString& GetBuiltInTextStylesText()
{
    static const CString text = BuildBuiltInText();
    return text;
}

// The two arrays run in parallel, with a name and its font description at the same index. Both are
// emptied first, so what the caller had in them is lost.
void GetBuiltInTextStyles(CStringArray& names, CStringArray& fontTexts)
{
    names.RemoveAll();
    fontTexts.RemoveAll();
    CStringArray entries;
    SplitStringAtChar(GetBuiltInTextStylesText(), entries, ';', SPLIT_TRIM);
    for (int i = 0; i < entries.GetSize(); ++i) {
        const CString& entry = entries[i];
        // An empty entry is left out of both arrays, which keeps their indexes in step.
        if (entry.IsEmpty())
            continue;
        // Only the first comma divides, since the description has commas of its own: "Print
        // Header,Times New Roman,12,Bold" gives "Print Header" and "Times New Roman,12,Bold". An
        // entry without a comma is all name and gets an empty description.
        const int comma = entry.Find(',');
        names.Add(comma < 0 ? entry : entry.Left(comma));
        fontTexts.Add(comma < 0 ? CString() : entry.Mid(comma + 1));
    }
}

// Only adds, so it can run on a list that is new, partly filled or already complete; a second run
// finds every name and changes nothing.
void AddBuiltInTextStyles(CNamedItemList& list, CDatabaseDoc*)
{
    CStringArray names, fontTexts;
    GetBuiltInTextStyles(names, fontTexts);
    for (int i = 0; i < names.GetSize(); ++i) {
        // Lookup needs somewhere to put its result; only whether the name was found is used.
        CString stored;
        // A built-in style the user changed keeps the change.
        if (list.Lookup(names[i], stored))
            continue;
        // The description is stored as text beside the index 52, the same number a CNamedTextStyle
        // sets for itself in Reset; the two have to agree because IsEqual compares it.
        list.SetAt(names[i], fontTexts[i], kTextStyleIndex);
    }
}

// Uses the same split as AddBuiltInTextStyles and drops the descriptions, so the protected names
// and the added styles cannot drift apart. Former contents of the array are replaced.
void GetProtectedTextStyleNames(CStringArray& names)
{
    CStringArray fontTexts;
    GetBuiltInTextStyles(names, fontTexts);
}

// Registers functions only; the built-in text is not built here but when one of them first needs
// it.
void InstallTextStyles()
{
    SetDocItemDefaults(DocItemListKind::TextStyles, &AddBuiltInTextStyles);
    DocItemKindSteps steps;
    // Takes the table from TextStyleSteps and not from its base class, as only that one carries
    // the four replaced steps with the comma rule.
    steps.callbacks = TextStyleSteps::Table();
    steps.createEditor = &CreateTextStyleOrganiser;
    steps.readOnlyNames = &GetProtectedTextStyleNames;
    SetDocItemKindSteps(DocItemListKind::TextStyles, steps);
}
