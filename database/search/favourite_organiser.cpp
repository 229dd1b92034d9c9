#include "database/search/favourite_organiser.h"

#include "core/process/services.h"
#include "database/search/search_and_tag_sheet.h"
#include "database/indexes/selection_criteria_editor.h"
#include "store/registers/record_register.h"

IMPLEMENT_DYNCREATE(CFavouriteSearchList, CNamedItem)
IMPLEMENT_DYNAMIC(CFavouriteSearchEditorDlg, CListEditorDlg)

namespace {
// Favourites travel through the organiser, not through their settings strings.
constexpr const char* kPlaceholderSettings = "fred";
} // namespace

// ---- The item ---------------------------------------------------------------------------

CConfigItemBase* CFavouriteSearchList::Clone() const
{
    auto* copy = new CFavouriteSearchList;
    copy->m_nPicture = m_nPicture;
    copy->m_pOrganiser = m_pOrganiser;
    copy->m_favourite = m_favourite;
    return copy;
}

BOOL CFavouriteSearchList::IsEqual(const CConfigItemBase* other) const
{
    const auto* item = dynamic_cast<const CFavouriteSearchList*>(other);
    return item && item->m_nPicture == m_nPicture && item->m_pOrganiser == m_pOrganiser &&
        m_favourite.IsEqual(&item->m_favourite);
}

void CFavouriteSearchList::Reset()
{
    m_favourite.Clear();
}

void CFavouriteSearchList::SaveToString(CString& text)
{
    if (m_pOrganiser)
        m_pOrganiser->m_working = m_favourite;
    text = kPlaceholderSettings;
}

BOOL CFavouriteSearchList::LoadFromString(const char*)
{
    Reset();
    if (m_pOrganiser)
        m_favourite = m_pOrganiser->m_working;
    return TRUE;
}

void CFavouriteSearchList::GetDescription(CString& text)
{
    text.Empty();
}

BOOL CFavouriteSearchList::EditProperties(CWnd* parent, const char* caption, BOOL, CObject* context, DWORD_PTR extra)
{
    auto* reg = dynamic_cast<CRecordRegister*>(context);
    if (!reg)
        return FALSE;
    if (!extra) {
        // A search: which records, their order and their columns, in the search wizard.
        CSearchAndTagSheet sheet(CSearchAndTagSheet::kCaptionId, 0, 0, 0, parent);
        sheet.m_pRegister = reg;
        sheet.m_criteria = m_favourite.m_criteria;
        sheet.m_sortOrder = m_favourite.m_sortOrder;
        sheet.m_columns = m_favourite.m_columns;
        if (sheet.DoModal() != IDOK)
            return FALSE;
        m_favourite.m_criteria = sheet.m_criteria;
        m_favourite.m_sortOrder = sheet.m_sortOrder;
        m_favourite.m_columns = sheet.m_columns;
        return TRUE;
    }
    CSelectionCriteriaDlg dialog(kSearchAndTagTemplate, parent);
    dialog.m_editor.SetRegister(reg);
    dialog.m_editor.m_criteria = m_favourite.m_criteria;
    dialog.m_editor.m_bAllowEmpty = FALSE;
    if (caption && *caption)
        dialog.SetDialogCaption(caption);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    m_favourite.m_criteria = dialog.m_editor.m_criteria;
    return TRUE;
}

// ---- The organiser ----------------------------------------------------------------------

CFavouriteSearchEditorDlg::CFavouriteSearchEditorDlg(CRecordRegister& reg, BOOL tag, int maxItems, CWnd* parent)
    : CListEditorDlg(&reg, kListEditorPlainTemplate, parent, DWORD_PTR(tag ? 1 : 0)), m_bTag(tag ? TRUE : FALSE)
{
    m_nMaxItems = maxItems;
    m_pItemClass = RUNTIME_CLASS(CFavouriteSearchList);
    m_strKindName = GetFavouriteSingularName(m_bTag);
    m_strPluralName = GetFavouritePluralName(m_bTag);
    m_strButtonNoun.Empty();
    m_strListDescription.Empty();
    vl::services::ExpandTerms("~Organise~ %s", m_strCaptionFormat);
}

int CFavouriteSearchEditorDlg::IndexOf(const char* name) const
{
    for (int i = 0; i < m_names.GetSize(); ++i)
        if (m_names[i] == name)
            return i;
    return -1;
}

void CFavouriteSearchEditorDlg::OnPrototypeCreated()
{
    if (auto* item = dynamic_cast<CFavouriteSearchList*>(m_pPrototype.get())) {
        item->m_pOrganiser = this;
        item->m_nPicture = ImageCode();
    }
}

void CFavouriteSearchEditorDlg::OnItemDeleted(const char* name)
{
    const int at = IndexOf(name);
    if (at < 0)
        return;
    m_names.RemoveAt(at);
    m_favourites.erase(m_favourites.begin() + at);
}

void CFavouriteSearchEditorDlg::OnItemDuplicated(const char*, const char* newName)
{
    m_names.Add(newName);
    m_favourites.push_back(m_working);
}

void CFavouriteSearchEditorDlg::OnItemUpdated(const char* name)
{
    const int at = IndexOf(name);
    if (at >= 0)
        m_favourites[std::size_t(at)] = m_working;
}

void CFavouriteSearchEditorDlg::OnItemNameChanged(const char* oldName, const char* newName)
{
    const int at = IndexOf(oldName);
    if (at >= 0)
        m_names[at] = newName;
}

void CFavouriteSearchEditorDlg::OnItemAdded(const char* name)
{
    m_names.Add(name);
    m_favourites.push_back(m_working);
}

void CFavouriteSearchEditorDlg::OnBeforeLoadItem(const char* name)
{
    const int at = IndexOf(name);
    if (at >= 0)
        m_working = m_favourites[std::size_t(at)];
}

INT_PTR CFavouriteSearchEditorDlg::DoModal()
{
    m_settings.RemoveAll();
    m_pictures.RemoveAll();
    // The names follow the favourites they stand for.
    m_names.RemoveAll();
    for (const CFavouriteSearch& favourite : m_favourites)
        m_names.Add(favourite.m_strName);
    for (int i = 0; i < m_names.GetSize(); ++i) {
        m_settings.SetAt(m_names[i], kPlaceholderSettings);
        m_pictures.SetAt(m_names[i], ImageCode());
    }
    const INT_PTR result = CListEditorDlg::DoModal();
    if (result == IDOK)
        for (std::size_t i = 0; i < m_favourites.size(); ++i)
            m_favourites[i].m_strName = int(i) < m_names.GetSize() ? m_names[int(i)] : CString();
    return result;
}

BOOL OrganiseFavourites(CRecordRegister& reg, BOOL tag, CWnd* parent)
{
    CRegisterSearches& searches = CRegisterSearches::Of(reg);
    CFavouriteSearchEditorDlg dialog(reg, tag, CRegisterSearches::kMaxFavourites, parent);
    dialog.m_favourites = searches.Favourites(tag);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    searches.ReplaceFavourites(reg, tag, dialog.m_favourites);
    return TRUE;
}
