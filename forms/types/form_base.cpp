/*
 * Creates new forms from form types and keeps a record type's list of named forms. A new form is
 * made by choosing a type, running its configure dialog, and loading the text the type produces.
 * In the list, an entry with empty text is a placeholder for a built-in form or template: Refresh
 * adds placeholders, LoadForm resolves them to a definition, and Serialize keeps them out of the
 * file. An entry with text of its own takes precedence over the built-in form of the same name.
 * The category of an entry is stored as its picture value.
 */
#include "forms/types/form_base.h"

#include "core/storage/database_exception.h"
#include "core/text/compact_list.h"
#include "forms/model/document_form.h"
#include "forms/types/form_type.h"
#include "forms/ui/configure/form_type_select_dlg.h"
#include "platform/files/archive.h"
#include "store/fields/field_table.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"

#include <memory>
#include <vector>

// ---- CFormBase ----------------------------------------------------------------------

CString CFormBase::GetBaseSettingsString()
{
    // SetBaseFromSettingsString accepts exactly this one-item list, so the two must change
    // together.
    CStringArray list;
    list.Add("a");
    return EncodeStringList(list);
}

BOOL CFormBase::SetBaseFromSettingsString(const char* text)
{
    CStringArray list;
    if (!DecodeStringList(text, list, 2) || list.GetSize() == 0)
        return FALSE;
    return list[0] == "a" && list.GetSize() == 1;
}

BOOL CFormBase::EditFormProperties(CWnd*, const char*, CObject*, BOOL, DWORD_PTR)
{
    InfoBox(nullptr, 0, "This form has no properties to edit.");
    return FALSE;
}

BOOL CFormBase::EditProperties(CWnd* parent, const char* caption, BOOL isNew, CObject* context, DWORD_PTR extra)
{
    // Bit 0 of extra carries the forForm flag: 3 gives TRUE, 2 gives FALSE. The whole value is
    // still passed on.
    const BOOL forForm = (extra & 1) ? TRUE : FALSE;
    if (isNew)
        return NewFromFormType(parent, caption, context, forForm, extra);
    return EditFormProperties(parent, caption, context, forForm, extra);
}

// Without a record register as context the type list stays empty, no type can match, and the
// result is FALSE.
BOOL CFormBase::NewFromFormType(CWnd* parent, const char*, CObject* context, BOOL forForm, DWORD_PTR)
{
    auto* reg = dynamic_cast<CRecordRegister*>(context);
    const CRecordTypeForms* forms = reg ? reg->m_pFieldTable : nullptr;
    const int kind = GetFormKind();
    std::vector<CFormType*> types;
    if (forms)
        for (int i = 0; i < forms->GetFormTypeCount(kind); ++i)
            if (auto* type = dynamic_cast<CFormType*>(forms->GetFormType(kind, i)))
                types.push_back(type);

    CString typeName;
    {
        // The block destroys the selection dialog before the chosen type opens its own; only the
        // type name is carried out.
        CFormTypeSelectDlg select(types, parent, forForm);
        if (select.DoModal() != IDOK)
            return FALSE;
        typeName = select.m_strSelectedType;
    }
    // The first type with the selected name wins. With no match this stays null, which NewFromType
    // answers with FALSE.
    CFormType* chosen = nullptr;
    for (CFormType* type : types)
        if (type->GetFormTypeName() == typeName) {
            chosen = type;
            break;
        }
    return NewFromType(chosen, parent, context, forForm);
}

BOOL CFormBase::NewFromType(CFormType* chosen, CWnd* parent, CObject* context, BOOL forForm)
{
    if (!chosen)
        return FALSE;
    auto* reg = dynamic_cast<CRecordRegister*>(context);
    // Built-in forms may be generated on first need, so they must exist before the dialog is
    // created to offer them.
    chosen->EnsureBuiltInForms();

    std::unique_ptr<CFormConfigureDialog> dialog(
        chosen->CreateConfigureDialog(reg, chosen->m_defaultChoice.m_strName, -1, parent, forForm));
    // A type that supplies no dialog goes straight on, and MakeFormText then receives null.
    if (dialog && dialog->DoModal() != IDOK)
        return FALSE;
    CString text;
    LONG category = -1;
    chosen->MakeFormText(0, reg, dialog.get(), text, category, nullptr);
    if (text.IsEmpty())
        return FALSE;
    // The text comes from the type's own built-in form; one that does not read leaves this
    // form as it was.
    std::unique_ptr<CConfigItemBase> copy(Clone());
    // The text is tried on a clone because a failed load could leave this form half changed. Only
    // a text the clone accepts is loaded here.
    auto* trial = dynamic_cast<CFormBase*>(copy.get());
    if (trial && !trial->LoadFromString(text))
        return FALSE;
    LoadFromString(text);
    SetCategory(category);
    return TRUE;
}

void CFormBase::LoadDefinitionText(const char* text)
{
    if (LoadFromString(text))
        return;
    // The failure step is read before Reset, which could clear it. The exception carries the step,
    // and the form is left reset, not partly loaded.
    const int step = GetReadFailure();
    Reset();
    ThrowDatabaseException(kFormDefinitionDamaged, step);
}

// ---- CFormList ----------------------------------------------------------------------

CFormList::CFormList(UINT hashSize, int kind, int listFlag)
    : CRecordTypeItemList(hashSize), m_nKind(kind), m_nListFlag(listFlag)
{
}

CFormList::~CFormList() = default;

// Forms set directly on the list take precedence over those of the owning register. With neither
// the result is null, which callers must test.
const CRecordTypeForms* CFormList::RecordForms() const
{
    if (m_pRecordForms)
        return m_pRecordForms;
    return m_pOwner ? m_pOwner->m_pFieldTable : nullptr;
}

CRecordFormType* CFormList::FindType(const char* typeName) const
{
    const CRecordTypeForms* forms = RecordForms();
    if (!forms)
        return nullptr;
    const CString wanted(typeName ? typeName : "");
    for (int i = 0; i < forms->GetFormTypeCount(m_nKind); ++i) {
        CRecordFormType* type = forms->GetFormType(m_nKind, i);
        if (type && type->GetFormTypeName() == wanted)
            return type;
    }
    return nullptr;
}

// Placeholders count as held too, which keeps Refresh from adding a second entry under the same
// name.
BOOL CFormList::HoldsFormName(const char* name) const
{
    CString text;
    return m_settings.Lookup(name ? name : "", text);
}

void CFormList::SetFormName(const char* name, const char* settings, int category)
{
    SetAt(name, settings ? settings : "", LONG(category));
}

void CFormList::GetStandardFormSettings(int flags, const char* label, CString& settings, int& category)
{
    // A form the user keeps under the name wins over the built-in one.
    CString text;
    // A placeholder is found by the lookup but has empty text, so it falls through to the built-in
    // form.
    if (Lookup(label ? label : "", text) && !text.IsEmpty()) {
        settings = text;
        category = int(GetPicture(label));
        return;
    }
    LONG code = -1;
    // The result needs no test: on failure the call leaves the settings empty and the code at -1.
    GetBuiltInFormByName(flags, label, code, settings);
    category = int(code);
}

void CFormList::RemovePlaceholders()
{
    CStringArray empty;
    CString name, text;
    // Names are collected first and removed afterwards, so the map is not changed while it is
    // being walked.
    for (POSITION pos = m_settings.GetStartPosition(); pos;) {
        m_settings.GetNextAssoc(pos, name, text);
        if (text.IsEmpty())
            empty.Add(name);
    }
    for (int i = 0; i < empty.GetSize(); ++i)
        RemoveItem(empty[i]);
}

void CFormList::FillDefaults(CObject*)
{
    if (!m_nListFlag)
        Refresh();
}

void CFormList::Refresh()
{
    const CRecordTypeForms* forms = RecordForms();
    if (!forms)
        return;
    // A list with the flag set is filled only while it is empty, and only if it has templates. It
    // never goes through the placeholder steps below.
    if (m_nListFlag) {
        if (GetCount() == 0 && m_pTemplates)
            forms->ListStandardFormNames(*this, *m_pTemplates);
        return;
    }
    // Dropping the old placeholders first lets entries that are no longer available disappear.
    // Forms with their own text stay, and their names are skipped below.
    RemovePlaceholders();
    const int entries = forms->GetStandardFormCount(m_nKind);
    for (int i = 0; i < entries; ++i) {
        CString name;
        int availability = 0;
        forms->GetStandardForm(m_nKind, i, &name, nullptr, nullptr, nullptr, nullptr, &availability, nullptr, nullptr);
        if (!CRecordTypeForms::IsFormAvailable(availability) || HoldsFormName(name))
            continue;
        LONG category = -1;
        CString text;
        // Flag 1 asks for the category only, so no form text is produced for a mere list entry. If
        // the entry's type is not found, the category stays -1 and the placeholder is still added.
        GetBuiltInFormByIndex(1, i, category, text);
        SetAt(name, "", category);
    }
    // Templates come after the standard entries, so a standard entry already added under the same
    // name is kept.
    const int templates = forms->CountBuiltInFormTemplates(m_nKind);
    for (int n = 0; n < templates; ++n) {
        CString name;
        DWORD category = 0, flags = 0;
        forms->GetBuiltInFormTemplate(m_nKind, n, &name, nullptr, &category, nullptr, &flags);
        if (!CRecordTypeForms::IsFormAvailable(int(flags)) || HoldsFormName(name))
            continue;
        SetAt(name, "", LONG(category));
    }
}

void CFormList::GetFixedItemNames(CStringArray& names) const
{
    CRecordTypeItemList::GetFixedItemNames(names);
    const CRecordTypeForms* forms = RecordForms();
    if (!m_nListFlag && forms)
        names.Append(forms->GetFixedFormCaptions(m_nKind));
}

void CFormList::GetReadOnlyItemNames(CStringArray& names) const
{
    CRecordTypeItemList::GetReadOnlyItemNames(names);
    const CRecordTypeForms* forms = RecordForms();
    if (!m_nListFlag && forms)
        names.Append(forms->GetReadOnlyFormCaptions(m_nKind));
}

void CFormList::ResetToDefaults(BOOL all)
{
    // FALSE keeps the forms that have text and drops only placeholders; TRUE empties the list.
    // Neither refills it, which is left to Refresh.
    if (all)
        RemoveAll();
    else
        RemovePlaceholders();
}

BOOL CFormList::GetBuiltInFormByIndex(int flags, int position, LONG& category, CString& text)
{
    text.Empty();
    category = -1;
    const CRecordTypeForms* forms = RecordForms();
    // Valid positions run from 0 to the count minus 1. Anything else returns FALSE with empty text
    // and category -1.
    if (!forms || position < 0 || position >= forms->GetStandardFormCount(m_nKind))
        return FALSE;
    CString typeName, formName, printerConfig, extra;
    int formSet = -1;
    forms->GetStandardForm(m_nKind, position, nullptr, &typeName, &formName, &formSet, &printerConfig, nullptr, &extra,
                           nullptr);
    auto* type = dynamic_cast<CFormType*>(FindType(typeName));
    if (!type)
        return FALSE;
    if (flags & 1) {
        type->EnsureBuiltInForms();
        type->GetBuiltInCategory(formName, category);
        return TRUE;
    }
    // The dialog is created but never shown. It only carries the preset choice and page settings
    // to MakeFormText.
    std::unique_ptr<CFormConfigureDialog> dialog(
        type->CreateConfigureDialog(m_pOwner, formName, formSet, nullptr, m_nListFlag));
    type->MakeFormText(flags, m_pOwner, dialog.get(), text, category, extra);
    // An entry can name its own printer/paper configuration. The text is read into a temporary
    // form, the name is replaced and the text is written back. If the form is no document form or
    // does not read, the text stays as MakeFormText left it.
    if (!printerConfig.IsEmpty()) {
        std::unique_ptr<CFormBase> form(type->CreateForm());
        auto* document = dynamic_cast<CDocumentForm*>(form.get());
        if (document && document->LoadFromString(text)) {
            document->m_pageSettings.m_strPrinterConfig = printerConfig;
            document->SaveToString(text);
        }
    }
    return TRUE;
}

BOOL CFormList::GetBuiltInFormByName(int flags, const char* name, LONG& category, CString& text)
{
    text.Empty();
    category = -1;
    const CRecordTypeForms* forms = RecordForms();
    if (!forms)
        return FALSE;
    const CString wanted(name ? name : "");
    const int entries = forms->GetStandardFormCount(m_nKind);
    // Entries are found by their name, then by the caption the forms list shows them under.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < entries; ++i) {
            CString entryName, caption;
            forms->GetStandardForm(m_nKind, i, &entryName, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   &caption);
            if ((pass == 0 ? entryName : caption) == wanted && !wanted.IsEmpty())
                return GetBuiltInFormByIndex(flags, i, category, text);
        }
    return FALSE;
}

// Returns null for a name the list does not hold; otherwise the caller owns the new form.
CFormBase* CFormList::LoadForm(const char* name)
{
    CString text;
    if (!Lookup(name ? name : "", text))
        return nullptr;
    LONG category = GetPicture(name);
    if (text.IsEmpty()) {
        // A placeholder: the built-in entry of that name, else the template.
        LONG builtInCategory = -1;
        if (GetBuiltInFormByName(0, name, builtInCategory, text)) {
            category = builtInCategory;
        } else {
            // A template keeps the category stored with the placeholder, which Refresh took from
            // the template itself.
            const CRecordTypeForms* forms = RecordForms();
            text = forms ? forms->GetBuiltInFormDefinition(m_nKind, name) : CString();
        }
    }
    std::unique_ptr<CFormBase> form(CreateForm());
    // This throws on a damaged definition; the smart pointer then frees the form.
    form->LoadDefinitionText(text);
    form->SetCategory(category);
    return form.release();
}

void CFormList::Serialize(CArchive& ar)
{
    if (!ar.IsStoring() || m_nListFlag) {
        CRecordTypeItemList::Serialize(ar);
        return;
    }
    // Placeholders never reach the file: save without them, then put them back.
    CNamedStringMap settings;
    // The base class writes straight from the members, so both maps are copied, trimmed for the
    // save and restored afterwards.
    CNamedPictureMap pictures;
    CopySettingsMap(settings, m_settings);
    CopyPictureMap(pictures, m_pictures);
    CStringArray drop;
    CString name, text;
    LONG picture;
    for (POSITION pos = m_pictures.GetStartPosition(); pos;) {
        m_pictures.GetNextAssoc(pos, name, picture);
        // This pass also catches picture entries that have no settings entry at all. The next one
        // catches empty settings that have no picture, so a name may be listed twice; removing it
        // again does nothing.
        if (!m_settings.Lookup(name, text) || text.IsEmpty())
            drop.Add(name);
    }
    for (POSITION pos = m_settings.GetStartPosition(); pos;) {
        m_settings.GetNextAssoc(pos, name, text);
        if (text.IsEmpty())
            drop.Add(name);
    }
    for (int i = 0; i < drop.GetSize(); ++i) {
        m_settings.RemoveKey(drop[i]);
        m_pictures.RemoveKey(drop[i]);
    }
    try {
        CRecordTypeItemList::Serialize(ar);
    } catch (...) {
        // A failed save must restore the maps as well, or the list in memory would lose its
        // placeholders.
        CopySettingsMap(m_settings, settings);
        CopyPictureMap(m_pictures, pictures);
        throw;
    }
    CopySettingsMap(m_settings, settings);
    CopyPictureMap(m_pictures, pictures);
}
