/*
 * Supplies a kind of named item that holds no settings of its own. Its settings string is one
 * constant mark, which SaveToString writes and LoadFromString insists on, and EditProperties
 * agrees at once, so the generic add step stores a new item without showing a dialog. The list's
 * constructor sets the kind's texts and step table, and the organiser's constructor sets the same
 * texts and the item class. The texts are expanded on first use and handed out as references to
 * static strings.
 */
#include "lists/items/registering_body.h"

#include "core/process/services.h"
#include "core/text/compact_list.h"
#include "core/text/string_helpers.h"
#include "lists/items/named_item_kind.h"

IMPLEMENT_DYNCREATE(CRegisteringBody, CNamedItem)
IMPLEMENT_DYNAMIC(CRegisteringBodyList, CStandardItemList)
IMPLEMENT_DYNAMIC(CRegisteringBodyListEditorDlg, CStandardListEditorDlg)

namespace {

// The flag, not an empty cache, tells that the work is done, so a text that expands to nothing is
// not expanded again. Terms that change after the first call do not show in the cached text.
const CString& Expanded(const char* text, CString& cache, bool& done)
{
    if (!done) {
        vl::services::ExpandTerms(text, cache);
        done = true;
    }
    return cache;
}

// The settings of every registering body: the one-element list "a".
const char kItemMark[] = "a";
// Names that may not be changed: none.
const char kFixedNames[] = "";

using RegisteringBodySteps =
    NamedItemKindSteps<CRegisteringBody, &RegisteringBodyKindName, &RegisteringBodyDescription>;

} // namespace

const CString& RegisteringBodyKindName()
{
    static CString text;
    static bool done = false;
    return Expanded("Registering Body", text, done);
}

const CString& RegisteringBodyPluralName()
{
    static CString text;
    static bool done = false;
    return Expanded("Registering Bodies", text, done);
}

const CString& RegisteringBodyDescription()
{
    static CString text;
    static bool done = false;
    return Expanded("This list of ~animal~ registering bodies may be ~customised~ by selecting Registering Bodies... "
                    "from the Configure menu.",
                    text, done);
}

const char* RegisteringBodyDefaults()
{
    return "VOD";
}

// ---- The item ---------------------------------------------------------------------------

CConfigItemBase* CRegisteringBody::Clone() const
{
    auto* copy = new CRegisteringBody;
    // The picture is all the state an item has; a field added to the class must be copied here and
    // compared in IsEqual.
    copy->m_nPicture = m_nPicture;
    return copy;
}

BOOL CRegisteringBody::IsEqual(const CConfigItemBase* other) const
{
    // A null pointer or an item of another kind casts to null and so compares unequal.
    const auto* body = dynamic_cast<const CRegisteringBody*>(other);
    return body && body->m_nPicture == m_nPicture;
}

void CRegisteringBody::SaveToString(CString& text)
{
    CStringArray list;
    list.Add(kItemMark);
    text = EncodeStringList(list);
}

BOOL CRegisteringBody::LoadFromString(const char* text)
{
    // Reset does nothing in this class, so the picture number survives a load.
    Reset();
    CStringArray list;
    // One more than the one element, so that a longer list shows.
    if (!DecodeStringList(text ? text : "", list, 2))
        return FALSE;
    return list.GetSize() == 1 && list[0] == kItemMark;
}

BOOL CRegisteringBody::EditProperties(CWnd*, const char*, BOOL, CObject*, DWORD_PTR)
{
    // The item is left untouched, so EditItemProperties finds the stored "a1,1,a" and the same
    // picture again and reports no change.
    return TRUE;
}

// ---- The list ---------------------------------------------------------------------------

CRegisteringBodyList::CRegisteringBodyList()
{
    m_strKindName = RegisteringBodyKindName();
    m_strPluralName = RegisteringBodyPluralName();
    m_strListDescription = RegisteringBodyDescription();
    m_callbacks = RegisteringBodySteps::Table();
}

void CRegisteringBodyList::FillDefaults(CObject*)
{
    // The test is on the whole list: a default entry deleted while others remain stays deleted,
    // but a list emptied completely gets the defaults again.
    if (GetCount() > 0)
        return;
    CStringArray names;
    SplitStringAtChar(RegisteringBodyDefaults(), names, ',', SPLIT_TRIM);
    for (int i = 0; i < names.GetSize(); ++i) {
        // An empty piece would otherwise be stored as an item with an empty name.
        if (names[i].IsEmpty())
            continue;
        CString stored;
        CRegisteringBody body;
        // The list was empty on entry, so this can only meet a name that occurs twice in the
        // default text.
        if (Lookup(names[i], stored) && body.LoadFromString(stored))
            continue;
        CString settings;
        body.Reset();
        body.SaveToString(settings);
        SetAt(names[i], settings, -1);
    }
}

void CRegisteringBodyList::GetFixedItemNames(CStringArray& names) const
{
    CStandardItemList::GetFixedItemNames(names);
    // The text goes in as one name and is not split at commas; an empty text adds nothing rather
    // than an empty name.
    if (*kFixedNames)
        names.Add(kFixedNames);
}

void CRegisteringBodyList::GetReadOnlyItemNames(CStringArray& names) const
{
    GetFixedItemNames(names);
}

CListEditorDlg* CRegisteringBodyList::CreateEditorDialog(CWnd* parent, CObject* context)
{
    return new CRegisteringBodyListEditorDlg(context, parent);
}

// ---- The organiser ----------------------------------------------------------------------

CRegisteringBodyListEditorDlg::CRegisteringBodyListEditorDlg(CObject* document, CWnd* parent)
    : CStandardListEditorDlg(document, IDD_REGISTERING_BODIES, parent, 0)
{
    // The runtime class lets an item be created without naming its type, which relies on the
    // DYNCREATE macros of CRegisteringBody.
    m_pItemClass = RUNTIME_CLASS(CRegisteringBody);
    m_strKindName = RegisteringBodyKindName();
    m_strPluralName = RegisteringBodyPluralName();
    m_strListDescription = RegisteringBodyDescription();
    m_bNoProperties = TRUE;
    m_bWideCharacterSet = TRUE;
    m_bPlainList = TRUE;
}
