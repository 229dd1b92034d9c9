/*
 * Keeps what a record type offers as standard: report, export and import layouts, forms and form
 * sets, form categories with their advice, and form templates. Registration calls fill the members
 * and the query methods read them back. A form set's text is put together by JoinFieldSpec and
 * JoinWithSemicolons and cut up again by AddFormSet, which turns it into standard forms;
 * SetFormSetCaption can then label a form already added. ListStandardFormNames offers the labelled
 * forms that g_nWindowsLevel allows, followed by the template rows. The template arrays are
 * borrowed, so they must outlive their use here.
 */
#include "store/fields/record_type_forms.h"

#include "core/desktop/machine_checks.h"
#include "core/text/string_helpers.h"
#include "core/text/text_buffer.h"
#include "core/text/value_text.h"
#include "values/terms_service.h"

namespace {

// The advice texts of the form categories; each "%s" takes one of the category's names.
const char* const kAdviceKind0 =
    "What you initially see on these menus are sample %s. However, you can add your own forms and these can be "
    "extensively ~customised~ according to your needs. In general, it is possible to output any field from a database "
    "record in almost any location on a form. Used correctly, you can ~customise~ ~AppName~ to 'overprint' virtually "
    "any PDF-based form you like.\n"
    "\n"
    "To add new %s, follow these steps (you might want to print these instructions - click the Print button below to "
    "do this):\n"
    "1. Select New Form from the Form menu. Enter the name of the new form in the box, e.g. '%s - My New Form'. Make "
    "sure it starts with '%s - ', including spaces either side of the -, if you want it to appear in the same place as "
    "the other %s on the Display button menu. Click Next.\n"
    "2. Select the option to create a completely new form, then select 'Merge' as the type of form you want to create. "
    "Click Finish.\n"
    "3. In the Pages box, select the number of pages from the PDF file that you will want to print using ~AppName~. In "
    "most cases this should be the same as the total number of pages in the PDF file - but it could be less e.g. if "
    "the PDF file contains pages of instructions that you don't need printing out each time.\n"
    "4. In the Printer/Paper box, select the print style - typically landscape or portrait.\n"
    "5. Click OK.\n"
    "\n"
    "At this point, the new form will display. It will be blank initially. Now, to get the PDF file to appear in the "
    "form:\n"
    "1. Copy the PDF file to the ~InstDir~\\StandardMergeForms folder.\n"
    "2. Select Form Properties from the Form menu.\n"
    "3. Click the 'Fixed file name' option and enter the full filename of the PDF file in the box.\n"
    "4. Set the Alignment to North-West. Turn OFF the 'Stretch' option. Turn ON the 'Bleed' option.\n"
    "5. Click OK.\n"
    "\n"
    "At this point, the PDF file should display within the form. The final step is to add the merge fields to the form "
    "- this is how you get data from your database to be 'merged' into the form:\n"
    "1. Select Design Mode from the Form menu.\n"
    "2. With the CONTROL key held down on the keyboard, 'drag' a rectangle shape with the mouse on the form where you "
    "want to place a merge field. Enter the parameters for the new field. Click OK.\n"
    "3. Repeat (2) for each field you want to add to the form.\n"
    "4. Select Design Mode again from the Form menu and save the changes.\n"
    "5. Now print the form!.\n"
    "\n"
    "There are extensive options available for ~customising~ the merge fields - refer to the ~AppName~ Reference "
    "Manual for details (available on the Help menu).";

// Takes seven names, in the order AddFormCategory passes them; adding, removing or moving a "%s"
// here means changing that argument list as well.
const char* const kAdviceKind1 =
    "The recommended way to add a new %s is to make a copy of one of the sample %s, and then ~customise~ that copy. To "
    "do this:\n"
    "1. Select ~Organise~ Forms from the Form menu (at the top of the screen).\n"
    "2. Locate the %s you want to copy in the list and click on it once so it is selected.\n"
    "3. Click the Duplicate button.\n"
    "4. Enter a name for the new form. We suggest that you make sure it starts with '%s - ', including spaces either "
    "side of the -, so that it will appear in the same place as the other %s on the Display button menu.\n"
    "5. Now click OK.\n"
    "6. Your new %s will now be displayed in the main screen - you can tell this by looking at the name of the form as "
    "displayed above it, even though at this point it will look identical to the %s you copied.\n"
    "7. Now select Design Mode from the Form menu.\n"
    "8. Then double-click over the parts of the form you want to change.\n"
    "9. When you're finished, select Design Mode again from the Form menu.\n"
    "\n"
    "You can also make changes to the form as a whole by selecting Form Properties (also on the Form menu). Use this "
    "if you want to include a background image, or if you want to change the printer setup for the form.";

// Each "%s" of the text replaced by the next argument, in order; nothing else in the
// text is special, so a category name can never act as a format.
CString FillPlaceholders(const char* text, std::initializer_list<const CString*> arguments)
{
    CString result;
    auto next = arguments.begin();
    for (const char* p = text; *p; ++p) {
        // Once the arguments run out, a further "%s" is copied as it stands instead of reading
        // past the end of the list.
        if (p[0] == '%' && p[1] == 's' && next != arguments.end()) {
            result += **next++;
            // Steps onto the 's'; the loop's own increment then passes it.
            ++p;
        } else {
            result += *p;
        }
    }
    return result;
}

CString Lower(const CString& text)
{
    CString lower = text;
    lower.MakeLower();
    return lower;
}

// Leaves at least one part in the array, even for null or empty text. AddFormSet relies on this:
// an empty text of specs still yields one item, and so one form.
void Split(const char* text, char separator, CStringArray& parts)
{
    parts.RemoveAll();
    if (!text || !*text) {
        parts.Add(CString());
        return;
    }
    SplitStringAtChar(text, parts, separator, SPLIT_KEEP_EMPTY, -1, '(', ')');
    if (parts.GetSize() == 0)
        parts.Add(CString());
}

// A part beyond the end reads as empty, so a spec may leave out its trailing parts.
CString Part(const CStringArray& parts, int index)
{
    return index < parts.GetSize() ? parts[index] : CString();
}

} // namespace

CRecordTypeForms::CRecordTypeForms() = default;

CRecordTypeForms::~CRecordTypeForms() = default;

// The caption built here is the key of the layout: name "List" with group "Surname" gives "List,
// grouped by surname", provided ExpandedTerms leaves both words as they are. The same name under
// another group is therefore a separate layout.
void CRecordTypeForms::AddStandardReportLayout(const char* name, const char* group, const char* settings,
                                               BOOL mayDelete, BOOL mayEdit)
{
    CString caption = ExpandedTerms(name);
    if (group && *group)
        caption += ", grouped by " + Lower(ExpandedTerms(group));
    CString existing;
    // Registering a known caption again replaces its settings only. The delete and edit marks stay
    // as the first call made them, and the caption does not enter those lists twice.
    if (m_reportLayouts.settings.Lookup(caption, existing)) {
        m_reportLayouts.settings.SetAt(caption, settings ? settings : "");
        return;
    }
    m_reportLayouts.settings.SetAt(caption, settings ? settings : "");
    if (!mayDelete)
        m_reportLayouts.fixedNames.Add(caption);
    if (!mayEdit)
        m_reportLayouts.readOnlyNames.Add(caption);
}

// The layout is keyed by its expanded name, and a later call with the same name replaces the
// settings. A former name is mapped to the current one, so several former names can lead to one
// layout.
void CRecordTypeForms::AddStandardExportLayout(const char* name, const char* settings, BOOL mayDelete, BOOL mayEdit,
                                               const char* formerName)
{
    CString key = ExpandedTerms(name);
    m_exportLayouts.settings.SetAt(key, settings ? settings : "");
    if (!mayDelete)
        m_exportLayouts.fixedNames.Add(key);
    if (!mayEdit)
        m_exportLayouts.readOnlyNames.Add(key);
    if (formerName && *formerName)
        m_exportFormerNames.SetAt(ExpandedTerms(formerName), key);
}

// Searches the map backwards: it is keyed by former name, so each entry's value has to be compared
// with the current name. With several former names for one layout, the first that the map's
// iteration yields is returned. The name is compared as given, without ExpandedTerms, so it must
// be passed in its expanded form. When nothing matches, formerName is left unchanged.
BOOL CRecordTypeForms::GetExportLayoutFormerName(const char* name, CString& formerName) const
{
    const CString wanted = name ? name : "";
    POSITION position = m_exportFormerNames.GetStartPosition();
    while (position) {
        CString former, current;
        m_exportFormerNames.GetNextAssoc(position, former, current);
        if (current == wanted) {
            formerName = former;
            return TRUE;
        }
    }
    return FALSE;
}

void CRecordTypeForms::AddStandardImportLayout(const char* name, std::vector<ImportColumn> columns, BOOL quoted,
                                               BOOL headerLine, BOOL mayDelete, BOOL mayEdit)
{
    StandardImportLayout layout;
    layout.name = ExpandedTerms(name);
    layout.columns = std::move(columns);
    layout.quoted = quoted;
    layout.headerLine = headerLine;
    // The marks are recorded while layout.name still holds its text, because the layout is moved
    // away below.
    if (!mayDelete)
        m_importLayouts.fixedNames.Add(layout.name);
    if (!mayEdit)
        m_importLayouts.readOnlyNames.Add(layout.name);
    for (StandardImportLayout& known : m_importLayouts.layouts)
        if (known.name == layout.name) {
            // A layout of the same name is replaced in place, so it keeps its position in the
            // list.
            known = std::move(layout);
            return;
        }
    m_importLayouts.layouts.push_back(std::move(layout));
}

void CRecordTypeForms::AddFormSetToCategory(CRecordFormType* formType)
{
    if (formType)
        m_formTypes[Kind(formType->GetFormKind())].Add(formType);
}

// Remembers the last type found, so repeated requests for the same kind and name skip the search.
// A miss is not remembered, so a type added later can still be found. Of several types with the
// same name in one kind, the first added is returned.
CRecordFormType* CRecordTypeForms::FindFormType(int formKind, const char* name)
{
    CString wanted(name ? name : "");
    if (m_pCachedType && formKind == m_nCachedKind && wanted == m_strCachedName)
        return m_pCachedType;
    // A kind outside the range gives null. The cached kind needs no such check, since it is stored
    // only after this test has passed.
    if (formKind < 0 || formKind >= kFormKinds)
        return nullptr;
    const COwningPtrArray& types = m_formTypes[formKind];
    for (int i = 0; i < types.GetSize(); ++i) {
        auto* type = static_cast<CRecordFormType*>(types.GetAt(i));
        if (type && type->GetFormTypeName() == wanted) {
            m_nCachedKind = formKind;
            m_strCachedName = wanted;
            m_pCachedType = type;
            return type;
        }
    }
    return nullptr;
}

int CRecordTypeForms::GetFormTypeCount(int formKind) const
{
    return int(m_formTypes[Kind(formKind)].GetSize());
}

CRecordFormType* CRecordTypeForms::GetFormType(int formKind, int index) const
{
    return static_cast<CRecordFormType*>(m_formTypes[Kind(formKind)].GetAt(index));
}

// Writes one form spec in the layout AddFormSet reads: six parts with five colons between them.
// Form name "Card", suffix " Small", no first option, availability 256, no second option and label
// "Small" give "Card: Small::256::Small". The colons are written even around null or empty texts,
// because AddFormSet knows a part by its position alone.
CString CRecordTypeForms::JoinFieldSpec(const char* formName, const char* captionSuffix, const char* firstOption,
                                        UINT availability, const char* secondOption, const char* label)
{
    CTextBuffer buffer;
    auto append = [&buffer](const char* text) {
        if (text && *text)
            buffer.AppendText(text);
    };
    append(formName);
    buffer.AppendText(":");
    append(captionSuffix);
    buffer.AppendText(":");
    append(firstOption);
    buffer.AppendText(":");
    buffer.AppendText(UIntToText(availability));
    buffer.AppendText(":");
    append(secondOption);
    buffer.AppendText(":");
    append(label);
    return CString(buffer.GetText());
}

// Makes the list of specs that AddFormSet splits at semicolons. An empty spec keeps its place
// between two semicolons and still stands for a form there.
CString CRecordTypeForms::JoinWithSemicolons(const CStringArray& formSpecs)
{
    CString joined;
    for (int i = 0; i < formSpecs.GetSize(); ++i) {
        if (i > 0)
            joined += ";";
        joined += formSpecs[i];
    }
    return joined;
}

// Appends without looking for an equal caption. FindStandardForm and SetFormSetCaption stop at the
// first match, so of two forms with the same caption they reach the earlier one.
void CRecordTypeForms::AddStandardForm(int kind, const StandardForm& form, BOOL mayDelete, BOOL mayEdit)
{
    FormKind& forms = m_forms[Kind(kind)];
    forms.forms.push_back(form);
    if (!mayDelete)
        forms.fixedCaptions.Add(form.caption);
    if (!mayEdit)
        forms.readOnlyCaptions.Add(form.caption);
}

// Records the set and adds one standard form for each spec in formSpecs. Null and empty specs
// differ: null records the set alone, while "" adds one form that uses the type's default form
// name.
void CRecordTypeForms::AddFormSet(CRecordFormType* formType, int category, const char* setName,
                                  const char* formSpecs)
{
    if (!formType)
        return;
    const CString name = ExpandedTerms(setName);
    m_formSets.push_back(FormSet{category, formType->GetRuntimeClass(), name});
    // A negative default category means none has been chosen yet, so the first set added with a
    // non-negative category decides it and later sets leave it alone.
    if (formType->GetDefaultFormCategory() < 0)
        formType->SetDefaultFormCategory(category);
    if (!formSpecs)
        return;
    CStringArray items;
    Split(formSpecs, ';', items);
    for (int i = 0; i < items.GetSize(); ++i) {
        CStringArray parts;
        Split(items[i], ':', parts);
        StandardForm form;
        // A spec of a single part serves twice, as the form name and as the caption suffix.
        CString suffix = parts.GetSize() == 1 ? Part(parts, 0) : Part(parts, 1);
        const CString formName = Part(parts, 0);
        // An empty form name stands for the type's default form. EnsureBuiltInForms runs before
        // the default name is asked for; keep that order.
        if (formName.IsEmpty()) {
            formType->EnsureBuiltInForms();
            form.formName = formType->GetDefaultFormName();
        } else {
            form.formName = ExpandedTerms(formName);
        }
        form.firstOption = Part(parts, 2);
        UINT availability = 0;
        // A missing or unreadable number becomes 0, which sets none of the bits IsFormAvailable
        // tests, so the form is offered on any level.
        if (!TextToUInt32(Part(parts, 3), &availability))
            availability = 0;
        form.availability = int(availability);
        form.secondOption = Part(parts, 4);
        form.label = Part(parts, 5);
        form.formTypeName = formType->GetFormTypeName();
        // Nothing is put between the set name and the suffix, so the suffix must bring its own
        // space: type "Contact", set "People" and suffix " Small" give "Contact - People Small".
        form.caption = form.formTypeName + " - " + name + ExpandedTerms(suffix);
        form.category = category;
        // These forms may be deleted but not edited, so the caption goes into readOnlyCaptions and
        // not into fixedCaptions.
        AddStandardForm(formType->GetFormKind(), form, TRUE, FALSE);
    }
}

// Finds a form by its full caption, as AddFormSet built it, and replaces its label, including one
// taken from the spec. It must run after the form is added: without a match, neither a label nor
// the default label changes. With display noun "Contact" and suffix "Admin" the label becomes
// "Contact - Admin"; an empty noun leaves the suffix alone.
void CRecordTypeForms::SetFormSetCaption(CRecordFormType* formType, const char* caption, const char* labelSuffix,
                                         BOOL makeDefault)
{
    if (!formType)
        return;
    const CString wanted = ExpandedTerms(caption);
    // The short caption names the type as its menus do, so that forms of several types
    // with the same suffix ("Admin", "All Details") stay apart in one list.
    CString label = formType->GetDisplayNoun();
    if (!label.IsEmpty())
        label += " - ";
    label += labelSuffix ? labelSuffix : "";
    label = ExpandedTerms(label);
    FormKind& forms = m_forms[Kind(formType->GetFormKind())];
    for (StandardForm& form : forms.forms) {
        if (form.caption == wanted) {
            form.label = label;
            if (makeDefault)
                forms.defaultLabel = label;
            return;
        }
    }
}

// Fills two parallel arrays, one category and one name for each set, in the order the sets were
// added. Both are emptied first, so a null type gives empty arrays and not the caller's old
// contents.
void CRecordTypeForms::GetFormSetsOfType(const CRecordFormType* formType, CDWordArray& categories,
                                         CStringArray& names) const
{
    categories.RemoveAll();
    names.RemoveAll();
    if (!formType)
        return;
    const CRuntimeClass* wanted = formType->GetRuntimeClass();
    for (const FormSet& set : m_formSets) {
        // The runtime class must be the very same one; sets of a base or derived class do not
        // count.
        if (set.formTypeClass == wanted) {
            categories.Add(DWORD(set.category));
            names.Add(set.name);
        }
    }
}

int CRecordTypeForms::GetStandardFormCount(int kind) const
{
    return int(m_forms[Kind(kind)].forms.size());
}

// Outputs passed as null are skipped. For a position out of range nothing is written, so callers
// should give their variables a value first or check against GetStandardFormCount.
void CRecordTypeForms::GetStandardForm(int kind, int position, CString* caption, CString* formTypeName,
                                       CString* formName, int* category, CString* firstOption, int* availability,
                                       CString* secondOption, CString* label) const
{
    const std::vector<StandardForm>& forms = m_forms[Kind(kind)].forms;
    if (position < 0 || std::size_t(position) >= forms.size())
        return;
    const StandardForm& form = forms[std::size_t(position)];
    if (caption)
        *caption = form.caption;
    if (formTypeName)
        *formTypeName = form.formTypeName;
    if (formName)
        *formName = form.formName;
    if (category)
        *category = form.category;
    if (firstOption)
        *firstOption = form.firstOption;
    if (availability)
        *availability = form.availability;
    if (secondOption)
        *secondOption = form.secondOption;
    if (label)
        *label = form.label;
}

BOOL CRecordTypeForms::FindStandardForm(int kind, const char* caption, CString* formTypeName, CString* formName,
                                        int* category, CString* firstOption, int* availability, CString* secondOption,
                                        CString* label) const
{
    const std::vector<StandardForm>& forms = m_forms[Kind(kind)].forms;
    for (std::size_t i = 0; i < forms.size(); ++i) {
        if (forms[i].caption == caption) {
            // The caption is passed as null because the caller already has it. The kind and index
            // are valid here, so GetStandardForm fills the other outputs.
            GetStandardForm(kind, int(i), nullptr, formTypeName, formName, category, firstOption, availability,
                            secondOption, label);
            return TRUE;
        }
    }
    return FALSE;
}

CString CRecordTypeForms::GetDefaultFormLabel(int kind) const
{
    return m_forms[Kind(kind)].defaultLabel;
}

void CRecordTypeForms::SetDefaultFormLabel(int kind, const char* label)
{
    m_forms[Kind(kind)].defaultLabel = label ? label : "";
}

// Several level bits can be set together, and the strictest decides: flags 0x500 need level 7 for
// 0x400 and level 2 for 0x100, so level 5 gives FALSE. Bits not tested here have no effect.
BOOL CRecordTypeForms::IsFormAvailable(int flags)
{
    // Bit 4 marks an entry that is never offered, on any level.
    if (flags & 0x4)
        return FALSE;
    if ((flags & 0x400) && g_nWindowsLevel < 7)
        return FALSE;
    if ((flags & 0x200) && g_nWindowsLevel < 5)
        return FALSE;
    if ((flags & 0x100) && g_nWindowsLevel < 2)
        return FALSE;
    return TRUE;
}

// Offers names from two sources: the standard forms of the list's kind, then the template rows
// whose list key equals that kind. HoldsFormName is asked before each entry is set, so a name the
// list already holds keeps its entry, and a standard form goes before a template of the same name.
void CRecordTypeForms::ListStandardFormNames(CStandardFormList& list, CStandardFormList& source) const
{
    list.RefreshForms();
    const int kind = list.GetFormKind();
    if (kind < 0 || kind >= kFormKinds)
        return;
    for (const StandardForm& form : m_forms[kind].forms) {
        // The label is the name shown in the list, so a form without one stays out of it, though
        // FindStandardForm still finds it by caption.
        if (form.label.IsEmpty() || !IsFormAvailable(form.availability) || list.HoldsFormName(form.label))
            continue;
        CString settings;
        int category = 0;
        // Settings and category come from the source list, looked up by label; the category stored
        // with the form is not used here.
        source.GetStandardFormSettings(0, form.label, settings, category);
        list.SetFormName(form.label, settings, category);
    }
    const int rows = TemplateRowCount();
    for (int row = 0; row < rows; ++row) {
        if (int(m_pTemplateListKeys->GetAt(row)) != kind)
            continue;
        const CString& lookupName = m_pTemplateLookupNames->GetAt(row);
        if (lookupName.IsEmpty() || !IsFormAvailable(int(m_pTemplateFlags->GetAt(row))) ||
            list.HoldsFormName(lookupName))
            continue;
        list.SetFormName(lookupName, "", int(m_pTemplateCategories->GetAt(row)));
    }
}

// The singular, plural and advice arrays grow together, one entry per call, so that one index
// serves all three in GetFormCategory. An adviceKind other than 0 or 1 adds no advice, and the
// entry then holds just the note. The texts are stored unexpanded; ExpandedTerms is applied when
// they are read.
void CRecordTypeForms::AddFormCategory(const char* singular, const char* plural, const char* note, int adviceKind)
{
    const CString s(singular ? singular : "");
    const CString p(plural ? plural : "");
    m_categorySingular.Add(s);
    m_categoryPlural.Add(p);
    const CString ls = Lower(s);
    const CString lp = Lower(p);
    CString advice;
    // The arguments follow the order of the "%s" marks. Lower case is used within sentences and
    // the original case where a form name begins: plural "Invoices" gives "sample invoices" but
    // "Invoices - My New Form".
    if (adviceKind == 0)
        advice = FillPlaceholders(kAdviceKind0, {&lp, &lp, &p, &p, &lp});
    else if (adviceKind == 1)
        advice = FillPlaceholders(kAdviceKind1, {&ls, &lp, &ls, &s, &lp, &ls, &ls});
    CString text = note ? note : "";
    if (!advice.IsEmpty()) {
        // The blank line is added only when there is a note for it to separate from the advice.
        if (!text.IsEmpty())
            text += "\n\n";
        text += advice;
    }
    m_categoryAdvice.Add(text);
}

// The index counts AddFormCategory calls from 0. One out of range leaves the outputs unchanged.
void CRecordTypeForms::GetFormCategory(int index, CString* singular, CString* plural, CString* advice) const
{
    if (index < 0 || index >= m_categoryAdvice.GetSize())
        return;
    if (singular)
        *singular = ExpandedTerms(m_categorySingular[index]);
    if (plural)
        *plural = ExpandedTerms(m_categoryPlural[index]);
    if (advice)
        *advice = ExpandedTerms(m_categoryAdvice[index]);
}

// Keeps the pointers without copying, so the arrays must live as long as templates are asked for.
// Row i of each array describes the same template. Passing null for one of them makes
// TemplateRowCount return 0, which turns all the templates off.
void CRecordTypeForms::SetBuiltInFormTemplates(const CStringArray* names, const CStringArray* definitions,
                                               const CDWordArray* categoryCodes, const CDWordArray* listKeys,
                                               const CStringArray* lookupNames, const CDWordArray* flags)
{
    m_pTemplateNames = names;
    m_pTemplateDefinitions = definitions;
    m_pTemplateCategories = categoryCodes;
    m_pTemplateListKeys = listKeys;
    m_pTemplateLookupNames = lookupNames;
    m_pTemplateFlags = flags;
}

int CRecordTypeForms::TemplateRowCount() const
{
    // The rows that every one of the six arrays holds: a shorter array never lets a row be
    // read past its end.
    if (!m_pTemplateNames || !m_pTemplateDefinitions || !m_pTemplateCategories || !m_pTemplateListKeys ||
        !m_pTemplateLookupNames || !m_pTemplateFlags)
        return 0;
    // The smallest size wins: five arrays of 12 entries and one of 10 give 10 rows.
    INT_PTR rows = m_pTemplateNames->GetSize();
    for (INT_PTR size :
         {m_pTemplateDefinitions->GetSize(), m_pTemplateCategories->GetSize(), m_pTemplateListKeys->GetSize(),
          m_pTemplateLookupNames->GetSize(), m_pTemplateFlags->GetSize()})
        rows = size < rows ? size : rows;
    return int(rows);
}

// Turns the n-th template of a list key, counted from 0, into a row of the arrays. With keys 1, 2,
// 1, 1, asking for key 1 and n = 1 passes row 0, skips row 1 and returns row 2. A negative n, or
// one past the last match, gives -1.
int CRecordTypeForms::TemplateRow(int listKey, int n) const
{
    const int rows = TemplateRowCount();
    int seen = 0;
    for (int row = 0; row < rows; ++row) {
        if (int(m_pTemplateListKeys->GetAt(row)) != listKey)
            continue;
        if (seen++ == n)
            return row;
    }
    return -1;
}

int CRecordTypeForms::CountBuiltInFormTemplates(int listKey) const
{
    const int rows = TemplateRowCount();
    int count = 0;
    for (int row = 0; row < rows; ++row)
        count += int(m_pTemplateListKeys->GetAt(row)) == listKey;
    return count;
}

// When the list key has no n-th template nothing is written; otherwise each output that is not
// null is filled from the one row.
void CRecordTypeForms::GetBuiltInFormTemplate(int listKey, int n, CString* name, CString* definition,
                                              DWORD* categoryCode, CString* lookupName, DWORD* flags) const
{
    const int row = TemplateRow(listKey, n);
    if (row < 0)
        return;
    if (name)
        *name = m_pTemplateNames->GetAt(row);
    if (definition)
        *definition = m_pTemplateDefinitions->GetAt(row);
    if (categoryCode)
        *categoryCode = m_pTemplateCategories->GetAt(row);
    if (lookupName)
        *lookupName = m_pTemplateLookupNames->GetAt(row);
    if (flags)
        *flags = m_pTemplateFlags->GetAt(row);
}

// Returns a position among the rows of this list key, not a row of the arrays: with keys 1, 2, 1,
// 1 and the match in row 3, the result is 2. It fits the n of GetBuiltInFormTemplate and must not
// be used to index the arrays directly.
int CRecordTypeForms::FindBuiltInFormTemplate(int listKey, const char* lookupName) const
{
    const int rows = TemplateRowCount();
    int seen = 0;
    for (int row = 0; row < rows; ++row) {
        if (int(m_pTemplateListKeys->GetAt(row)) != listKey)
            continue;
        if (m_pTemplateLookupNames->GetAt(row) == lookupName)
            return seen;
        ++seen;
    }
    return -1;
}

// Searches by lookup name alone. An empty result can mean either that there is no such template or
// that its definition is empty.
CString CRecordTypeForms::GetTemplateDefinition(int listKey, const char* lookupName) const
{
    const int n = FindBuiltInFormTemplate(listKey, lookupName);
    CString definition;
    if (n >= 0)
        GetBuiltInFormTemplate(listKey, n, nullptr, &definition, nullptr, nullptr, nullptr);
    return definition;
}

// Unlike GetTemplateDefinition, falls back to the template's own name. The lookup name goes first,
// so when the text is one template's lookup name and another's name, the former is returned.
CString CRecordTypeForms::GetBuiltInFormDefinition(int listKey, const char* lookupName) const
{
    int n = FindBuiltInFormTemplate(listKey, lookupName);
    // A templates list keeps a template under its name, which need not be its lookup name:
    // the name finds it as well.
    if (n < 0 && lookupName && *lookupName) {
        const int count = CountBuiltInFormTemplates(listKey);
        // The loop ends as soon as n is set, so the first template of that name is taken; k is
        // already a position within the list key, as GetBuiltInFormTemplate expects.
        for (int k = 0; k < count && n < 0; ++k) {
            CString name;
            GetBuiltInFormTemplate(listKey, k, &name, nullptr, nullptr, nullptr, nullptr);
            if (name == lookupName)
                n = k;
        }
    }
    if (n < 0)
        return CString();
    CString definition;
    GetBuiltInFormTemplate(listKey, n, nullptr, &definition, nullptr, nullptr, nullptr);
    return definition;
}
