/*
 * Runs lists whose entries are no more than a name, reading what differs between kinds from a
 * NameOnlyKind table. An entry still has a settings string, the same encoded mark for all of them,
 * by which a readable entry is told from an unreadable one. Filling in the standard names and
 * reporting the fixed ones split and expand the table's names alike, so that the two match. The
 * organiser dialog takes its texts and options from the same table.
 */
#include "lists/items/name_only/name_only_list.h"

#include "core/process/services.h"
#include "core/text/compact_list.h"
#include "core/text/string_helpers.h"

IMPLEMENT_DYNCREATE(CNameOnlyItem, CNamedItem)
IMPLEMENT_DYNAMIC(CNameOnlyItemList, CStandardItemList)
IMPLEMENT_DYNAMIC(CNameOnlyListEditorDlg, CStandardListEditorDlg)

namespace {

const char kItemMark[] = "a";

} // namespace

const CString& ExpandedInto(const char* text, CString& holder)
{
    // The result refers to the caller's string, so it lasts only as long as that string does.
    vl::services::ExpandTerms(text, holder);
    return holder;
}

CString NameOnlySettings()
{
    CStringArray list;
    list.Add(kItemMark);
    return EncodeStringList(list);
}

// ---- The item ---------------------------------------------------------------------------

CConfigItemBase* CNameOnlyItem::Clone() const
{
    // The copy is of the kind's own class, so that the organiser's prototype stays one.
    auto* copy = static_cast<CNameOnlyItem*>(GetRuntimeClass()->CreateObject());
    if (!copy)
        copy = new CNameOnlyItem;
    // CreateObject runs the default constructor, so the index and the picture have to be copied
    // over afterwards.
    copy->m_nFixedIndex = m_nFixedIndex;
    copy->m_nPicture = m_nPicture;
    return copy;
}

BOOL CNameOnlyItem::IsEqual(const CConfigItemBase* other) const
{
    // A null or foreign item makes the cast null and so compares unequal.
    const auto* item = dynamic_cast<const CNameOnlyItem*>(other);
    return item && item->m_nPicture == m_nPicture;
}

void CNameOnlyItem::Reset()
{
    // A negative index means the kind has no fixed picture, and the current one is left alone.
    if (m_nFixedIndex >= 0)
        m_nPicture = m_nFixedIndex;
}

void CNameOnlyItem::SaveToString(CString& text)
{
    text = NameOnlySettings();
}

BOOL CNameOnlyItem::LoadFromString(const char* text)
{
    // The picture is reset even when the text then proves unreadable. Null is read as empty text,
    // and only a list of exactly the one mark is accepted.
    Reset();
    CStringArray list;
    // Room for one element more than the one, so that a longer list shows.
    if (!DecodeStringList(text ? text : "", list, 2))
        return FALSE;
    return list.GetSize() == 1 && list[0] == kItemMark;
}

BOOL CNameOnlyItem::EditProperties(CWnd*, const char*, BOOL, CObject*, DWORD_PTR)
{
    return TRUE;
}

// ---- The list ---------------------------------------------------------------------------

CNameOnlyItemList::CNameOnlyItemList(const NameOnlyKind& kind) : m_kind(kind)
{
    m_strKindName = kind.kindName();
    m_strPluralName = kind.pluralName();
    m_strListDescription = kind.description();
    if (kind.steps)
        m_callbacks = kind.steps();
}

void CNameOnlyItemList::FillDefaults(CObject*)
{
    // Tested once before the loop: inside it, the first name added would end the filling.
    if (!m_kind.addMissing && GetCount() > 0)
        return;
    CStringArray names;
    SplitStringAtChar(m_kind.builtInNames ? m_kind.builtInNames : "", names, ',', SPLIT_TRIM);
    const CString settings = NameOnlySettings();
    for (int i = 0; i < names.GetSize(); ++i) {
        CString name = names[i];
        // Expanding after the split keeps a comma inside an expanded term from cutting the name in
        // two.
        if (m_kind.expandBuiltInNames) {
            CString expanded;
            vl::services::ExpandTerms(name, expanded);
            name = expanded;
        }
        if (name.IsEmpty())
            continue;
        CString stored;
        // Names compare exactly here: "Mr." beside "Mr" is a title of its own.
        if (Lookup(name, stored)) {
            // An entry already there is rewritten only if the kind asks for it and the stored
            // settings do not load. A name repeated in the table finds the entry made earlier and
            // is skipped.
            CNameOnlyItem probe(m_kind.fixedIndex);
            if (!m_kind.rewriteUnreadable || probe.LoadFromString(stored))
                continue;
        }
        SetAt(name, settings, m_kind.fixedIndex);
    }
}

void CNameOnlyItemList::GetFixedItemNames(CStringArray& names) const
{
    CStandardItemList::GetFixedItemNames(names);
    if (!m_kind.fixedNames || !*m_kind.fixedNames)
        return;
    CStringArray fixed;
    SplitStringAtChar(m_kind.fixedNames, fixed, ',', SPLIT_TRIM);
    for (int i = 0; i < fixed.GetSize(); ++i) {
        CString name = fixed[i];
        if (m_kind.expandBuiltInNames) {
            CString expanded;
            vl::services::ExpandTerms(name, expanded);
            name = expanded;
        }
        names.Add(name);
    }
}

void CNameOnlyItemList::GetReadOnlyItemNames(CStringArray& names) const
{
    GetFixedItemNames(names);
}

CListEditorDlg* CNameOnlyItemList::CreateEditorDialog(CWnd* parent, CObject* context)
{
    return new CNameOnlyListEditorDlg(m_kind, context, parent);
}

// ---- The organiser ----------------------------------------------------------------------

CNameOnlyListEditorDlg::CNameOnlyListEditorDlg(const NameOnlyKind& kind, CObject* document, CWnd* parent)
    : CStandardListEditorDlg(document, kind.dialogId, parent, 0)
{
    m_pItemClass = kind.itemClass ? kind.itemClass : RUNTIME_CLASS(CNameOnlyItem);
    m_strKindName = kind.kindName();
    m_strPluralName = kind.pluralName();
    m_strListDescription = kind.description();
    m_bNoProperties = TRUE;
    m_bWideCharacterSet = kind.extendedCharacters;
    // Derived from the template, so that the flag and the dialog cannot disagree.
    m_bPlainList = kind.dialogId == IDD_NAME_ONLY_PLAIN_LIST;
    m_strButtonNoun = kind.buttonNoun ? kind.buttonNoun : "";
}
