/*
 * Builds menu trees of forms and finds the form behind a chosen command id. Forms are added with
 * AddFormItem, each carrying a data pointer that tells its kind; AddNewFormItems then prepares the
 * groups and puts a "How To Add New" entry into those it recognises. CFormsMenu applies this to a
 * register's three lists of forms, using slot addresses as the data. GetItemInfo and
 * ResolveCommand read a command id back, and an empty name marks an adding entry rather than a
 * form.
 */
#include "records/common/form_options.h"

#include "core/containers/bit_array.h"
#include "database/document/register_parts.h"
#include "lists/items/doc_item_list.h"
#include "lists/items/named_item_list.h"
#include "platform/menus/menu.h"
#include "store/fields/record_type_forms.h"
#include "store/registers/record_register.h"
#include "ui/commands/menu_ex.h"
#include "values/terms_service.h"

IMPLEMENT_DYNAMIC(CFormOptionItem, CLeafTreeItem)
IMPLEMENT_DYNAMIC(CNewFormOptionItem, CLeafTreeItem)

namespace {

const char kExampleFormsAdvice[] =
    "The %s that are listed initially when you click the 'Display' button are merely examples designed to show "
    "some of the capabilities of ~AppName~.\n\nTo add new %s, select New Form from the Form menu (at the top of the "
    "screen). Depending on the type of form, there are various styles and/or layouts to choose from.\n\nWith the "
    "forms that are designed to be printed - those we call 'Document' forms - instead of creating new forms you can "
    "simply ~customise~ the sample forms if you prefer. To do this, first display the form you want to change, then "
    "select Design Mode from the Form menu. Then double-click over the parts of the form you want to change. When "
    "you're finished, select Design Mode again from the Form menu. You can also make changes to the form as a whole "
    "by selecting Form Properties (also on the Form menu). Use this if you want to include a background image, or if "
    "you want to change the printer setup for the form.\n\nText forms do not support Design Mode but you can "
    "~customise~ their contents, again by using the Form Properties option on the Form menu.\n\n";

// Each kind's forms are told apart by the address of its slot here.
const int kKindSlots[3] = {0, 1, 2};

CString HowToAddText(const CString& plural)
{
    CString text = "How To Add New ";
    text += plural;
    text += "...";
    return text;
}

// The type with that name among the record type's document, text and HTML form types:
// by its name first, then by its caption on the menus, which is what its forms' names
// begin with.
CRecordFormType* FindGroupType(const CRecordTypeForms& forms, const CString& group)
{
    // All kinds are searched by name before any caption is tried, so a name match in the last kind
    // wins over a caption match in the first.
    for (int kind = 0; kind < CRecordTypeForms::kFormKinds; ++kind)
        for (int i = 0; i < forms.GetFormTypeCount(kind); ++i)
            if (CRecordFormType* type = forms.GetFormType(kind, i); type && type->GetFormTypeName() == group)
                return type;
    for (int kind = 0; kind < CRecordTypeForms::kFormKinds; ++kind)
        for (int i = 0; i < forms.GetFormTypeCount(kind); ++i)
            if (CRecordFormType* type = forms.GetFormType(kind, i); type && type->GetDisplayNoun() == group)
                return type;
    return nullptr;
}

} // namespace

CString NewFormHelpText(const char* plural, const char* note)
{
    CString lower(plural ? plural : "");
    lower.MakeLower();
    CString advice(kExampleFormsAdvice);
    // The plural is a value, put in by replacement, never read as a format.
    advice.Replace("%s", lower);
    CString help(note ? note : "");
    if (!help.IsEmpty())
        help += "\n\n";
    help += advice;
    return ExpandedTerms(help);
}

// ---------------------------------------------------------------- the entries

CFormOptionItem::CFormOptionItem(const char* name, const void* data, LONG extra, int commandId)
    : CLeafTreeItem(name, int(extra), commandId), m_pData(data), m_strFormName(name ? name : ""), m_nExtra(extra)
{
}

CNewFormOptionItem::CNewFormOptionItem(const char* singular, const char* plural, const char* help, int commandId)
    : CLeafTreeItem(HowToAddText(plural ? plural : ""), -1, commandId), m_strSingular(singular ? singular : ""),
      m_strPlural(plural ? plural : ""), m_strHelp(help ? help : "")
{
}

// Adds a separator and the entry, and returns how many of the two went in: 0, 1 or 2, or -1 when
// the command to insert before is not in the menu. A position given as a command id is first
// turned into an index.
int CNewFormOptionItem::InsertIntoMenu(CMenuEx& menu, int position, UINT flags)
{
    if (!(flags & MF_BYPOSITION)) {
        position = menu.FindItem(UINT(position));
        if (position < 0)
            return -1;
        flags |= MF_BYPOSITION;
    }
    if (!menu.InsertSeparator(UINT(position), MF_BYPOSITION))
        return 0;
    // A position of -1 appends, so it must stay -1 for the second insertion; otherwise the entry
    // goes one below the separator, for example 5 after 4.
    const UINT next = position == -1 ? UINT(-1) : UINT(position + 1);
    CString text = HowToAddText(m_strPlural);
    // A doubled ampersand is drawn as one; a single one would mark the next letter as the
    // shortcut.
    text.Replace("&", "&&");
    if (!menu.InsertItem(next, flags | MF_STRING, UINT_PTR(m_nCommandId), text, -1, int(ID_HOW_TO_ADD_PICTURE)))
        return 1;
    return 2;
}

// ---------------------------------------------------------------- the set

CFormOptionSet::CFormOptionSet(int firstCommandId, int capacity)
    : CGroupedItemList(firstCommandId), m_nCapacity(capacity)
{
}

void CFormOptionSet::Clear()
{
    Reset();
    m_data.clear();
}

BOOL CFormOptionSet::AddFormItem(const char* name, const void* data, LONG extra)
{
    if (GetCount() >= m_nCapacity)
        return FALSE;
    Add(new CFormOptionItem(name, data, extra, GetNextCommandId()));
    m_data.push_back(data);
    return TRUE;
}

void CFormOptionSet::AddFormItems(const void* data, const CNamedStringMap& names, const CNamedPictureMap* extras)
{
    POSITION pos = names.GetStartPosition();
    while (pos) {
        CString name, text;
        names.GetNextAssoc(pos, name, text);
        // -1 means no extra value; it is set again after a failed lookup, whatever Lookup left in
        // the variable.
        LONG extra = -1;
        if (extras && !extras->Lookup(name, extra))
            extra = -1;
        // The first refusal means the set is full, so the remaining names are not tried.
        if (!AddFormItem(name, data, extra))
            return;
    }
}

namespace {

// Sets or clears the mark on every entry below the folder, so an earlier mark goes away in the
// same walk. Data and name both have to match, since forms of two kinds may share a name; a folder
// is no form and ends up unmarked.
void CheckIn(CGroupTreeItem& folder, const void* data, const CString& name)
{
    for (int i = 0; i < folder.GetChildCount(); ++i) {
        CGroupTreeItem* child = folder.GetChild(i);
        auto* form = dynamic_cast<CFormOptionItem*>(child);
        child->m_bChecked = form && form->m_pData == data && form->m_strFormName == name;
        CheckIn(*child, data, name);
    }
}

} // namespace

void CFormOptionSet::CheckFormItem(const void* data, const char* name)
{
    if (m_pRoot)
        CheckIn(*m_pRoot, data, CString(name ? name : ""));
}

void CFormOptionSet::AddNewFormItems(const CRecordTypeForms* forms, FormTypeNounsProc nouns)
{
    // A prepared set is left as it is, so a second call adds no duplicate entries.
    if (IsPrepared())
        return;
    Prepare();
    if (!m_pRoot || !forms)
        return;
    // The groups as they stand now: the entries added below go inside them.
    std::vector<CGroupTreeItem*> groups;
    for (int i = 0; i < m_pRoot->GetChildCount(); ++i)
        if (!m_pRoot->GetChild(i)->IsSelectable())
            groups.push_back(m_pRoot->GetChild(i));
    for (CGroupTreeItem* group : groups) {
        if (GetCount() >= m_nCapacity)
            return;
        const CString& title = group->m_strName;
        // A group that matches a form type never falls through to the categories, even when nouns
        // is null, returns false or gives an empty singular; it then gets no adding entry.
        if (CRecordFormType* type = FindGroupType(*forms, title)) {
            CString singular, plural;
            if (nouns && nouns(type, singular, plural) && !singular.IsEmpty()) {
                Add(new CNewFormOptionItem(singular, plural, NewFormHelpText(plural, ""), GetNextCommandId()), group);
            }
            continue;
        }
        for (int i = 0; i < forms->GetFormCategoryCount(); ++i) {
            CString singular, plural, advice;
            forms->GetFormCategory(i, &singular, &plural, &advice);
            if (plural == title || singular == title) {
                Add(new CNewFormOptionItem(singular, plural, advice, GetNextCommandId()), group);
                break;
            }
        }
    }
}

BOOL CFormOptionSet::GetItemInfo(int commandId, CString& name, const void*& data, CString& newCaption,
                                 CString& help) const
{
    CGroupTreeItem* item = GetItemByCommand(commandId);
    if (auto* form = dynamic_cast<CFormOptionItem*>(item)) {
        name = form->m_strFormName;
        data = form->m_pData;
        newCaption.Empty();
        help.Empty();
        return TRUE;
    }
    // The data pointer is not written for an adding entry, so the caller has to set it beforehand
    // and test the name. For the plural "Letters" the caption becomes "New Letters".
    if (auto* adding = dynamic_cast<CNewFormOptionItem*>(item)) {
        name.Empty();
        newCaption = "New " + adding->m_strPlural;
        help = adding->m_strHelp;
        return TRUE;
    }
    return FALSE;
}

// ---------------------------------------------------------------- the Display menu

CFormsMenu::CFormsMenu() : CFormOptionSet(int(ID_FORMS_MENU_FIRST)) { }

// The address is the identifier and the number stored there is not read, so each kind has a
// distinct non-null pointer for as long as the program runs.
const void* CFormsMenu::KindData(int kind)
{
    return kind >= 0 && kind < 3 ? &kKindSlots[kind] : nullptr;
}

int CFormsMenu::KindOfData(const void* data)
{
    for (int kind = 0; kind < 3; ++kind)
        if (data == &kKindSlots[kind])
            return kind;
    return -1;
}

void CFormsMenu::AddForm(const char* name, int kind, LONG icon)
{
    if (const void* data = KindData(kind))
        AddFormItem(name, data, icon);
}

void CFormsMenu::AddRegisterForms(CRecordRegister& reg)
{
    CRegisterItemLists& lists = CRegisterItemLists::Of(reg);
    for (int kind = 0; kind < 3; ++kind) {
        CRecordTypeItemList& list = lists.GetFormsList(kind);
        AddFormItems(KindData(kind), list.m_settings, &list.m_pictures);
    }
}

void CFormsMenu::Rebuild(CRecordRegister& reg, const CRecordTypeForms* forms, FormTypeNounsProc nouns)
{
    // The old entries have to go first, since AddRegisterForms only appends. Marks sit on the
    // entries, so MarkCurrentForm is needed again after a rebuild.
    Clear();
    AddRegisterForms(reg);
    Organise(forms, nouns);
}

void CFormsMenu::MarkCurrentForm(int kind, const char* name)
{
    // A kind outside 0 to 2 gives null data, which matches no entry added by AddForm or
    // AddRegisterForms, so the call clears their marks.
    CheckFormItem(KindData(kind), name);
}

BOOL CFormsMenu::ResolveCommand(int commandId, CString& name, int& kind, CString& caption, CString& text) const
{
    const void* data = nullptr;
    if (!GetItemInfo(commandId, name, data, caption, text))
        return FALSE;
    kind = name.IsEmpty() ? -1 : KindOfData(data);
    return TRUE;
}

int CFormsMenu::InsertBefore(CMenuEx& menu, UINT commandId)
{
    // Flags of 0 make the second argument a command id to look up instead of a position. Without a
    // root nothing is inserted.
    return m_pRoot ? m_pRoot->InsertIntoMenu(menu, int(commandId), 0) : 0;
}
